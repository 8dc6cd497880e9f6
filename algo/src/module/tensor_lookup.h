// The tensor look-ups that every network's initialisation and run repeat: a shape the
// engine reported after loading, an output of the last run, and the pair of shape
// steps of an initialisation. Failures are logged under the caller's step tag
// ("FaceSeg::GetOutputShape"), which must outlive the record as plog keeps the pointer.
#pragma once

#include "tqalgo/infer_types.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The shape reported for the tensor, pointing into shapes (so valid as long as it);
// null, logged as "<name>'s shape not found.", when none was.
const std::vector<int64_t>* FindTensorShape(const TensorShapeMap& shapes, const std::string& name, const char* tag);
const std::vector<int64_t>* FindTensorShape(TensorShapeMap&& shapes, const std::string& name, const char* tag) = delete;

// The output's values, as many as its shape holds (none for a null buffer or a shape
// whose count is not known); false, logged as "<name>'s out not found.", when the run
// gave no such output.
bool FindOutputData(const InferResultMap& results, const std::string& name, const std::vector<int64_t>& shape,
                    const char* tag, std::span<const float>& data);

// The input's shape step, then the outputs' one; the first that fails is logged as
// "GetInputShape failed." or "GetOutputShape failed.".
bool LookUpTensorShapes(const char* tag, const std::function<bool()>& inputShape,
                        const std::function<bool()>& outputShape);
