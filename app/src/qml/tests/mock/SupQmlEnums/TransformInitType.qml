import QtQuick

// Test stand-in of the kinds of start-up and model-cache work (read as TransformInitType.Keystone).
QtObject {
    enum Kind {
        Global = 0,
        Background = 1,
        FaceDA = 2,
        FaceSeg = 3,
        Keystone = 4,
        Algo = 5
    }
}
