/*
 * Holds the work the back ends have in common: checking settings, choosing input sizes and calling
 * BasePreProcess. The input names and shapes have to be filled before SetPreNames looks them up,
 * and PreProcess falls back on the first shape when it gets no size. SetPreprocessParam replaces
 * the default colour, mean and scale settings that PreProcess passes on. The prepared image and
 * its scaling data are shared through m_blob and m_scaleParam, so a later run can replace them.
 */
#include "infer_engine_base.h"

#include "algo_log.h"
#include "base_preprocess.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Clamps where a plain cast would wrap: 3000000000 becomes 2147483647, and a dynamic -1 stays -1.
int ToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Width = dimension 3, height = dimension 2 of an NCHW shape.
cv::Size InputSize(const std::vector<int64_t>& shape) {
    // The indexes are not checked here, so callers first make sure that the shape has four
    // dimensions. {1, 3, 480, 640} gives width 640 and height 480.
    return {ToInt(shape[3]), ToInt(shape[2])};
}

// Names and shapes are paired by position, and surplus entries of the longer list are dropped. If
// a name occurs twice, its last shape stays.
TensorShapeMap ZipNamesAndShapes(const std::vector<std::string>& names,
                                 const std::vector<std::vector<int64_t>>& shapes) {
    TensorShapeMap table;
    for (size_t i = 0; i < names.size() && i < shapes.size(); ++i)
        table[names[i]] = shapes[i];
    return table;
}

} // namespace

void InferEngineBase::SetModelName(std::string name) {
    m_modelName = std::move(name);
}

TensorShapeMap InferEngineBase::GetInputNameWithShapes() {
    return ZipNamesAndShapes(m_inputNames, m_inputShapes);
}

TensorShapeMap InferEngineBase::GetOutputNameWithShapes() {
    return ZipNamesAndShapes(m_outputNames, m_outputShapes);
}

ScaleParam InferEngineBase::GetScaleParam() {
    return m_scaleParam;
}

bool InferEngineBase::SetPreNames(const std::vector<std::string>& names) {
    // Everything is checked before anything is stored, so a failure keeps the
    // previous names and sizes together.
    std::vector<cv::Size> sizes;
    for (const auto& name : names) {
        const auto found = std::find(m_inputNames.begin(), m_inputNames.end(), name);
        if (found == m_inputNames.end()) {
            ALGO_LOGE << "The preNames: " << name << " not found in the inputs names.";
            return false;
        }
        const auto index = static_cast<size_t>(found - m_inputNames.begin());
        // The shape table can be shorter than the name table, so the index is checked before use.
        // The size test is what allows InputSize to read dimensions 2 and 3.
        if (index >= m_inputShapes.size() || m_inputShapes[index].size() != 4) {
            ALGO_LOGE << "preShapes's shape error.";
            return false;
        }
        sizes.push_back(InputSize(m_inputShapes[index]));
    }
    m_preNames = names;
    m_preSizes = std::move(sizes);
    return true;
}

bool InferEngineBase::SetPreprocessParam(const InferModelParam& modelParam) {
    // These four are stored before the checks, so a refused call has already changed them, while
    // the means and stds keep their previous values.
    m_colorType = modelParam.colorType;
    m_scaleType = modelParam.scaleType;
    m_isScale255 = modelParam.isScale255;
    m_precision = modelParam.precision;

    const auto& means = modelParam.means;
    const auto& stds = modelParam.stds;
    if (means.size() != 3 || stds.size() != 3) {
        ALGO_LOGE << "Meas or stds size error: " << means.size() << ", " << stds.size();
        return false;
    }
    // Means may be 0 but must stay below 255; stds must also be above 0. NaN fails every
    // comparison, so it is refused by both checks.
    if (!std::all_of(means.begin(), means.end(), [](float v) { return v >= 0.f && v < 255.f; })) {
        ALGO_LOGE << "Meas value error: " << means[0] << ", " << means[1] << ", " << means[2];
        return false;
    }
    if (!std::all_of(stds.begin(), stds.end(), [](float v) { return v > 0.f && v < 255.f; })) {
        ALGO_LOGE << "Stds value error: " << stds[0] << ", " << stds[1] << ", " << stds[2];
        return false;
    }
    // The scalars, handed to BasePreProcess, and the vectors carry the same numbers and are
    // updated together, only after both range checks.
    m_meanScalar = cv::Scalar(means[0], means[1], means[2], 0);
    m_stdScalar = cv::Scalar(stds[0], stds[1], stds[2], 0);
    m_means = means;
    m_stds = stds;
    return true;
}

bool InferEngineBase::PreProcess(const InferImage& image, std::optional<cv::Size> targetSize) {
    if (!targetSize) {
        // The back end learns the input shape at load time or from the caller.
        if (m_inputShapes.empty() || m_inputShapes.front().size() != 4) {
            ALGO_LOGE << "The input shape is not known.";
            return false;
        }
        // The first input decides the size for single-image runs. Multi-input runs pass the size
        // stored by SetPreNames instead.
        targetSize = InputSize(m_inputShapes.front());
    }
    // The lambda is compiled for each type InferImage can hold, so a type added there also needs a
    // BasePreProcess that accepts it.
    const bool prepared = std::visit(
        [&](const auto& frame) {
            return BasePreProcess(frame, m_colorType, m_scaleType, m_isScale255, m_meanScalar, m_stdScalar, *targetSize,
                                  m_engineKind, m_blob, m_scaleParam, m_precision);
        },
        image);
    if (!prepared) {
        ALGO_LOGE << "BasePreProcess failed.";
        return false;
    }
    return true;
}
