/*
 * Cuts a centred 4:3 or 3:4 piece from the frame and resizes it to the network's size, turned
 * upright for portrait frames. The scale and offset stored in KstPreInfo are what
 * MapCornersToFrame needs to undo this, so they must belong to the same frame as the corners.
 */
#include "keystone/kst_preprocess.h"

#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

namespace {

constexpr const char* kTag = "Keystone::BaseKstPreProcess";

// The centred crop of aspect 4:3 (or 3:4) that fits inside the frame.
template <class Image> bool PreProcess(const Image& frame, const cv::Size& net, Image& picture, KstPreInfo& info) {
    if (frame.empty()) {
        ALGO_LOG_TAG(plog::error, kTag) << "srcImage is empty.";
        return false;
    }
    const int cols = frame.cols;
    const int rows = frame.rows;
    info.srcWidth = cols;
    info.srcHeight = rows;
    // A square frame counts as portrait: 600 by 600 has ratio 1 and is cut to a width of 450 with
    // an offset of 75.
    const bool landscape = rows < cols;
    // One scale serves both axes, so net must itself be 4:3, or corners would come back displaced
    // along one axis.
    const cv::Size target = landscape ? net : cv::Size(net.height, net.width);
    const float ratio = landscape ? static_cast<float>(rows) / static_cast<float>(cols)
                                  : static_cast<float>(cols) / static_cast<float>(rows);
    // The exact comparison works because 0.75 is exact in binary: 960 / 1280 hits it.
    if (ratio == 0.75f) {
        cv::resize(frame, picture, target, 0, 0, cv::INTER_LINEAR);
        info.scale = static_cast<float>(cols) / static_cast<float>(target.width);
        info.offset = 0;
        info.offsetOnRows = !landscape;
        return true;
    }
    const int longSide = landscape ? target.width : target.height; // 640
    cv::Rect crop;
    if (ratio < 0.75f) {
        // Longer than 4:3: the long side is cut to the short side's 4/3.
        const int shortSide = landscape ? rows : cols;
        // A 1280 by 720 frame gives length 960, spare 320, offset 160 and, for a long side of 640,
        // scale 1.5.
        const int length = static_cast<int>(static_cast<double>(shortSide) / 0.75);
        const int spare = (landscape ? cols : rows) - length;
        info.scale = static_cast<float>(static_cast<double>(length) / longSide);
        info.offset = static_cast<int>(spare * 0.5);
        info.offsetOnRows = !landscape;
        crop = landscape ? cv::Rect(info.offset, 0, length, rows) : cv::Rect(0, info.offset, cols, length);
    } else {
        // Nearer to square than 4:3: the short side is cut to the long side's 3/4, so
        // the crop never leaves the frame.
        const int longFrame = landscape ? cols : rows;
        // A 1000 by 800 frame gives length 750, spare 50, offset 25 and scale 1.5625.
        const int length = static_cast<int>(static_cast<double>(longFrame) * 0.75);
        const int spare = (landscape ? rows : cols) - length;
        info.scale = static_cast<float>(static_cast<double>(longFrame) / longSide);
        info.offset = static_cast<int>(spare * 0.5);
        // Opposite to the branch above, because here the short side is cut: a landscape frame
        // loses rows.
        info.offsetOnRows = landscape;
        crop = landscape ? cv::Rect(0, info.offset, cols, length) : cv::Rect(info.offset, 0, length, rows);
    }
    Image part;
    frame(crop).copyTo(part);
    cv::resize(part, picture, target, 0, 0, cv::INTER_LINEAR);
    return true;
}

} // namespace

bool BaseKstPreProcess(const cv::Mat& frame, const cv::Size& net, cv::Mat& picture, KstPreInfo& info) {
    return PreProcess(frame, net, picture, info);
}

bool BaseKstPreProcess(const cv::UMat& frame, const cv::Size& net, cv::UMat& picture, KstPreInfo& info) {
    return PreProcess(frame, net, picture, info);
}
