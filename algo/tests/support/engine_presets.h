// The engine sections that every module's cpu.ini holds alike, from [Global] to
// [TensorRTParam], as the tests expect them: @CACHE@ stands for the module's cache
// folder and @VERSION@ for the stamped version. A macro, so that each test's preset
// text stays one string literal.
#pragma once

#include <string>

// clang-format off
#define ALGO_TEST_CPU_ENGINE_SECTIONS \
    "[Global]\n" \
    "version = @VERSION@\n" \
    "\n" \
    "[InferenceType]\n" \
    "inferenceType = 2\n" \
    "\n" \
    "[OnnxRuntimeParam]\n" \
    "dmlDeviceID = 0\n" \
    "ortCachePath = @CACHE@/ort\n" \
    "ortThreads = 1\n" \
    "ortType = 0\n" \
    "\n" \
    "[OpenCLParam]\n" \
    "clDeviceID = 1\n" \
    "useOpenCL = 0\n" \
    "\n" \
    "[OpenCVDNNParam]\n" \
    "isDnnOpenCL = 0\n" \
    "\n" \
    "[OpenVinoParam]\n" \
    "customLibPath = \n" \
    "vinoBinPath = \n" \
    "vinoCachePath = @CACHE@/vino\n" \
    "vinoDeviceID = 0\n" \
    "vinoDy = 0\n" \
    "vinoXmlPath = \n" \
    "\n" \
    "[TensorRTParam]\n" \
    "trtDy = 0\n" \
    "trtModelPath = @CACHE@/trt\n"
// clang-format on

namespace algo_test {

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace algo_test
