/*
 * Tests the break picture that takes the place of the live one. The first frame of a break is
 * frozen, gets a banner if that is on, and is then shown for each later frame whatever the input.
 * Frozen pictures are kept per camera and rendered again for a new size, and switching off
 * discards the current camera's. The banner's text comes from FreeType on CPU pictures; OpenCL
 * pictures and failures of FreeType get the built-in vector font in a box of fixed size.
 */
#include "quick_break/quick_break.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/core/ocl.hpp>
#include <opencv2/freetype.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

using tqlu::qlm::_FrameShareData;
using tqlu::qlm::QuickBreak;
using tqlu::qlm::QuickBreakStyle;
using tqlu::qlm::TransformSettings;

cv::Mat solid(cv::Size size, int value) {
    return cv::Mat(size, CV_8UC3, cv::Scalar::all(value));
}

// The rectangle around every pixel that differs.
cv::Rect changedArea(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat diff, mask;
    // Any channel that differs shows up in the grey picture, and boundingRect treats the mask's
    // non-zero pixels as points.
    cv::absdiff(a, b, diff);
    cv::cvtColor(diff, mask, cv::COLOR_BGR2GRAY);
    return cv::boundingRect(mask > 0);
}

class QuickBreakTest : public lutransforms_test::LoggedTest {
protected:
    QuickBreakTest() {
        settings.quickBreak = true;
        // Begins a break, so a test's first frame is the one that gets frozen.
        brb.onSwitchChanged(true);
    }
    cv::Mat frame(const cv::Mat& in) {
        cv::Mat out;
        EXPECT_TRUE(brb.process(in, out, settings, share));
        return out;
    }

    QuickBreak brb;
    TransformSettings settings;
    _FrameShareData share;
};

TEST_F(QuickBreakTest, BannerBoxGeometry) {
    const QuickBreakStyle style;
    // The box is centred, (1280 - 294) / 2 = 493, and ends 24 rows above the bottom, 720 - 581 -
    // 115. At 640 x 480 the width halves to 147, while the height follows the rows: 115 * 480 /
    // 720 gives 76, and 380 + 76 again leaves 24.
    EXPECT_EQ(QuickBreak::bannerBox({1280, 720}, style), cv::Rect(493, 581, 294, 115));
    // Wider than 16:9: the width comes from the 16:9 width, 1280.
    EXPECT_EQ(QuickBreak::bannerBox({1920, 720}, style), cv::Rect(813, 581, 294, 115));
    EXPECT_EQ(QuickBreak::bannerBox({640, 480}, style), cv::Rect(246, 380, 147, 76));
}

TEST_F(QuickBreakTest, FontsFollowTheLanguageTag) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"zh-Hant-TW", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"zh-CN", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"ko", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"th", "truetype/tlwg/Loma.ttf"},
        {"de", "truetype/dejavu/DejaVuSans.ttf"},
        {"en-us", "truetype/dejavu/DejaVuSans.ttf"}, // no such tag: the first tag's font
        {"", "truetype/dejavu/DejaVuSans.ttf"},
    };
    for (auto [language, font] : cases)
        EXPECT_EQ(QuickBreak::fontFileFor(language), font) << language;
}

// OpenCV reads the device variable when it first sets up OpenCL, so it is set before the test
// touches a UMat.
TEST_F(QuickBreakTest, VectorFontBannerFillsTheBoxOnOpenCLPictures) {
    ::setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 1);
    settings.sysInfo.bUseOpenCL = true;
    const cv::Mat live = solid({1280, 720}, 0);
    cv::UMat out;
    ASSERT_TRUE(brb.process(live.getUMat(cv::ACCESS_READ), out, settings, share));
    const cv::Rect area = changedArea(out.getMat(cv::ACCESS_READ), live);
    const cv::Rect box(493, 581, 294, 115);
    EXPECT_LE(std::abs(area.x - box.x) + std::abs(area.y - box.y), 2) << area;
    // Anti-aliased edges reach a pixel or two beyond the box.
    EXPECT_LE(std::abs(area.width - box.width) + std::abs(area.height - box.height), 6) << area;
    // The fill is the box colour at 0.8 over black.
    const cv::Mat back = out.getMat(cv::ACCESS_READ);
    // A point just below the top edge, clear of the text, so it shows the fill alone.
    EXPECT_EQ(back.at<cv::Vec3b>(box.y + 3, box.x + 40), cv::Vec3b(148, 107, 11));
}

TEST_F(QuickBreakTest, FreeTypeBannerIsSizedByTheText) {
    // The expected size holds for this font, so the test is skipped where it is not installed.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const cv::Mat live = solid({1280, 720}, 0);
    const cv::Rect area = changedArea(frame(live), live);
    const cv::Rect box(493, 581, 294, 115);
    EXPECT_NE(area, box);
    EXPECT_NEAR(area.y + area.height, 720 - 24, 2) << "its bottom stays 24 rows above the frame's";
    // The text may widen the box by a quarter of its width on each side: 294 + 147 = 441 at most.
    EXPECT_LE(area.width, box.width + 2 * box.width / 4);
}

TEST_F(QuickBreakTest, MissingFontFallsBackToTheVectorFontBox) {
    brb.style.text = "'BRB'";
    brb.style.fontPath = "/nonexistent/font.ttf";
    cv::Mat picture = solid({1280, 720}, 0);
    // Called directly, with the style set by hand, so neither settings nor a frozen frame take
    // part.
    brb.drawBanner(picture);
    const cv::Rect area = changedArea(picture, solid({1280, 720}, 0));
    EXPECT_LE(std::abs(area.x - 493) + std::abs(area.y - 581), 2) << area;
}

// A text renderer that fails the way a machine short of memory would, either at
// once or after it has drawn its box.
class FailingFreeType : public cv::freetype::FreeType2 {
public:
    explicit FailingFreeType(bool failLate) : failLate_(failLate) {}
    void loadFontData(cv::String, int) override {
        // Failing here stops the renderer before anything is drawn; otherwise the font loads and
        // putText is the one to throw.
        if (!failLate_)
            throw std::bad_alloc();
    }
    void setSplitNumber(int) override {}
    void putText(cv::InputOutputArray, const cv::String&, cv::Point, int, cv::Scalar, int, int, bool) override {
        // bad_alloc does not derive from cv::Exception, so a handler for OpenCV's errors alone
        // would let it through.
        throw std::bad_alloc();
    }
    cv::Size getTextSize(const cv::String&, int fontHeight, int, int* baseLine) override {
        *baseLine = fontHeight / 5;
        // A plausible size, twice as wide as high, lets the layout go on as far as putText.
        return {fontHeight * 2, fontHeight};
    }

private:
    bool failLate_;
};

TEST_F(QuickBreakTest, AFailingTextRendererFallsBackToTheVectorFontBox) {
    for (const bool failLate : {false, true}) {
        brb.style.text = "'BRB'";
        // Replaces the factory through which drawBanner gets its renderer, so no font file is
        // needed.
        brb.makeFreeType = [failLate] { return cv::makePtr<FailingFreeType>(failLate); };
        cv::Mat picture = solid({1280, 720}, 0);
        EXPECT_NO_THROW(brb.drawBanner(picture)) << failLate;
        const cv::Rect area = changedArea(picture, solid({1280, 720}, 0));
        EXPECT_LE(std::abs(area.x - 493) + std::abs(area.y - 581), 2) << failLate << " " << area;
    }
}

// Nothing to fit the text to: the box alone, on both forms.
TEST_F(QuickBreakTest, EmptyTextDrawsTheBoxOnly) {
    settings.quickBreakText.clear();
    const cv::Mat live = solid({1280, 720}, 0);
    const cv::Mat out = frame(live);
    // Ten pixels in from each side, which keeps the box's edges out of the comparison. All 274 x
    // 95 pixels must have the plain fill colour, so a single stroke of text would show.
    const cv::Rect inner(493 + 10, 581 + 10, 294 - 20, 115 - 20);
    cv::Mat fill;
    cv::inRange(out(inner), cv::Scalar(148, 107, 11), cv::Scalar(148, 107, 11), fill);
    EXPECT_EQ(cv::countNonZero(fill), inner.area());
    EXPECT_LE(std::abs(changedArea(out, live).x - 493), 1);

    settings.sysInfo.bUseOpenCL = true;
    // Ends the break and begins a new one; otherwise the picture already rendered on the CPU could
    // be shown again.
    brb.onSwitchChanged(false);
    brb.onSwitchChanged(true);
    cv::UMat gpuOut;
    ASSERT_TRUE(brb.process(live.getUMat(cv::ACCESS_READ), gpuOut, settings, share));
    EXPECT_EQ(cv::norm(gpuOut.getMat(cv::ACCESS_READ)(inner), out(inner), cv::NORM_INF), 0);
}

TEST_F(QuickBreakTest, FrozenFrameIsReusedUntilTheBreakEnds) {
    // Without the banner the output must equal the frozen frame exactly.
    settings.quickBreakBanner = false;
    const cv::Mat first = solid({1280, 720}, 50), later = solid({1280, 720}, 90);
    EXPECT_EQ(cv::norm(frame(first), first, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(frame(later), first, cv::NORM_INF), 0) << "the break shows the frozen frame";

    brb.onSwitchChanged(false);
    brb.onSwitchChanged(true);
    EXPECT_EQ(cv::norm(frame(later), later, cv::NORM_INF), 0) << "a new break freezes a new frame";
}

TEST_F(QuickBreakTest, SnapshotsAreKeptPerCameraUntilItsBreakEnds) {
    settings.quickBreakBanner = false;
    const cv::Mat a = solid({320, 180}, 20), b = solid({320, 180}, 200);
    share.cameraNameHash = 1;
    frame(a);
    // The other camera's break, while camera 1's snapshot stays stored.
    brb.onSwitchChanged(true);
    share.cameraNameHash = 2;
    EXPECT_EQ(cv::norm(frame(b), b, cv::NORM_INF), 0);
    brb.onSwitchChanged(true);
    share.cameraNameHash = 1;
    // The input is b, yet a comes out: the snapshot is looked up by the camera's hash and not
    // taken from the new frame.
    EXPECT_EQ(cv::norm(frame(b), a, cv::NORM_INF), 0) << "camera 1's stored snapshot, untouched by camera 2";
}

TEST_F(QuickBreakTest, SizeChangeCoversTheNewSizeAndChangingBackReusesTheRender) {
    cv::Mat live(720, 1280, CV_8UC3);
    // Random content, so that a wrong scale or an offset of a single pixel shows.
    cv::randu(live, cv::Scalar::all(0), cv::Scalar::all(255));
    const cv::Mat rendered = frame(live);

    const cv::Mat small = frame(solid({640, 480}, 0));
    ASSERT_EQ(small.size(), cv::Size(640, 480));
    cv::Mat scaled, expected;
    // The frozen picture is scaled to cover the new size and cropped in the middle: 1280 x 720
    // becomes 853 x 480, and (853 - 640) / 2 gives column 106. The first 300 rows lie above the
    // banner, which starts at row 380, and must match exactly.
    cv::resize(live, scaled, {853, 480}, 0, 0, cv::INTER_LINEAR);
    expected = scaled(cv::Rect(106, 0, 640, 480));
    EXPECT_EQ(cv::norm(small(cv::Rect(0, 0, 640, 300)), expected(cv::Rect(0, 0, 640, 300)), cv::NORM_INF), 0);
    EXPECT_GT(cv::norm(small(cv::Rect(0, 380, 640, 76)), expected(cv::Rect(0, 380, 640, 76)), cv::NORM_INF), 0)
        << "the banner is drawn for 640x480";
    EXPECT_EQ(cv::norm(frame(solid({640, 480}, 9)), small, cv::NORM_INF), 0);

    // Going back gives the first render bit for bit, so it was kept and not scaled up from the
    // small one.
    EXPECT_EQ(cv::norm(frame(solid({1280, 720}, 9)), rendered, cv::NORM_INF), 0);
}

TEST_F(QuickBreakTest, EnableRule) {
    EXPECT_TRUE(brb.isEnabled(settings, share));
    // The switch and the group status must both be on; either one alone leaves the break off.
    settings.quickBreakStatus = 0;
    EXPECT_FALSE(brb.isEnabled(settings, share));
    settings.quickBreakStatus = 1;
    settings.quickBreak = false;
    EXPECT_FALSE(brb.isEnabled(settings, share));
}

} // namespace
