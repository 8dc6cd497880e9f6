#include "builtin_transforms.h"

#include "background_replacement.h"
#include "ptz.h"
#include "rotation.h"

namespace tqlu::qlm {

namespace {
template <typename T> std::unique_ptr<ITransform> make() {
    return std::make_unique<T>();
}
} // namespace

const BuiltinTransform kBuiltinTransforms[] = {
    {"PTZ", 1, TRANSFORM_POWER_USAGE_LOW, &make<PTZ>},
    {"BackgroudBlur", 10, TRANSFORM_POWER_USAGE_HIGHEST, &make<BackgroudReplacement>},
    {"Rotation", 16, TRANSFORM_POWER_USAGE_LOW, &make<Rotation>},
};
const std::size_t kBuiltinTransformCount = std::size(kBuiltinTransforms);

} // namespace tqlu::qlm
