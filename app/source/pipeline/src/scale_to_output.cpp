/*
 * Scales by the larger of the two side ratios, so both sides reach the output size, and cuts the
 * surplus evenly from both ends.
 */
#include "lumora/pipeline/scale_to_output.h"

#include <opencv2/imgproc.hpp>

void scaleToOutput(const cv::Mat& picture, cv::Mat& out, const QSize& size) {
    if (picture.empty() || size.width() <= 0 || size.height() <= 0)
        return;
    const int32_t outW = size.width();
    const int32_t outH = size.height();
    const int32_t w = picture.cols;
    const int32_t h = picture.rows;
    if (w == outW && h == outH) {
        out = picture;
        return;
    }
    // The crosswise products decide which side is cropped; 64 bits keep them exact.
    const int64_t outByIn = static_cast<int64_t>(outW) * h;
    // For 1280x960 into 1920x1080 the products are 1843200 and 1382400, so the picture becomes
    // 1920x1440 and loses 180 rows at top and bottom.
    const int64_t inByOut = static_cast<int64_t>(outH) * w;
    cv::Size scaled(outW, outH);
    if (outByIn < inByOut)
        scaled = cv::Size(static_cast<int>(inByOut / h), outH);
    else if (inByOut < outByIn)
        scaled = cv::Size(outW, static_cast<int>(outByIn / w));
    cv::Mat resized = picture;
    if (scaled != picture.size())
        cv::resize(picture, resized, scaled, 0, 0, cv::INTER_LINEAR);
    if (resized.cols == outW && resized.rows == outH) {
        out = resized;
        return;
    }
    const int x = (resized.cols - outW) / 2;
    const int y = (resized.rows - outH) / 2;
    // A view into the resized picture, so its rows may not be contiguous.
    out = resized(cv::Rect(x, y, outW, outH));
}
