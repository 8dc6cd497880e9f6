// Keeps the speaker well framed: a crop window around the face (or all faces) that
// moves only when the framing has been wrong for a while, and then glides there on
// damped springs. The framed faces are re-mapped into the window's coordinates.
#pragma once

#include "frame_timing.h"

#include "lutransforms/itransform.h"

#include <array>

namespace tqlu::qlm {

class AutoFraming : public ITransform {
public:
    explicit AutoFraming(SteadyClock clock = systemSteadyClock());

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    void reset();

    // The window for a face rectangle: the picture's aspect ratio, the face centred
    // and its top a framing-dependent share below the window's top.
    static cv::Rect retarget(const cv::Rect& request, float faceAspect, int partOfBody, cv::Size source);
    // The share of the window the face covers is within the framing's bounds.
    static bool sizeFine(const cv::Rect& face, const cv::Rect& target, int partOfBody);
    // The face's centre lies in the window's middle and its top in the upper third.
    static bool positionFine(const cv::Rect& face, const cv::Rect& target, cv::Size source);

    // The window moved and cut to lie inside the picture, one warning per correction.
    static cv::Rect fitCropWindow(cv::Rect window, cv::Size picture);

    const cv::Rect& target() const { return targetRect; }
    const cv::Rect& crop() const { return cropRect; }
    bool isEngaged() const { return engaged; }

private:
    void prepare(cv::Size size);
    void updateFraming(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                       _FrameShareData& share);
    cv::Rect selectFaces(const _FrameShareData& share, int64_t now);
    cv::Rect averageHistory() const;
    void runChecks(const cv::Rect& face, const TransformSettings& settings, int64_t now);
    void checkLasting(bool fine, bool& timerOn, int64_t& since, float delay, const cv::Rect& face, int64_t now);
    void Crop(cv::InputArray input, cv::OutputArray output, _FrameShareData& share);

    SteadyClock clock;
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::array<cv::Rect, 15> history{};
    int historyIndex = 0;
    cv::Rect requestRect;
    cv::Rect targetRect;
    cv::Rect cropRect;
    FrameIntervalMeter frameMeter;
    DampedSpring springX, springY, springWidth, springHeight;
    float frameInterval = 0.f;
    int partOfBody = 0;
    bool retargetPending = false;
    bool multiPeople = false;
    bool targetValid = false;
    bool positionTimerOn = false;
    bool outsideTimerOn = false;
    bool sizeTimerOn = false;
    bool engaged = false;
    float detectPeriod = 0.f;
    float faceAspect = 1.f;
    int64_t lastFaceTime = 0;
    int64_t outsideSince = 0;
    int64_t positionSince = 0;
    int64_t sizeSince = 0;
};

} // namespace tqlu::qlm
