// The compositor on the CPU: each mode, the blur's reduced working copy, and the
// picture background with its cache; and the whole-frame effect without a mask.
#include "bkg_test_support.h"

#include "bkg/bkg_blend.h"
#include "bkg/bkg_blur.h"
#include "bkg/bkg_no_seg.h"
#include "bkg/bkg_replace.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace bkg_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// All frames here are 320 x 180 unless a test makes its own, so the person below covers columns
// 120 to 199 and rows 40 to 179, down to the bottom edge.
const cv::Size kFrameSize(320, 180);
const cv::Rect kPerson(120, 40, 80, 140);

// The region is the whole frame, not the person's box, so the blend also has to replace the pixels
// far from the person.
SegMask PersonMask(cv::Size size = kFrameSize, const cv::Rect& person = kPerson) {
    SegMask mask;
    mask.mask = BoxMask(size, person);
    mask.roi = cv::Rect(0, 0, size.width, size.height);
    return mask;
}

// std::get throws if the result holds a cv::UMat, so each call also checks that a host frame gives
// a host result.
cv::Mat Compose(BkgReplace& replacer, const cv::Mat& frame, SegMask mask, const _ReplaceParam& param) {
    InferImage out;
    replacer.BackgroundReplacement(InferImage(frame), mask, param, out);
    return std::get<cv::Mat>(out);
}

// The default ratio 0.5 stands for the 11 x 11 kernel, as the table of blur cases below shows.
_ReplaceParam Mode(int mode, float blurRatio = 0.5f, std::string path = {}) {
    _ReplaceParam param;
    param.mode = mode;
    param.blurRatio = blurRatio;
    param.imagePath = std::move(path);
    return param;
}

// The largest difference in any channel of any pixel, so 0 means identical images. cv::norm throws
// when the sizes or types differ.
double Diff(const cv::Mat& a, const cv::Mat& b) {
    return cv::norm(a, b, cv::NORM_INF);
}

class BkgReplaceTest : public algo_test::LoggedTest {
protected:
    // One compositor serves all calls of a test, so its picture cache lives on from one Compose to
    // the next; each test starts with a new one.
    BkgReplace m_replacer{false};
    cv::Mat m_frame = NoiseFrame(kFrameSize);
    algo_test::TempDir m_temp;
};

// Equal data pointers prove that the output shares the frame's buffer; a copy with the same pixels
// would fail.
TEST_F(BkgReplaceTest, KeepAndUnknownModesShareTheFramesPixels) {
    for (const int mode : {0, 4, 5, -1}) {
        const cv::Mat out = Compose(m_replacer, m_frame, PersonMask(), Mode(mode));
        EXPECT_EQ(out.data, m_frame.data) << mode;
    }
}

TEST_F(BkgReplaceTest, BlurKeepsThePersonAndSoftensOnlyTheBackground) {
    const cv::Mat out = Compose(m_replacer, m_frame, PersonMask(), Mode(1));
    EXPECT_EQ(Diff(out(kPerson), m_frame(kPerson)), 0);
    cv::Mat background = out.clone();
    background(kPerson).setTo(cv::Scalar::all(0));
    cv::Mat frameBackground = m_frame.clone();
    frameBackground(kPerson).setTo(cv::Scalar::all(0));
    cv::Mat outGrey, frameGrey;
    cv::cvtColor(background, outGrey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(frameBackground, frameGrey, cv::COLOR_BGR2GRAY);
    cv::Scalar outMean, outDev, frameMean, frameDev;
    // Columns 0 to 99 end 20 pixels short of the person, so only background is measured. An 11 x
    // 11 mean of independent noise cuts its deviation to about 1/11, which makes a quarter a loose
    // limit.
    cv::meanStdDev(outGrey(cv::Rect(0, 0, 100, 180)), outMean, outDev);
    cv::meanStdDev(frameGrey(cv::Rect(0, 0, 100, 180)), frameMean, frameDev);
    EXPECT_LT(outDev[0], frameDev[0] / 4) << "noise is smoothed";
}

// The kernel rule holds for every ratio: only 0 leaves the background unblurred;
// a ratio just above it goes through the filled working copy with k = 1, and a
// ratio above 1 blurs more. The composed frame is checked against the blur built
// from the table's kernel.
struct BlurCase {
    float ratio;
    int kernel;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the case in
// a failure, instead of printing the raw bytes of the struct.
void PrintTo(const BlurCase& c, std::ostream* out) {
    *out << "ratio " << c.ratio << ", k " << c.kernel;
}

class BlurRatioTest : public BkgReplaceTest, public ::testing::WithParamInterface<BlurCase> {
protected:
    // Rebuilds the blur from its parts with the kernel from the table, not with BlurKernelSize, so
    // a wrong kernel in the compositor shows up as a difference. Ratio 0 is a case of its own: it
    // has k = 1 like 0.01, but skips the working copy.
    cv::Mat ExpectedComposition(int kernel) const {
        const SegMask mask = PersonMask();
        if (GetParam().ratio == 0.0f)
            return m_frame.clone();
        cv::Mat indicator;
        cv::Rect rect;
        BackgroundIndicator(mask.mask, indicator, rect);
        cv::Mat reduced;
        // The frame is reduced before the fill because the indicator exists only at the working
        // size. The fill comes before the filter; otherwise the person's colours would spread into
        // the background around the outline.
        cv::resize(m_frame, reduced, kBlurWorkSize, 0, 0, cv::INTER_LINEAR);
        cv::Mat filled = FillPersonArea(reduced, indicator, rect);
        // Two box passes give a smoother falloff than one. Depth -1 keeps the 8-bit type, so
        // rounding happens after each pass and both passes are needed for an exact match.
        cv::boxFilter(filled, filled, -1, cv::Size(kernel, kernel));
        cv::boxFilter(filled, filled, -1, cv::Size(kernel, kernel));
        cv::Mat background;
        cv::resize(filled, background, kFrameSize, 0, 0, cv::INTER_LINEAR);
        return BlendWithTable(m_frame, background, mask.mask, mask.roi);
    }
};

TEST_P(BlurRatioTest, KernelFollowsTheRuleForEveryRatio) {
    const BlurCase c = GetParam();
    EXPECT_EQ(BlurKernelSize(c.ratio), c.kernel);

    const cv::Mat composed = Compose(m_replacer, m_frame, PersonMask(), Mode(1, c.ratio));
    EXPECT_EQ(Diff(composed, ExpectedComposition(c.kernel)), 0);
    // At ratio 0.01 the 1 x 1 filter changes nothing; the difference comes from scaling the
    // background down to the working size and up again.
    if (c.ratio > 0.0f) {
        EXPECT_GT(Diff(composed, m_frame), 0) << "any ratio above 0 changes the background";
    }

    // The whole-frame effect filters at the frame's own size, with no working copy and no fill. So
    // here k = 1 returns the frame's pixels for ratio 0.01 as well as for 0.
    NoSegPicture picture;
    cv::Mat whole;
    ASSERT_TRUE(BaseProcessWithNoSeg(m_frame, Mode(1, c.ratio), picture, whole));
    cv::Mat expected;
    cv::boxFilter(m_frame, expected, -1, cv::Size(c.kernel, c.kernel));
    cv::boxFilter(expected, expected, -1, cv::Size(c.kernel, c.kernel));
    EXPECT_EQ(Diff(whole, expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, BlurRatioTest,
                         ::testing::Values(BlurCase{0.0f, 1}, BlurCase{0.01f, 1}, BlurCase{0.05f, 2},
                                           BlurCase{0.5f, 11}, BlurCase{1.0f, 21}, BlurCase{2.0f, 41}));

// Ratios the rule has no kernel for: below 0 (and NaN) blur nothing, as 0 does; a
// runaway ratio is held to the largest kernel instead of overflowing the conversion.
TEST_F(BkgReplaceTest, RatiosWithoutAKernelAreHeld) {
    // The result for ratio 0 is the reference for the two ratios after it. NaN needs its own case
    // beside -2 because every ordered comparison with it is false, so a plain check for "below 0"
    // does not catch it.
    const cv::Mat none = Compose(m_replacer, m_frame, PersonMask(), Mode(1, 0.0f));
    EXPECT_EQ(Diff(none, m_frame), 0) << "no blur composes the frame with itself";
    EXPECT_EQ(Diff(Compose(m_replacer, m_frame, PersonMask(), Mode(1, -2.0f)), none), 0);
    EXPECT_EQ(Diff(Compose(m_replacer, m_frame, PersonMask(), Mode(1, std::nanf(""))), none), 0);
    EXPECT_THAT((std::vector<int>{BlurKernelSize(-1.0f), BlurKernelSize(std::nanf("")), BlurKernelSize(1e30f),
                                  BlurKernelSize(std::numeric_limits<float>::infinity())}),
                ElementsAre(1, 1, kMaxBlurKernel, kMaxBlurKernel));
}

TEST_F(BkgReplaceTest, GreyTurnsOnlyTheBackgroundGrey) {
    const cv::Mat out = Compose(m_replacer, m_frame, PersonMask(), Mode(2));
    EXPECT_EQ(Diff(out(kPerson), m_frame(kPerson)), 0);
    // Pixel (5, 5) lies outside the person's box, and equal blue, green and red values make it
    // grey.
    const cv::Vec3b corner = out.at<cv::Vec3b>(5, 5);
    EXPECT_EQ(corner[0], corner[1]);
    EXPECT_EQ(corner[1], corner[2]);
}

// The indicator marks pure background at the working size; the fill colours the
// person area from the background to its left, its right and above.
TEST(BlurWorkingCopyTest, PersonAreaIsFilledFromTheBackgroundAround) {
    // The mask is exactly twice the working size, so the person's columns 200 to 279 become 100 to
    // 139 there. Column 10 is then background and column 120 person.
    cv::Mat mask = BoxMask(cv::Size(480, 272), cv::Rect(200, 0, 80, 272));
    cv::Mat indicator;
    cv::Rect rect;
    BackgroundIndicator(mask, indicator, rect);
    ASSERT_EQ(indicator.size(), kBlurWorkSize);
    EXPECT_EQ(indicator.at<uint8_t>(50, 10), 1);
    EXPECT_EQ(indicator.at<uint8_t>(50, 120), 0);
    EXPECT_EQ(rect, cv::Rect(0, 0, 240, 136));

    // The colours meet at column 120, the middle of the person's area. Column 110 therefore has to
    // show the left colour and column 130 the right one.
    cv::Mat reduced(kBlurWorkSize, CV_8UC3, cv::Scalar(10, 20, 30));
    reduced.colRange(120, 240).setTo(cv::Scalar(90, 60, 30));
    const cv::Mat filled = FillPersonArea(reduced, indicator, rect);
    EXPECT_EQ(filled.at<cv::Vec3b>(50, 110), cv::Vec3b(10, 20, 30)) << "left half from the left";
    EXPECT_EQ(filled.at<cv::Vec3b>(50, 130), cv::Vec3b(90, 60, 30)) << "right half from the right";
    // reshape(1) lays the channels out as single values. Neither colour has a zero channel, so
    // even one zero value would fail the check.
    EXPECT_EQ(cv::countNonZero(filled.reshape(1) == 0), 0) << "no black pixel left";

    cv::Mat none;
    BackgroundIndicator(cv::Mat(), none, rect);
    EXPECT_EQ(cv::countNonZero(none), kBlurWorkSize.area()) << "an unfilled mask is all background";
}

class PictureModeTest : public BkgReplaceTest {
protected:
    // PNG is lossless and a single colour survives any resize, so the tests can compare background
    // pixels exactly. Colours are in blue, green, red order.
    std::string WritePicture(const std::string& name, cv::Size size, const cv::Scalar& colour) {
        const fs::path file = m_temp.path() / name;
        cv::imwrite(file.string(), cv::Mat(size, CV_8UC3, colour));
        return file.string();
    }
};

TEST_F(PictureModeTest, PictureGoesBehindThePersonAtTheFramesSize) {
    const std::string picture = WritePicture("back.png", cv::Size(1920, 1080), cv::Scalar(0, 200, 0));
    const cv::Mat out = Compose(m_replacer, m_frame, PersonMask(), Mode(3, 0.5f, picture));
    EXPECT_EQ(out.size(), kFrameSize);
    EXPECT_EQ(Diff(out(kPerson), m_frame(kPerson)), 0);
    EXPECT_EQ(out.at<cv::Vec3b>(5, 5), cv::Vec3b(0, 200, 0));

    // The same path at a new frame size: the picture cached for 320 x 180 has to be fitted to 64 x
    // 48 and not reused as it is.
    const cv::Mat small = NoiseFrame(cv::Size(64, 48));
    const cv::Mat rescaled =
        Compose(m_replacer, small, PersonMask(small.size(), cv::Rect(10, 10, 5, 5)), Mode(3, 0.5f, picture));
    EXPECT_EQ(rescaled.size(), small.size());
    EXPECT_EQ(rescaled.at<cv::Vec3b>(40, 60), cv::Vec3b(0, 200, 0));
    EXPECT_TRUE(Errors().empty());
}

// Frames of both kinds may alternate (OpenCL switched on or off): each cache shows
// the picture last asked for on its own path.
TEST_F(PictureModeTest, EachFrameKindShowsThePictureLastAskedFor) {
    const std::string green = WritePicture("green.png", kFrameSize, cv::Scalar(0, 200, 0));
    const std::string red = WritePicture("red.png", kFrameSize, cv::Scalar(0, 0, 200));
    const auto cpuCorner = [&](const std::string& picture) {
        return Compose(m_replacer, m_frame, PersonMask(), Mode(3, 0.5f, picture)).at<cv::Vec3b>(5, 5);
    };
    // The pixel is returned by value, so it outlives the temporary host mapping of the device
    // image. Without an OpenCL device a cv::UMat works in host memory, so this test needs no skip.
    const auto deviceCorner = [&](const std::string& picture) {
        SegMask mask = PersonMask();
        InferImage out;
        m_replacer.BackgroundReplacement(InferImage(m_frame.getUMat(cv::ACCESS_READ)), mask, Mode(3, 0.5f, picture),
                                         out);
        return std::get<cv::UMat>(out).getMat(cv::ACCESS_READ).at<cv::Vec3b>(5, 5);
    };
    EXPECT_EQ(cpuCorner(green), cv::Vec3b(0, 200, 0));
    EXPECT_EQ(deviceCorner(red), cv::Vec3b(0, 0, 200));
    // The CPU cache still holds green here, while red was last read on the device path. If both
    // caches shared one record of the current path, red would count as loaded and the corner would
    // stay green.
    EXPECT_EQ(cpuCorner(red), cv::Vec3b(0, 0, 200)) << "the CPU cache reads the picture the device form read";
    EXPECT_EQ(deviceCorner(green), cv::Vec3b(0, 200, 0)) << "and the device cache the one the CPU form read";
    EXPECT_TRUE(Errors().empty());
}

// Each failure logs two errors, the inner one from UpdateBkgImage first, and the output is the
// frame's own buffer.
TEST_F(PictureModeTest, AnUnusablePictureLeavesTheFrameUnchanged) {
    const fs::path broken = m_temp.path() / "broken.png";
    algo_test::WriteText(broken, "not a picture");
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{"", "bkgImagePath does not exists."},
                          Case{(m_temp.path() / "missing.png").string(), "bkgImagePath does not exists."},
                          Case{broken.string(), "bkgImage read failed."}}) {
        // The log is emptied for each case because ElementsAre expects exactly that case's two
        // entries.
        algo_test::TestLog().clear();
        const cv::Mat out = Compose(m_replacer, m_frame, PersonMask(), Mode(3, 0.5f, c.path));
        EXPECT_EQ(out.data, m_frame.data) << c.path;
        EXPECT_THAT(Errors(), ElementsAre(Error("UpdateBkgImage", c.error),
                                          Error("BkgReplace::PictureBackground", "UpdateBkgImage failed.")))
            << c.path;
    }
}

// The first call fills the cache. The second asks for the same path, so it returns the frame only
// if the file is looked for again on a cache hit.
TEST_F(PictureModeTest, ADeletedPictureIsNoticedOnTheNextFrame) {
    const std::string picture = WritePicture("back.png", kFrameSize, cv::Scalar(0, 0, 255));
    Compose(m_replacer, m_frame, PersonMask(), Mode(3, 0.5f, picture));
    fs::remove(picture);
    EXPECT_EQ(Compose(m_replacer, m_frame, PersonMask(), Mode(3, 0.5f, picture)).data, m_frame.data);
}

class NoSegTest : public PictureModeTest {
protected:
    // True is expected by default even where no effect is applied: a mode that passes the frame
    // through and a missing picture both count as success.
    cv::Mat Run(const _ReplaceParam& param, bool expected = true) {
        cv::Mat out;
        EXPECT_EQ(BaseProcessWithNoSeg(m_frame, param, m_picture, out), expected);
        return out;
    }
    // The effect is a free function, so the picture it keeps between calls lives in this object,
    // which the caller passes in each time.
    NoSegPicture m_picture;
};

TEST_F(NoSegTest, WholeFrameModes) {
    EXPECT_EQ(Diff(Run(Mode(1, 0.0f)), m_frame), 0);
    cv::Mat blurred;
    cv::boxFilter(m_frame, blurred, -1, cv::Size(11, 11));
    cv::boxFilter(blurred, blurred, -1, cv::Size(11, 11));
    EXPECT_EQ(Diff(Run(Mode(1, 0.5f)), blurred), 0);
    const cv::Mat grey = Run(Mode(2));
    EXPECT_EQ(grey.type(), CV_8UC3);
    // With one channel per column, columns 0 and 1 are the blue and green values of the first
    // pixel in each row.
    EXPECT_EQ(Diff(grey.reshape(1).colRange(0, 1), grey.reshape(1).colRange(1, 2)), 0);
    EXPECT_EQ(Run(Mode(0)).data, m_frame.data);
    EXPECT_EQ(Run(Mode(5)).data, m_frame.data);
}

TEST_F(NoSegTest, PictureIsKeptForAnEmptyPathAndAMissingOneLeavesTheFrame) {
    const std::string picture = WritePicture("back.png", cv::Size(64, 36), cv::Scalar(200, 0, 0));
    const cv::Mat first = Run(Mode(3, 0.5f, picture));
    EXPECT_EQ(first.size(), kFrameSize);
    EXPECT_EQ(first.at<cv::Vec3b>(90, 160), cv::Vec3b(200, 0, 0));
    // An empty path means "keep the picture" here, while the compositor with a mask reports it as
    // an error when it has none loaded.
    EXPECT_EQ(Diff(Run(Mode(3, 0.5f, "")), first), 0);
    const cv::Mat missing = Run(Mode(3, 0.5f, (m_temp.path() / "missing.png").string()));
    EXPECT_EQ(missing.data, m_frame.data);
    EXPECT_THAT(Errors(), Contains(Error("BaseProcessWithNoSeg", "UpdateBkgImage failed.")));
}

// An empty source is refused before any effect, with false and a single log entry.
TEST_F(NoSegTest, AnEmptySourceFails) {
    cv::Mat out;
    EXPECT_FALSE(BaseProcessWithNoSeg(cv::Mat(), Mode(1), m_picture, out));
    EXPECT_THAT(Errors(), ElementsAre(Error("BaseProcessWithNoSeg", "srcImage is empty.")));
}

} // namespace
} // namespace bkg_test
