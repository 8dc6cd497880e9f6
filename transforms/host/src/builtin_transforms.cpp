/*
 * Holds the constant table of built-in transforms, from which a host can create each one. A row
 * carries a function pointer, so no transform is constructed until its create is called.
 */
#include "builtin_transforms.h"

#include "auto_camera.h"
#include "auto_framing.h"
#include "auto_multi_track.h"
#include "auto_scene/auto_scene.h"
#include "background_replacement.h"
#include "face_beautify.h"
#include "face_detect_transform.h"
#include "face_pose_transform.h"
#include "image_control.h"
#include "keystone/keystone.h"
#include "keystone/keystone_transform.h"
#include "ptz.h"
#include "quick_break/quick_break.h"
#include "resize_resolution.h"
#include "rotation.h"

namespace tqlu::qlm {

namespace {
// Gives every transform class the same signature, so that its address fits the create field. The
// caller owns the new object.
template <typename T> std::unique_ptr<ITransform> make() {
    return std::make_unique<T>();
}
} // namespace

// The numbers rise with the rows but skip 8 and 15, so they are not indexes: ResizeResolution has
// 9 and sits at index 7. Names may differ from the classes, as with BackgroudBlur, which makes a
// BackgroudReplacement.
const BuiltinTransform kBuiltinTransforms[] = {
    {"PTZ", 1, TRANSFORM_POWER_USAGE_LOW, &make<PTZ>},
    {"FaceDetect", 2, TRANSFORM_POWER_USAGE_MIDDLE, &make<FaceDetectTransform>},
    {"AutoFraming", 3, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoFraming>},
    {"AutoMultiTrack", 4, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoMultiTrack>},
    {"AutoScene", 5, TRANSFORM_POWER_USAGE_HIGH, &make<AutoScene>},
    {"TQFacePoseTransform", 6, TRANSFORM_POWER_USAGE_MIDDLE, &make<TQFacePoseTransform>},
    {"ImageControl", 7, TRANSFORM_POWER_USAGE_MIDDLE, &make<ImageControl>},
    {"ResizeResolution", 9, TRANSFORM_POWER_USAGE_LOW, &make<ResizeResolution>},
    {"BackgroudBlur", 10, TRANSFORM_POWER_USAGE_HIGHEST, &make<BackgroudReplacement>},
    {"Keystone", 11, TRANSFORM_POWER_USAGE_HIGH, &make<Keystone>},
    {"KeystoneTransform", 12, TRANSFORM_POWER_USAGE_HIGH, &make<KeystoneTransform>},
    {"TQFaceBeautify", 13, TRANSFORM_POWER_USAGE_HIGH, &make<TQFaceBeautify>},
    {"AutoCamera", 14, TRANSFORM_POWER_USAGE_MIDDLE, &make<AutoCamera>},
    {"Rotation", 16, TRANSFORM_POWER_USAGE_LOW, &make<Rotation>},
    {"QuickBreak", 17, TRANSFORM_POWER_USAGE_LOW, &make<QuickBreak>},
};
// Counted here because the header declares the array without a size, so other files cannot take
// std::size of it.
const std::size_t kBuiltinTransformCount = std::size(kBuiltinTransforms);

} // namespace tqlu::qlm
