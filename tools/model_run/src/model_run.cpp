/*
 * Merges the shapes of the command line with those of the configuration section, loads the model,
 * feeds it a picture or constant blobs and prints the start of each output. The steps work on one
 * engine and depend on their order: the section is read before the shapes are merged, the shapes
 * go in before or after Init depending on the engine type, and results are fetched after a
 * successful run. A step that fails ends the run with a message on err and kExitFailed, so out
 * stays empty unless the model ran.
 */
#include "model_run.h"

#include <tqalgo/tq_infer_engine.h>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lumora::model_run {

namespace {

constexpr int64_t kShownValues = 8;

// names lists each key of shapes once, in the order of first mention. SetDynamicInputShapes takes
// both, so they have to be filled together.
struct InputShapes {
    TensorShapeMap shapes;
    std::vector<std::string> names; // the command line's first, then the section's
};

InputShapes CollectShapes(const RunOptions& options, const _InferenceParam& param) {
    InputShapes inputs;
    for (const auto& [name, shape] : options.shapes) {
        // A name repeated on the command line is listed once and its last shape wins: x=1,3
        // followed by x=2,3 leaves one name x with {2, 3}.
        if (!inputs.shapes.count(name))
            inputs.names.push_back(name);
        inputs.shapes[name] = shape;
    }
    for (const auto& [name, shape] : param.modelParam.dynamicShapes) {
        // The command line has precedence; the section only adds inputs that were not named there.
        if (inputs.shapes.count(name))
            continue;
        inputs.names.push_back(name);
        inputs.shapes[name] = std::vector<int64_t>(shape.begin(), shape.end());
    }
    return inputs;
}

std::string ShapeText(const std::vector<int64_t>& shape) {
    std::string text = "{";
    for (size_t i = 0; i < shape.size(); ++i)
        text += (i ? ", " : "") + std::to_string(shape[i]);
    return text + "}";
}

bool FilledInputs(const TensorShapeMap& inputs, float fill, InferImageMap& blobs, std::ostream& err) {
    for (const auto& [name, shape] : inputs) {
        std::vector<int> dimensions;
        for (const int64_t dimension : shape) {
            // A dimension of zero or less is one that the model leaves open, and cv::Mat takes its
            // sizes as int, so neither kind can be allocated.
            if (dimension <= 0 || dimension > std::numeric_limits<int>::max()) {
                err << "input " << name << " has the shape " << ShapeText(shape) << ": give it with --shape\n";
                return false;
            }
            dimensions.push_back(static_cast<int>(dimension));
        }
        // Single-channel float blob with as many dimensions as the shape; only the first component
        // of the scalar counts.
        blobs[name] = cv::Mat(dimensions, CV_32F, cv::Scalar(fill));
    }
    return true;
}

bool RunOnce(TQInferEngine& engine, const RunOptions& options, std::ostream& err) {
    const TensorShapeMap inputs = engine.GetInputNameWithShapes();
    if (inputs.empty()) {
        err << "the engine knows no input of the model\n";
        return false;
    }
    if (options.image) {
        // Process takes one picture and no input name, so it cannot serve a model with several
        // inputs.
        if (inputs.size() != 1) {
            err << "--image needs a model with one input, this one has " << inputs.size() << ": use --fill\n";
            return false;
        }
        const cv::Mat picture = cv::imread(options.image->string(), cv::IMREAD_COLOR);
        if (picture.empty()) {
            err << "cannot read the picture " << options.image->string() << "\n";
            return false;
        }
        return engine.Process(picture);
    }
    InferImageMap blobs;
    // The engine runs only when all blobs could be built.
    return FilledInputs(inputs, options.fill, blobs, err) && engine.ProcessMultiInputs(blobs);
}

void PrintOutputs(TQInferEngine& engine, std::ostream& out) {
    const InferResultMap results = engine.GetInferResults();
    for (const auto& [name, shape] : engine.GetOutputNameWithShapes()) {
        // Starting at 1 makes an output without dimensions count as one value. A shape of {1,
        // 1000} gives 1000 values, of which 8 are printed, followed by dots.
        int64_t count = 1;
        for (const int64_t dimension : shape)
            count *= dimension;
        out << name << " " << ShapeText(shape) << " " << count << " values:";
        const auto found = results.find(name);
        if (found == results.end() || !found->second) {
            out << " (no data)\n";
            continue;
        }
        // The data is reached by index alone, so the count from the shape is what bounds the
        // reading.
        for (int64_t i = 0; i < std::min(count, kShownValues); ++i)
            out << " " << found->second[i];
        out << (count > kShownValues ? " ...\n" : "\n");
    }
}

} // namespace

int runModel(const RunOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err) {
    TQInferEngine engine(logParam);
    _InferenceParam param;
    if (!engine.ReadInferConfig(options.config, options.section, param)) {
        err << "cannot read the model section " << options.section << " of " << options.config.string() << "\n";
        return kExitFailed;
    }
    const InputShapes inputs = CollectShapes(options, param);
    // ONNX Runtime takes fixed sizes for dynamic inputs at load time, OpenCV DNN
    // every input's shape afterwards.
    if (param.inferenceType != kInferOpenCVDnn) {
        // Narrowing to 32 bits loses nothing: parseShape refuses larger dimensions, and the
        // section's own shapes are merely written back.
        for (const auto& [name, shape] : inputs.shapes)
            param.modelParam.dynamicShapes[name] = std::vector<int32_t>(shape.begin(), shape.end());
    }
    if (!engine.Init(param, options.modelName)) {
        err << "the model could not be loaded\n";
        return kExitFailed;
    }
    if (param.inferenceType == kInferOpenCVDnn && !engine.SetDynamicInputShapes(inputs.shapes, inputs.names)) {
        err << "the input shapes were not taken: give every input with --shape\n";
        return kExitFailed;
    }
    if (!RunOnce(engine, options, err)) {
        err << "the model did not run\n";
        return kExitFailed;
    }
    PrintOutputs(engine, out);
    return kExitOk;
}

} // namespace lumora::model_run
