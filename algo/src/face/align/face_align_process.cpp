// The run of the aligner on one crop and the reading of its points.
#include "face/align/face_align.h"

#include "face/align/face_align_points.h"
#include "infer/algo_log.h"
#include "module/tensor_lookup.h"
#include "tqalgo/tq_infer_engine.h"

#include <variant>

bool FaceAlign::Process(const cv::Mat& crop, std::vector<cv::Point2f>& points) {
    return AlignProcess(InferImage(std::in_place_index<0>, crop), points);
}

bool FaceAlign::Process(const cv::UMat& crop, std::vector<cv::Point2f>& points) {
    return AlignProcess(InferImage(std::in_place_index<1>, crop), points);
}

bool FaceAlign::AlignProcess(const InferImage& crop, std::vector<cv::Point2f>& points) {
    points.clear();
    // The output's shape is only known, and checked, after a successful Init.
    if (!m_ready) {
        ALGO_LOGE << "FaceAlign is not initialized.";
        return false;
    }
    if (!m_engine->Process(crop)) {
        ALGO_LOGE << "faceAlign->Process failed.";
        return false;
    }
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    if (!PostProcess(crop, m_outputData, points)) {
        points.clear();
        ALGO_LOGE << "PostProcess failed.";
        return false;
    }
    return true;
}

bool FaceAlign::GetOutData() {
    m_outputs = m_engine->GetInferResults();
    return FindOutputData(m_outputs, m_outputName, m_outputShape, "FaceAlign::GetOutData", m_outputData);
}

bool FaceAlign::PostProcess(const InferImage& crop, std::span<const float> values, std::vector<cv::Point2f>& points) {
    const cv::Size size = std::visit([](const auto& image) { return cv::Size(image.cols, image.rows); }, crop);
    if (size.width <= 0 || size.height <= 0) {
        ALGO_LOGE << "srcImage/size is empty.";
        return false;
    }
    const size_t used = AlignPointValueCount(m_outputShape[1]);
    if (values.size() < used) {
        ALGO_LOGE << m_outputName << "'s out holds too few values.";
        return false;
    }
    AlignPointsFromValues(values.first(used), static_cast<float>(size.width), static_cast<float>(size.height), points);
    return true;
}
