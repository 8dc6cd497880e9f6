// The kinds of start-up and model-cache work, shared by the first-launch worker and the QML.
#pragma once

#include <QObject>

namespace SupQmlEnums {
Q_NAMESPACE

enum TransformInitType {
    Global = 0,     // the transform library's process-wide initialisation
    Background = 1, // background-segmentation model cache
    FaceDA = 2,     // face detection and alignment model cache
    FaceSeg = 3,    // face segmentation model cache
    Keystone = 4,   // keystone model cache
    Algo = 5,       // the algorithm library's global initialisation
};
Q_ENUM_NS(TransformInitType)

} // namespace SupQmlEnums
