/*
 * Sets the defaults of the inference settings and defines how they are copied.
 */
#include "tqalgo/inference_param.h"

#include <utility>

InferModelParam::InferModelParam(int32_t colorType, int32_t scaleType, bool isScale255, std::vector<float> means,
                                 std::vector<float> stds)
    : colorType(colorType), scaleType(scaleType), isScale255(isScale255), means(std::move(means)),
      stds(std::move(stds)) {}

_InferenceParam::_InferenceParam() : modelParam(1, 1, true, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}) {}

_InferenceParam::_InferenceParam(const InferModelParam& model) : _InferenceParam() { modelParam = model; }

// Starts from the defaults and then assigns member by member through the defaulted operator, so a
// copyable field added to the class needs no extra line here.
_InferenceParam::_InferenceParam(const _InferenceParam& other) : _InferenceParam() { *this = other; }

_InferenceParam& _InferenceParam::operator=(const _InferenceParam& other) = default;

_InferenceParam::~_InferenceParam() = default;
