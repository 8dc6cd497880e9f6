// The be-right-back picture: the frame of the moment the break starts, frozen, with
// a rounded banner carrying the user's text in a font chosen by its language. It is
// rendered once per break and reused; a change of frame size rescales it.
#pragma once

#include "lutransforms/itransform.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace cv::freetype {
class FreeType2;
}

namespace tqlu::qlm {

struct QuickBreakStyle {
    bool needsRender = true;
    uint64_t cameraKey = 0;
    cv::Scalar boxColour{185, 134, 14, 0};
    float boxHeightPercent = 16.0f;
    float boxWidthPercent = 23.0f;
    float textMarginFactor = 0.25f;
    double overlayOpacity = 0.8;
    double cornerRadiusFactor = 0.015;
    cv::Scalar textColour{255, 255, 255, 0};
    std::string text;
    std::string fontPath;
    bool showBanner = true;
    bool useOpenCL = false;
};

class QuickBreak : public ITransform {
public:
    QuickBreak();
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The font file of a language tag, relative to the system fonts folder.
    static std::string fontFileFor(const std::string& language);
    // The banner box the vector-font banner fills and the text size is fitted to.
    static cv::Rect bannerBox(cv::Size frame, const QuickBreakStyle& style);

    void drawBanner(cv::Mat& picture) const;
    void drawBanner(cv::UMat& picture) const;

    QuickBreakStyle style;
    // Makes the FreeType text renderer of the banner; tests put in one that fails.
    std::function<cv::Ptr<cv::freetype::FreeType2>()> makeFreeType;
    std::map<uint64_t, cv::Mat> snapshots;
    cv::Mat snapshot, rendered, rescaled;
    std::map<uint64_t, cv::UMat> snapshotsGpu;
    cv::UMat snapshotGpu, renderedGpu, rescaledGpu;

private:
    template <typename Picture>
    void renderPicture(cv::InputArray input, cv::OutputArray output, std::map<uint64_t, Picture>& frozen,
                       Picture& still, Picture& withBanner, Picture& resized);
    template <typename Picture>
    void reusePicture(cv::InputArray input, cv::OutputArray output, const Picture& still, const Picture& withBanner,
                      Picture& resized);
    template <typename Picture> void drawBannerOn(Picture& picture) const;
    bool drawFreeTypeBanner(cv::Mat& overlay) const;
    void drawHersheyBanner(cv::InputOutputArray overlay, cv::Rect box) const;
};

// A rounded rectangle; a negative thickness fills it.
void drawRoundedRect(cv::InputOutputArray picture, cv::Rect rect, int radius, const cv::Scalar& colour, int thickness,
                     int lineType);
// Scales source to cover size and cuts the middle.
void coverFit(cv::InputArray source, cv::Size size, cv::OutputArray result);

} // namespace tqlu::qlm
