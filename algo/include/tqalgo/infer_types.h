// Value types on the interfaces of the inference engines.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A frame as the video path hands it on: on the host (cv::Mat) or OpenCL-capable (cv::UMat).
using InferImage = std::variant<cv::Mat, cv::UMat>;
// Named inputs of a network with several inputs.
using InferImageMap = std::map<std::string, InferImage>;
// Tensor name to its dimensions.
using TensorShapeMap = std::map<std::string, std::vector<int64_t>>;
// Output name to the output's data, owned by the engine and valid until its next run.
using InferResultMap = std::map<std::string, float*>;
