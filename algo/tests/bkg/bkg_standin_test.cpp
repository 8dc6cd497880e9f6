// Both networks and the whole module on their stand-in models through ONNX Runtime:
// the archives laid out under an application folder as shipped, the presets written
// and chosen by the module itself. The matting stand-in answers alpha = brightness
// and advances each state by 1; the segmenter scores each 32 x 32 cell of its
// 160 x 160 input by its brightness, and its one prototype is the brightness.
#include "bkg_standin_support.h"

#include "bkg/bkg_blend.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

using ::testing::HasSubstr;

TEST_F(BkgStandinTest, MattingStateAfterEachFrameFollowsTheNetworksRule) {
    Rvm rvm{_LogParam{}};
    ASSERT_TRUE(rvm.Init(m_preset));
    for (const cv::Mat& state : rvm.RecurrentState())
        EXPECT_EQ(cv::countNonZero(state.reshape(1, 1)), 0) << "the first frame runs on zero states";

    const cv::Mat frame(cv::Size(320, 180), CV_8UC3, cv::Scalar(51, 51, 51));
    const _ReplaceParam param;
    for (int k = 1; k <= 3; ++k) {
        SegMask mask;
        ASSERT_TRUE(rvm.RvmProcess(frame, param, mask)) << "frame " << k;
        for (const cv::Mat& state : rvm.RecurrentState()) {
            double low = 0;
            double high = 0;
            cv::minMaxIdx(state.reshape(1, 1), &low, &high);
            EXPECT_EQ(low, k);
            EXPECT_EQ(high, k);
        }
        ASSERT_EQ(mask.mask.size(), frame.size());
        EXPECT_NEAR(mask.mask.at<float>(90, 160), 0.2f, 1e-5);
        EXPECT_EQ(mask.roi, cv::Rect(0, 0, 320, 180));
    }
}

TEST_F(BkgStandinTest, MattingMaskFollowsTheBrightnessAndErodesForPictures) {
    Rvm rvm{_LogParam{}};
    ASSERT_TRUE(rvm.Init(m_preset));
    cv::Mat frame = cv::Mat::zeros(cv::Size(240, 135), CV_8UC3);
    frame(cv::Rect(60, 30, 120, 60)).setTo(cv::Scalar::all(255));
    _ReplaceParam param;
    SegMask blurMask;
    ASSERT_TRUE(rvm.RvmProcess(frame, param, blurMask));
    param.mode = 3;
    SegMask pictureMask;
    ASSERT_TRUE(rvm.RvmProcess(frame, param, pictureMask));

    EXPECT_FLOAT_EQ(blurMask.mask.at<float>(30, 60), 1.0f);
    EXPECT_FLOAT_EQ(pictureMask.mask.at<float>(30, 60), 0.0f) << "the edge pixel is eroded";
    EXPECT_FLOAT_EQ(pictureMask.mask.at<float>(31, 61), 1.0f);
    EXPECT_FLOAT_EQ(blurMask.mask.at<float>(10, 10), 0.0f);
}

// A white 128 x 128 square at (64, 64) of a 320 x 320 frame covers cells (1..2,
// 1..2) of the 160 x 160 input: four boxes of 64 x 64 frame pixels.
TEST_F(BkgStandinTest, SegmenterFindsTheBrightCellsAndMasksTheSquare) {
    TQYXSeg seg{_LogParam{}};
    ASSERT_TRUE(seg.Init(m_preset, 0.4f));
    cv::Mat frame = cv::Mat::zeros(cv::Size(320, 320), CV_8UC3);
    frame(cv::Rect(64, 64, 128, 128)).setTo(cv::Scalar::all(255));
    SegMask mask;
    ASSERT_TRUE(seg.TQYXSegProcess(frame, _ReplaceParam{}, mask));

    EXPECT_EQ(mask.roi, cv::Rect(64, 64, 128, 128));
    ASSERT_EQ(mask.mask.size(), frame.size());
    EXPECT_FLOAT_EQ(mask.mask.at<float>(128, 128), 1.0f);
    cv::Mat outside = mask.mask.clone();
    outside(mask.roi).setTo(0.0f);
    EXPECT_EQ(cv::countNonZero(outside), 0);
}

TEST_F(BkgStandinTest, ModuleKeepsThePersonInFrontOfAGreyBackground) {
    for (const int algoType : {1, 0}) {
        SCOPED_TRACE("algoType " + std::to_string(algoType));
        if (algoType == 0)
            algo_test::EditText(m_preset, "algoType = 1", "algoType = 0");
        TQBkgSeg module{_LogParam{}};
        ASSERT_TRUE(module.Init(fs::path()));
        cv::Mat frame(cv::Size(320, 320), CV_8UC3, cv::Scalar(0, 0, 0));
        frame(cv::Rect(64, 64, 128, 128)).setTo(cv::Scalar(255, 255, 255));
        frame(cv::Rect(0, 250, 320, 70)).setTo(cv::Scalar(0, 0, 40)); // dark red: no person
        _ReplaceParam param;
        param.mode = 2;
        cv::Mat out;
        ASSERT_TRUE(module.Process(frame, param, out));
        EXPECT_EQ(out.at<cv::Vec3b>(128, 128), cv::Vec3b(255, 255, 255));
        // Grey of (0, 0, 40) is 12. The segmenter finds no person there; the matting
        // network's alpha is the brightness 40 / 3 / 255, blended at level 0.1.
        const int grey = 12;
        const int weight = kAlphaWeights[0];
        const auto blend = [&](int value) {
            return static_cast<uint8_t>(ProductTable(255 - weight, grey) + ProductTable(weight, value));
        };
        const cv::Vec3b expected = algoType == 1 ? cv::Vec3b::all(grey) : cv::Vec3b(blend(0), blend(0), blend(40));
        EXPECT_EQ(out.at<cv::Vec3b>(300, 100), expected);
    }
}

} // namespace
} // namespace bkg_test
