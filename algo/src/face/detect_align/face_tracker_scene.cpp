#include "face/detect_align/face_tracker.h"

#include "infer/algo_log.h"

#include <opencv2/core.hpp>

#include <type_traits>
#include <variant>

namespace {

struct FrameFacts {
    bool empty = true;
    int rows = 0;
    int cols = 0;
    int type = 0;
    int channels = 0;
};

FrameFacts FactsOf(const FaceImage& image) {
    return std::visit(
        [](const auto& frame) {
            return FrameFacts{frame.empty(), frame.rows, frame.cols, frame.type(), frame.channels()};
        },
        image);
}

// Sums of the absolute differences per channel; on the device when both frames are.
cv::Scalar SumOfDifferences(const FaceImage& previous, const FaceImage& current) {
    return std::visit(
        [](const auto& a, const auto& b) {
            constexpr bool onDevice = std::is_same_v<std::decay_t<decltype(a)>, cv::UMat> &&
                                      std::is_same_v<std::decay_t<decltype(b)>, cv::UMat>;
            std::conditional_t<onDevice, cv::UMat, cv::Mat> difference;
            cv::absdiff(a, b, difference);
            return cv::sum(difference);
        },
        previous, current);
}

} // namespace

bool IsSceneChanged(const FaceImage& previous, const FaceImage& current, float threshold) {
    const FrameFacts before = FactsOf(previous);
    const FrameFacts now = FactsOf(current);
    if (before.empty || now.empty)
        return true;
    if (before.rows != now.rows || before.cols != now.cols)
        return true;
    // Frames of different kinds cannot be compared sample by sample; whatever the
    // caller switched to, the detector must look again.
    if (before.type != now.type) {
        ALGO_LOGI << "Frame type changed from " << before.type << " to " << now.type << ".";
        return true;
    }

    const cv::Scalar sums = SumOfDifferences(previous, current);
    // In double: a 4K frame's total exceeds the 32-bit range.
    const double total = sums[0] + sums[1] + sums[2] + sums[3];
    const double samples = static_cast<double>(before.channels) * before.cols * before.rows;
    return total / samples > static_cast<double>(threshold);
}
