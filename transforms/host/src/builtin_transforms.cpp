#include "builtin_transforms.h"

#include "auto_camera.h"
#include "auto_framing.h"
#include "auto_multi_track.h"
#include "face_beautify.h"
#include "face_detect_transform.h"
#include "face_pose_transform.h"
#include "image_control.h"
#include "ptz.h"
#include "resize_resolution.h"
#include "rotation.h"

namespace tqlu::qlm {

namespace {
template <typename T> std::unique_ptr<ITransform> make() {
    return std::make_unique<T>();
}
} // namespace

const BuiltinTransform kBuiltinTransforms[] = {
    {"PTZ", 1, TRANSFORM_POWER_USAGE_LOW, &make<PTZ>},
    {"FaceDetect", 2, TRANSFORM_POWER_USAGE_MIDDLE, &make<FaceDetectTransform>},
    {"AutoFraming", 3, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoFraming>},
    {"AutoMultiTrack", 4, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoMultiTrack>},
    {"TQFacePoseTransform", 6, TRANSFORM_POWER_USAGE_MIDDLE, &make<TQFacePoseTransform>},
    {"ImageControl", 7, TRANSFORM_POWER_USAGE_MIDDLE, &make<ImageControl>},
    {"ResizeResolution", 9, TRANSFORM_POWER_USAGE_LOW, &make<ResizeResolution>},
    {"TQFaceBeautify", 13, TRANSFORM_POWER_USAGE_HIGH, &make<TQFaceBeautify>},
    {"AutoCamera", 14, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoCamera>},
    {"Rotation", 16, TRANSFORM_POWER_USAGE_LOW, &make<Rotation>},
};
const std::size_t kBuiltinTransformCount = std::size(kBuiltinTransforms);

} // namespace tqlu::qlm
