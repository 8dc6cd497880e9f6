// What the OpenCV DNN back-end tests share: an engine whose tables can be read, the
// records that load the stand-in models, and the outputs those models must give.
#pragma once

#include "infer/dnn/infer_engine_dnn.h"
#include "standin_models.h"

#include <tqlu/security/archive_password.h>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dnn_test {

inline constexpr float kTolerance = 1e-5f;

class InspectableDnn : public InferEngineDnn {
public:
    using InferEngineDnn::m_inputNames;
    using InferEngineDnn::m_inputShapes;
    using InferEngineDnn::m_outputNames;
    using InferEngineDnn::m_outputShapes;
    using InferEngineDnn::m_outputSizes;
};

inline void UseStandinArchivePassword() {
    tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
}

// Pictures go in BGR, stretched, divided by 255 and centred on zero. Centred
// values keep the network's float sums small, so a spatial mean over a whole
// picture stays well within the tolerance.
inline _InferenceParam ModelRecord(const std::filesystem::path& modelPath, bool encrypted) {
    _InferenceParam param;
    param.modelParam.modelPath = modelPath;
    param.modelParam.isEncrypted = encrypted;
    param.modelParam.means = {0.5f, 0.5f, 0.5f};
    return param;
}

inline _InferenceParam PlainRecord(const lumora::standin::StandinModel& model) {
    return ModelRecord(model.onnxPath, false);
}

inline _InferenceParam ArchiveRecord(const lumora::standin::StandinModel& model) {
    return ModelRecord(model.archivePath, true);
}

// A picture whose every pixel differs, so a mixed-up channel or row shows.
inline cv::Mat TestPicture(int width, int height, uint64_t seed = 7) {
    cv::Mat picture(height, width, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

// The blob ModelRecord's pre-processing makes of a picture already at the input size.
inline cv::Mat PictureBlob(const cv::Mat& picture) {
    return cv::dnn::blobFromImage(picture, 1.0 / 255.0, cv::Size(), cv::Scalar::all(127.5));
}

inline cv::Mat FilledBlob(const std::vector<int>& shape, const std::vector<float>& perChannel) {
    cv::Mat blob(shape, CV_32F);
    const size_t plane = blob.total() / (static_cast<size_t>(shape[0]) * static_cast<size_t>(shape[1]));
    float* data = blob.ptr<float>();
    for (size_t i = 0; i < blob.total(); ++i)
        data[i] = perChannel[(i / plane) % perChannel.size()];
    return blob;
}

// conv_identity: output = 0.5 * input + 0.25; mean = per-channel spatial mean.
inline cv::Mat ConvIdentityOutput(const cv::Mat& blob) {
    cv::Mat output;
    blob.convertTo(output, CV_32F, 0.5, 0.25);
    return output;
}

inline cv::Mat ConvIdentityMean(const cv::Mat& blob) {
    const int channels = blob.size[1];
    const int plane = blob.size[2] * blob.size[3];
    cv::Mat mean(1, channels, CV_32F);
    for (int c = 0; c < channels; ++c) {
        const cv::Mat values(1, plane, CV_32F, const_cast<float*>(blob.ptr<float>(0, c)));
        mean.at<float>(c) = static_cast<float>(cv::mean(values)[0]);
    }
    return mean;
}

// dynamic_input: scores[n, 0] = sum over the channels of images[n].
inline cv::Mat DynamicInputScores(const cv::Mat& blob) {
    const int n = blob.size[0];
    const int channels = blob.size[1];
    const int plane = blob.size[2] * blob.size[3];
    cv::Mat scores({n, 1, blob.size[2], blob.size[3]}, CV_32F, cv::Scalar(0));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            const float* in = blob.ptr<float>(i, c);
            float* out = scores.ptr<float>(i, 0);
            for (int p = 0; p < plane; ++p)
                out[p] += in[p];
        }
    return scores;
}

// Largest difference between an engine's output and the expected values; infinite
// when there is no output to compare.
inline float MaxDifference(const float* actual, const cv::Mat& expected) {
    if (!actual)
        return INFINITY;
    const float* want = expected.ptr<float>();
    float largest = 0;
    for (size_t i = 0; i < expected.total(); ++i)
        largest = std::max(largest, std::abs(actual[i] - want[i]));
    return largest;
}

} // namespace dnn_test
