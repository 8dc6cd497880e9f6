/*
 * Checks skin smoothing against a reference built from plain OpenCV calls, first through the free
 * function FaceBeattify and then through the TQFaceBeautify transform, on host and on OpenCL
 * images. The smoothing checks take the bounding rectangle of a face mask, filter that part of the
 * picture by hand and compare the pixels. Pictures are edited in place, so the tests keep an
 * original to compare with. Host results must match exactly, while the OpenCL result may differ by
 * one level.
 */
#include "face_beautify.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::FaceBeattify;
using tqlu::qlm::TQFaceBeautify;
using tqlu::qlm::TransformSettings;

// Noisy skin-like texture, so the filter visibly changes it.
cv::Mat noisyPicture() {
    cv::Mat picture(120, 160, CV_8UC3);
    cv::randn(picture, cv::Scalar(120, 140, 180), cv::Scalar::all(12));
    return picture;
}

// The ellipse leaves the corners of r at zero. Its outline includes both ends: {40, 30, 60, 50}
// has its centre at (70, 55) and half axes 30 and 25, so it reaches column 100 and not just 99.
// The tests therefore take cv::boundingRect of the mask instead of reusing r.
cv::Mat maskOver(const cv::Rect& r, cv::Size size = {160, 120}) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    cv::ellipse(mask, (r.tl() + r.br()) / 2, r.size() / 2, 0, 0, 360, cv::Scalar(255), cv::FILLED);
    return mask;
}

// The smoothed region by hand: luma through the bilateral filter, chroma kept.
cv::Mat smoothedRegion(const cv::Mat& region) {
    cv::Mat ycrcb;
    cv::cvtColor(region, ycrcb, cv::COLOR_BGR2YCrCb);
    std::vector<cv::Mat> planes;
    cv::split(ycrcb, planes);
    cv::Mat luma;
    // The diameter and both sigmas must equal those of the tested filter, because the host
    // comparisons allow no difference. The plane is a separate copy, so its borders are
    // extrapolated from the region itself and not read from the picture around it.
    cv::bilateralFilter(planes[0], luma, 15, 19.0, 19.0);
    planes[0] = luma;
    cv::merge(planes, ycrcb);
    cv::Mat bgr;
    cv::cvtColor(ycrcb, bgr, cv::COLOR_YCrCb2BGR);
    return bgr;
}

class FaceBeautifyTest : public lutransforms_test::LoggedTest {};

TEST_F(FaceBeautifyTest, StrengthBlendsTheSmoothedMaskRectangle) {
    const cv::Mat original = noisyPicture();
    const cv::Mat mask = maskOver({40, 30, 60, 50});
    const cv::Rect region = cv::boundingRect(mask);
    const cv::Mat filtered = smoothedRegion(original(region));
    for (float strength : {0.f, 0.5f, 1.f}) {
        cv::Mat picture = original.clone();
        ASSERT_TRUE(FaceBeattify(picture, mask, strength));
        cv::Mat expected;
        // Strength 0 keeps the original, 1 gives the filtered region and 0.5 their mean. The blend
        // covers the whole rectangle, including the corners where the mask is zero.
        cv::addWeighted(filtered, strength, original(region), 1.0 - strength, 0.0, expected);
        EXPECT_EQ(cv::norm(picture(region), expected, cv::NORM_INF), 0) << strength;
        // Pasting the original back over the region leaves only changes made elsewhere, so one
        // comparison covers the rest of the picture.
        cv::Mat outside = picture.clone();
        original(region).copyTo(outside(region));
        EXPECT_EQ(cv::norm(outside, original, cv::NORM_INF), 0) << "only the mask's rectangle changes";
    }
    cv::Mat picture = original.clone();
    FaceBeattify(picture, mask, 1.f);
    // Guards the exact comparisons above: they would also pass if filtering left this texture as
    // it was.
    EXPECT_GT(cv::norm(picture(region), original(region), cv::NORM_L1), 0);
}

TEST_F(FaceBeautifyTest, MaskOfAnotherSizeIsRefused) {
    cv::Mat picture = noisyPicture();
    const cv::Mat original = picture.clone();
    EXPECT_FALSE(FaceBeattify(picture, maskOver({10, 10, 20, 20}, {80, 60}), 1.f));
    EXPECT_EQ(cv::norm(picture, original, cv::NORM_INF), 0);
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"srcImage.size() != faceMask.size()"});
    EXPECT_TRUE(FaceBeattify(picture, cv::Mat::zeros(120, 160, CV_8UC1), 1.f)) << "no skin pixels: nothing to do";
}

TEST_F(FaceBeautifyTest, TransformSmoothsEveryMaskedFaceInPlace) {
    const cv::Mat original = noisyPicture();
    // A face without a mask sits between the two others, so the loop has to skip it and still
    // reach the second one.
    _FaceData first, second, maskless;
    first.faceMask = maskOver({20, 20, 60, 60});
    second.faceMask = maskOver({50, 40, 60, 60}); // overlaps the first
    _FrameShareData share;
    share.framedFaces = {first, maskless, second};
    TransformSettings settings;
    settings.skinSmoothingSwitch = true;
    settings.skinSmoothing = 1.f;
    TQFaceBeautify beautify;
    EXPECT_TRUE(beautify.isEnabled(settings, share));

    cv::Mat picture = original.clone(), out;
    // False with an empty out means that no new image was produced: the result is in picture.
    EXPECT_FALSE(beautify.process(picture, out, settings, share));
    EXPECT_TRUE(out.empty());
    cv::Mat expected = original.clone();
    for (const cv::Mat& mask : {first.faceMask, second.faceMask}) {
        const cv::Rect r = cv::boundingRect(mask);
        // Reads expected after the previous face was written, in the order of framedFaces.
        // Filtering both regions from the original would give other pixels in the overlap.
        smoothedRegion(expected(r)).copyTo(expected(r)); // the overlap is filtered twice
    }
    EXPECT_EQ(cv::norm(picture, expected, cv::NORM_INF), 0);
}

TEST_F(FaceBeautifyTest, OpenCLPathUsesOnlyDeviceMasks) {
    const cv::Mat original = noisyPicture();
    _FaceData face;
    face.faceMask = maskOver({20, 20, 60, 60});
    _FrameShareData share;
    share.framedFaces = {face};
    TransformSettings settings;
    settings.skinSmoothing = 1.f;
    settings.sysInfo.bUseOpenCL = true;
    TQFaceBeautify beautify;
    cv::UMat picture = original.getUMat(cv::ACCESS_READ).clone(), out;
    beautify.process(picture, out, settings, share);
    EXPECT_EQ(cv::norm(picture.getMat(cv::ACCESS_READ), original, cv::NORM_INF), 0) << "no device mask";

    // The list holds a copy of face, so the device mask has to go into the list's element to be
    // seen by process.
    face.faceMask.copyTo(share.framedFaces[0].faceMaskGpu);
    beautify.process(picture, out, settings, share);
    const cv::Rect r = cv::boundingRect(face.faceMask);
    // One level of tolerance leaves room for different rounding on the device.
    EXPECT_LE(cv::norm(picture.getMat(cv::ACCESS_READ)(r), smoothedRegion(original(r)), cv::NORM_INF), 1);
}

} // namespace
