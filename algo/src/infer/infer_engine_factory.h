// Which back end runs an inference type. The facade asks here, so back ends are
// added in one place and tests can put an engine of their own in their stead.
#pragma once

#include "iinfer_engine.h"

#include <cstdint>
#include <functional>
#include <memory>

using InferEngineCreator = std::function<std::shared_ptr<IInferEngine>(int32_t inferenceType)>;

// The back end built in for the type, or null when this build has none.
std::shared_ptr<IInferEngine> CreateInferEngine(int32_t inferenceType);

// Test seam: while set, the creator answers in place of the built-in back ends.
void SetInferEngineCreator(InferEngineCreator creator);
