/*
 * Smooths the skin of each face that has a mask, directly in the input frame. process() chooses
 * the GPU or CPU masks by the OpenCL setting, and both lead to the same template, which filters
 * only the brightness and mixes the result back by strength.
 */
#include "face_beautify.h"

#include "lutransforms/support/transform_log.h"

#include <opencv2/imgproc.hpp>

#include <vector>

namespace tqlu::qlm {

namespace {

template <typename Picture> bool smoothRegion(Picture& picture, const Picture& faceMask, float strength) {
    // The region found in the mask is applied to the picture, so both must have the same size.
    if (picture.size() != faceMask.size()) {
        LT_LOGE << "srcImage.size() != faceMask.size()";
        return false;
    }
    // The mask serves only for this bounding rectangle; all pixels inside it are smoothed.
    const cv::Rect region = cv::boundingRect(faceMask);
    // A mask without skin pixels leaves nothing to smooth.
    if (region.empty())
        return true;
    Picture work;
    cv::cvtColor(picture(region), work, cv::COLOR_BGR2YCrCb);
    std::vector<Picture> planes;
    cv::split(work, planes);
    Picture luma;
    // Filtering the luma plane alone leaves the colour planes as they were. bilateralFilter cannot
    // work in place, hence the separate output.
    cv::bilateralFilter(planes[0], luma, 15, 19.0, 19.0);
    planes[0] = luma;
    cv::merge(planes, work);
    Picture smoothed;
    cv::cvtColor(work, smoothed, cv::COLOR_YCrCb2BGR);
    // A header onto the picture's own pixels, so the mix lands in the frame. Strength 0.25 with
    // smoothed 100 and original 120 gives 25 + 90 = 115.
    Picture target = picture(region);
    cv::addWeighted(smoothed, strength, target, 1.0 - strength, 0.0, target);
    return true;
}

} // namespace

bool FaceBeattify(cv::Mat& picture, const cv::Mat& faceMask, float strength) {
    return smoothRegion(picture, faceMask, strength);
}

bool FaceBeattify(cv::UMat& picture, const cv::UMat& faceMask, float strength) {
    return smoothRegion(picture, faceMask, strength);
}

bool TQFaceBeautify::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.skinSmoothingStatus == 1 && settings.skinSmoothingSwitch;
}

void TQFaceBeautify::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
}

bool TQFaceBeautify::process(cv::InputArray input, cv::OutputArray, const TransformSettings& settings,
                             _FrameShareData& share) {
    useUMat = settings.sysInfo.bUseOpenCL;
    if (useUMat) {
        cv::UMat picture = input.getUMat();
        for (const _FaceData& face : share.framedFaces)
            if (!face.faceMaskGpu.empty())
                FaceBeattify(picture, face.faceMaskGpu, settings.skinSmoothing);
    } else {
        cv::Mat picture = input.getMat();
        for (const _FaceData& face : share.framedFaces)
            if (!face.faceMask.empty())
                FaceBeattify(picture, face.faceMask, settings.skinSmoothing);
    }
    // The output is never written; the result is already in the input's pixels.
    return false;
}

} // namespace tqlu::qlm
