/*
 * Draws the rounded text banner onto a break picture. The box and text go onto a clone, which is
 * then blended back, so both become equally translucent and pixels outside them keep their value.
 * Without OpenCL the text is drawn by FreeType, with OpenCV's vector font as the fallback; with
 * OpenCL the vector font is used directly. The banner is laid out from style, which has to be
 * filled in before drawBanner() is called.
 */
#include "quick_break.h"

#include <opencv2/freetype.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace tqlu::qlm {

// Kept as a callable, so the renderer is created only when a banner is drawn, inside the try block
// that handles its failure.
QuickBreak::QuickBreak() : makeFreeType([] { return cv::freetype::createFreeType2(); }) {}

void drawRoundedRect(cv::InputOutputArray picture, cv::Rect rect, int r, const cv::Scalar& colour, int thickness,
                     int lineType) {
    const int x = rect.x, y = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;
    if (thickness < 0) {
        // The three rectangles leave the four r by r corners free. For a 100 by 40 box at the
        // origin with r = 10, the first spans x 10 to 90 at full height and the others fill the
        // sides from y 10 to 30.
        cv::rectangle(picture, {x + r, y}, {right - r, bottom}, colour, cv::FILLED, cv::LINE_8);
        cv::rectangle(picture, {x, y + r}, {x + r, bottom - r}, colour, cv::FILLED, cv::LINE_8);
        cv::rectangle(picture, {right - r, y + r}, {right, bottom - r}, colour, cv::FILLED, cv::LINE_8);
    }
    if (r < 1)
        return;
    // A filled shape gets edge lines too, which smooth its border when lineType is antialiased.
    // abs() turns the fill value -1 into a line width of 1, as cv::line needs a positive one.
    const int edge = std::abs(thickness);
    cv::line(picture, {x + r, y}, {right - r, y}, colour, edge, lineType);
    cv::line(picture, {right, y + r}, {right, bottom - r}, colour, edge, lineType);
    cv::line(picture, {x + r, bottom}, {right - r, bottom}, colour, edge, lineType);
    cv::line(picture, {x, y + r}, {x, bottom - r}, colour, edge, lineType);
    const cv::Size axes(r, r);
    // The rotations 180, 270, 0 and 90 turn the same quarter arc into each corner, clockwise from
    // the top left; a negative thickness fills the sector.
    cv::ellipse(picture, {x + r, y + r}, axes, 180, 0, 90, colour, thickness, lineType);
    cv::ellipse(picture, {right - r, y + r}, axes, 270, 0, 90, colour, thickness, lineType);
    cv::ellipse(picture, {right - r, bottom - r}, axes, 0, 0, 90, colour, thickness, lineType);
    cv::ellipse(picture, {x + r, bottom - r}, axes, 90, 0, 90, colour, thickness, lineType);
}

void coverFit(cv::InputArray source, cv::Size size, cv::OutputArray result) {
    const double sw = source.cols(), sh = source.rows();
    const double W = size.width, H = size.height;
    // The side that would otherwise fall short is set to the target and the other follows the
    // source ratio. A 640 by 480 source for 1280 by 720 becomes 1280 by 960.
    const cv::Size scaled = W / H > sw / sh ? cv::Size(size.width, static_cast<int>(W * sh / sw))
                                            : cv::Size(static_cast<int>(H * sw / sh), size.height);
    // The scaled picture is the larger one, so the halved differences are zero or negative and
    // abs() makes them offsets: (720 - 960) / 2 starts the cut at y = 120.
    const cv::Rect middle(static_cast<int>(std::abs((W - scaled.width) * 0.5)),
                          static_cast<int>(std::abs((H - scaled.height) * 0.5)), size.width, size.height);
    if (source.isUMat()) {
        cv::UMat resized;
        cv::resize(source, resized, scaled, 0, 0, cv::INTER_LINEAR);
        resized(middle).copyTo(result);
    } else {
        cv::Mat resized;
        cv::resize(source, resized, scaled, 0, 0, cv::INTER_LINEAR);
        resized(middle).copyTo(result);
    }
}

cv::Rect QuickBreak::bannerBox(cv::Size frame, const QuickBreakStyle& style) {
    const int w = frame.width, h = frame.height;
    // Frames wider than 16:9 are treated as 16:9, so the banner does not stretch with them. At
    // 1920 by 1080 and the default percentages the box is 441 by 172 at x 739, y 1080 - 172 - 24 =
    // 884.
    const int widest = std::min(w, static_cast<int>(static_cast<float>(h) * 16 / 9));
    const int bw = static_cast<int>(static_cast<float>(widest) * style.boxWidthPercent / 100);
    const int bh = static_cast<int>(static_cast<float>(h) * style.boxHeightPercent / 100);
    return {std::abs((w - bw) / 2), std::abs(h - bh) - 24, bw, bh};
}

// Returns false when the text has no measurable size. Exceptions from the font library pass
// through to drawBannerOn(), which takes both cases to the vector font.
bool QuickBreak::drawFreeTypeBanner(cv::Mat& overlay) const {
    const cv::Ptr<cv::freetype::FreeType2> font = makeFreeType();
    font->loadFontData(style.fontPath, 0);
    const cv::Rect box = bannerBox(overlay.size(), style);
    int baseline = 0;
    const cv::Size at50 = font->getTextSize(style.text, 50, -1, &baseline);
    if (at50.width <= 0 || at50.height <= 0)
        return false;
    // The size at height 50 serves as a probe that is scaled to the box: text of 400 by 40 in a
    // 441 by 172 box gives min(1.10, 4.3) * 50, cut to 55.
    const int fh = static_cast<int>(
        std::min(static_cast<double>(box.width) / at50.width, static_cast<double>(box.height) / at50.height) * 50);
    const cv::Size text = font->getTextSize(style.text, fh, -1, &baseline);
    const int m = std::min(static_cast<int>(static_cast<float>(text.width) * style.textMarginFactor),
                           static_cast<int>(static_cast<float>(text.height + baseline) * style.textMarginFactor));
    // The box is built around the text as measured at its final height, so it can be narrower than
    // bannerBox().
    const int w2 = text.width + m, h2 = text.height + baseline + m;
    const int x2 = std::abs((overlay.cols - w2) / 2), y2 = std::abs(overlay.rows - h2) - 24;
    drawRoundedRect(overlay, {x2, y2, w2, h2}, static_cast<int>((w2 + h2) * style.cornerRadiusFactor), style.boxColour,
                    -1, cv::LINE_AA);
    // The y term centres letters and descenders together. With text height 40, baseline 10 and
    // margin 12, h2 is 62 and the baseline lands at 46, leaving 6 pixels above and below.
    font->putText(overlay, style.text, {x2 + m / 4, y2 + (h2 + text.height - baseline) / 2}, fh, style.textColour, -1,
                  cv::LINE_AA, true);
    return true;
}

void QuickBreak::drawHersheyBanner(cv::InputOutputArray overlay, cv::Rect box) const {
    drawRoundedRect(overlay, box, static_cast<int>((box.width + box.height) * style.cornerRadiusFactor),
                    style.boxColour, -1, cv::LINE_AA);
    int baseline = 0;
    const cv::Size text = cv::getTextSize(style.text, cv::FONT_HERSHEY_DUPLEX, 1.0, 2, &baseline);
    // sx and sy are the scales that would fill the box each way, and the smaller one fits both. A
    // 200 by 20 text in a 400 by 100 box gives 2 and 5; at scale 2 dy is 3 * 100 / 5 / 2 = 30,
    // which centres the 40 pixel high text.
    const double sx = static_cast<double>(box.width) / text.width, sy = static_cast<double>(box.height) / text.height;
    const double s = std::min(sx, sy);
    const int dx = sx != s ? static_cast<int>((sx - s) * box.width / sx * 0.5) : 0;
    const int dy = sy != s ? static_cast<int>((sy - s) * box.height / sy * 0.5) : 0;
    cv::putText(overlay, style.text, {box.x + dx, box.y + box.height - dy}, cv::FONT_HERSHEY_DUPLEX, s,
                style.textColour, 2, cv::LINE_AA);
}

template <typename Picture> void QuickBreak::drawBannerOn(Picture& picture) const {
    if (!style.showBanner)
        return;
    const cv::Rect box = bannerBox(picture.size(), style);
    Picture overlay = picture.clone();
    if (style.text.empty()) {
        // Nothing to measure the text by: the box alone.
        drawRoundedRect(overlay, box, static_cast<int>((box.width + box.height) * style.cornerRadiusFactor),
                        style.boxColour, -1, cv::LINE_AA);
    } else {
        bool drawn = false;
        if (!style.useOpenCL) {
            try {
                // The wrapper yields a cv::Mat view of either picture type, so drawing on
                // cpuOverlay reaches overlay. The view ends with the try block, before the blend.
                cv::_InputOutputArray drawable(overlay);
                cv::Mat cpuOverlay = drawable.getMat();
                drawn = drawFreeTypeBanner(cpuOverlay);
            } catch (const std::exception&) {
                // The font is missing or unreadable, or the renderer failed in any other
                // way (out of memory included): the vector font below. The break
                // picture must come out whatever the text module does.
                drawn = false;
            }
        }
        if (!drawn) {
            // A failed attempt may already have drawn on the overlay, so the fallback starts from
            // a new clone.
            overlay = picture.clone();
            drawHersheyBanner(overlay, box);
        }
    }
    // At opacity 0.8 a box value of 185 over a picture value of 85 gives 148 + 17 = 165.
    cv::addWeighted(overlay, style.overlayOpacity, picture, 1.0 - style.overlayOpacity, 0.0, picture);
}

void QuickBreak::drawBanner(cv::Mat& picture) const {
    drawBannerOn(picture);
}

void QuickBreak::drawBanner(cv::UMat& picture) const {
    drawBannerOn(picture);
}

} // namespace tqlu::qlm
