#include "builtin_transforms.h"

#include "auto_scene/auto_scene.h"
#include "keystone/keystone.h"
#include "keystone/keystone_transform.h"
#include "ptz.h"
#include "quick_break/quick_break.h"
#include "rotation.h"

namespace tqlu::qlm {

namespace {
template <typename T> std::unique_ptr<ITransform> make() {
    return std::make_unique<T>();
}
} // namespace

const BuiltinTransform kBuiltinTransforms[] = {
    {"PTZ", 1, TRANSFORM_POWER_USAGE_LOW, &make<PTZ>},
    {"AutoScene", 5, TRANSFORM_POWER_USAGE_HIGH, &make<AutoScene>},
    {"Keystone", 11, TRANSFORM_POWER_USAGE_HIGH, &make<Keystone>},
    {"KeystoneTransform", 12, TRANSFORM_POWER_USAGE_HIGH, &make<KeystoneTransform>},
    {"Rotation", 16, TRANSFORM_POWER_USAGE_LOW, &make<Rotation>},
    {"QuickBreak", 17, TRANSFORM_POWER_USAGE_LOW, &make<QuickBreak>},
};
const std::size_t kBuiltinTransformCount = std::size(kBuiltinTransforms);

} // namespace tqlu::qlm
