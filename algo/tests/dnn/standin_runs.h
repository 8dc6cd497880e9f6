// Runs of the stand-in models through the facade, for comparing two ways of
// running the same model.
#pragma once

#include "dnn_test_support.h"
#include "tqalgo/tq_infer_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace dnn_test {

struct Output {
    std::vector<int64_t> shape;
    std::vector<float> values;
};
using Outputs = std::map<std::string, Output>;

struct StandinRun {
    const char* name;
    lumora::standin::StandinModel model;
    TensorShapeMap inputShapes; // for the back end that takes them from the caller
    std::vector<std::string> inputNames;
    std::vector<std::string> preNames;
    std::function<InferImageMap()> inputs; // one entry and no pre-names: a single-input run
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const StandinRun& run, std::ostream* out) {
    *out << run.name;
}

inline std::vector<StandinRun> StandinRuns() {
    using lumora::standin::kConvIdentity;
    using lumora::standin::kTwoInputs;
    return {
        {"ConvIdentity",
         kConvIdentity,
         {{"input", {1, 3, 352, 640}}},
         {"input"},
         {},
         [] {
             return InferImageMap{{"input", TestPicture(640, 352)}};
         }},
        {"TwoInputs",
         kTwoInputs,
         {{"image", {1, 3, 64, 64}}, {"bias", {1, 3, 1, 1}}},
         {"image", "bias"},
         {"image"},
         [] {
             return InferImageMap{{"image", TestPicture(64, 64)},
                                  {"bias", FilledBlob({1, 3, 1, 1}, {0.5f, -1.f, 2.f})}};
         }},
    };
}

// Runs the model once as param says and copies every output out of the engine.
// The input shapes are handed over only where the back end needs them.
inline Outputs RunOnFacade(const _InferenceParam& param, const StandinRun& run) {
    TQInferEngine engine{_LogParam{}};
    Outputs outputs;
    if (!engine.Init(param, run.model.name)) {
        ADD_FAILURE() << "Init failed for inference type " << param.inferenceType;
        return outputs;
    }
    if (param.inferenceType == kInferOpenCVDnn) {
        EXPECT_TRUE(engine.SetDynamicInputShapes(run.inputShapes, run.inputNames));
    }
    const InferImageMap inputs = run.inputs();
    if (run.preNames.empty() && inputs.size() == 1) {
        EXPECT_TRUE(engine.Process(inputs.begin()->second));
    } else {
        EXPECT_TRUE(engine.SetPreNames(run.preNames));
        EXPECT_TRUE(engine.ProcessMultiInputs(inputs));
    }
    const auto results = engine.GetInferResults();
    for (const auto& [name, shape] : engine.GetOutputNameWithShapes()) {
        const auto found = results.find(name);
        if (found == results.end() || !found->second) {
            ADD_FAILURE() << "no data for output " << name;
            continue;
        }
        int64_t count = 1;
        for (const int64_t dimension : shape)
            count *= dimension;
        outputs[name] = {shape, std::vector<float>(found->second, found->second + count)};
    }
    return outputs;
}

inline void ExpectSameOutputs(const Outputs& expected, const Outputs& actual) {
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, output] : expected) {
        SCOPED_TRACE(name);
        const auto other = actual.find(name);
        ASSERT_NE(other, actual.end());
        ASSERT_EQ(output.shape, other->second.shape);
        ASSERT_EQ(output.values.size(), other->second.values.size());
        float largest = 0;
        for (size_t i = 0; i < output.values.size(); ++i)
            largest = std::max(largest, std::abs(output.values[i] - other->second.values[i]));
        EXPECT_LT(largest, kTolerance);
    }
}

} // namespace dnn_test
