// The built-in transforms in the order of registration, with their priorities.
#pragma once

#include "lutransforms/itransform.h"

#include <memory>

namespace tqlu::qlm {

struct BuiltinTransform {
    const char* name;
    unsigned id;
    TRANSFORM_POWER_USAGE_LEVEL level;
    std::unique_ptr<ITransform> (*create)();
};

extern const BuiltinTransform kBuiltinTransforms[];
extern const std::size_t kBuiltinTransformCount;

} // namespace tqlu::qlm
