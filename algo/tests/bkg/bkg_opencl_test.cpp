// The compositor's OpenCL form against its CPU form on the same frames and masks.
// With a mask of only 0 and 1 the two blends agree; the resizes and filters of the
// device may round differently by one grey level.
#include "bkg_standin_support.h"

#include "bkg/bkg_no_seg.h"
#include "bkg/bkg_replace.h"

#include <opencv2/core/ocl.hpp>
#include <opencv2/imgcodecs.hpp>

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

const cv::Size kFrameSize(320, 180);

class BkgOpenClTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        if (!cv::ocl::haveOpenCL())
            GTEST_SKIP() << "no OpenCL device";
        cv::ocl::setUseOpenCL(true);
        const fs::path picture = m_temp.path() / "back.png";
        cv::imwrite(picture.string(), NoiseFrame(cv::Size(400, 300), 11));
        m_picture = picture.string();
    }

    SegMask Mask(bool onDevice) const {
        SegMask mask;
        mask.mask = BoxMask(kFrameSize, cv::Rect(100, 30, 90, 150));
        mask.roi = cv::Rect(0, 0, kFrameSize.width, kFrameSize.height);
        if (onDevice)
            mask.mask.copyTo(mask.maskGpu);
        return mask;
    }

    cv::Mat OnCpu(bool useOpenCL, const _ReplaceParam& param) {
        BkgReplace replacer(useOpenCL);
        SegMask mask = Mask(useOpenCL);
        InferImage out;
        replacer.BackgroundReplacement(InferImage(m_frame), mask, param, out);
        return std::get<cv::Mat>(out);
    }

    cv::Mat OnDevice(bool useOpenCL, bool fillDeviceMask, const _ReplaceParam& param) {
        BkgReplace replacer(useOpenCL);
        SegMask mask = Mask(fillDeviceMask);
        InferImage out;
        replacer.BackgroundReplacement(InferImage(m_frame.getUMat(cv::ACCESS_READ)), mask, param, out);
        return std::get<cv::UMat>(out).getMat(cv::ACCESS_READ).clone();
    }

    _ReplaceParam Mode(int mode) const {
        _ReplaceParam param;
        param.mode = mode;
        param.imagePath = m_picture;
        return param;
    }

    cv::Mat m_frame = NoiseFrame(kFrameSize);
    algo_test::TempDir m_temp;
    std::string m_picture;
};

TEST_F(BkgOpenClTest, DeviceFormMatchesTheCpuFormWithinOneLevel) {
    for (const int mode : {1, 2, 3}) {
        for (const bool useOpenCL : {false, true}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (useOpenCL ? " with" : " without") + " device mask");
            const cv::Mat cpu = OnCpu(useOpenCL, Mode(mode));
            const cv::Mat device = OnDevice(useOpenCL, useOpenCL, Mode(mode));
            ASSERT_EQ(device.size(), kFrameSize);
            ASSERT_EQ(device.type(), CV_8UC3);
            EXPECT_LE(cv::norm(cpu, device, cv::NORM_INF), 1.0);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BkgOpenClTest, AnEmptyDeviceMaskIsUploadedForGreyAndPicture) {
    for (const int mode : {2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        EXPECT_EQ(cv::norm(OnDevice(true, false, Mode(mode)), OnDevice(true, true, Mode(mode)), cv::NORM_INF), 0.0);
    }
}

TEST_F(BkgOpenClTest, WholeFrameEffectMatchesOnTheDevice) {
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        NoSegPicture cpuPicture;
        NoSegPicture devicePicture;
        cv::Mat cpu;
        cv::UMat device;
        ASSERT_TRUE(BaseProcessWithNoSeg(m_frame, Mode(mode), cpuPicture, cpu));
        ASSERT_TRUE(BaseProcessWithNoSeg(m_frame.getUMat(cv::ACCESS_READ), Mode(mode), devicePicture, device));
        EXPECT_LE(cv::norm(cpu, device.getMat(cv::ACCESS_READ), cv::NORM_INF), 1.0);
    }
}

} // namespace
} // namespace bkg_test

namespace bkg_test {
namespace {

// The whole module with OpenCL on in its configuration: a cv::UMat frame goes
// through the network and the compositor on the device and matches the cv::Mat run.
class BkgOpenClStandinTest : public BkgStandinTest {
protected:
    void SetUp() override {
        BkgStandinTest::SetUp();
        if (IsSkipped())
            return;
        if (!cv::ocl::haveOpenCL())
            GTEST_SKIP() << "no OpenCL device";
        cv::ocl::setUseOpenCL(true);
        // The device is chosen before the engines ask for the preset's vendor, which
        // this machine does not have: OpenCV keeps the context it made first.
        cv::ocl::Context::getDefault(true);
        algo_test::EditText(m_preset, "useOpenCL = 0", "useOpenCL = 1");
    }
};

TEST_F(BkgOpenClStandinTest, DeviceFramesMatchHostFramesForBothNetworks) {
    for (const int algoType : {1, 0}) {
        SCOPED_TRACE("algoType " + std::to_string(algoType));
        if (algoType == 0)
            algo_test::EditText(m_preset, "algoType = 1", "algoType = 0");
        TQBkgSeg host{_LogParam{}};
        TQBkgSeg device{_LogParam{}};
        ASSERT_TRUE(host.Init(m_preset));
        ASSERT_TRUE(device.Init(m_preset));
        ASSERT_TRUE(cv::ocl::useOpenCL());
        cv::Mat frame(cv::Size(320, 320), CV_8UC3, cv::Scalar(0, 0, 0));
        frame(cv::Rect(64, 64, 128, 128)).setTo(cv::Scalar(255, 255, 255));
        _ReplaceParam param;
        param.mode = 2;
        cv::Mat hostOut;
        cv::UMat deviceOut;
        ASSERT_TRUE(host.Process(frame, param, hostOut));
        ASSERT_TRUE(device.Process(frame.getUMat(cv::ACCESS_READ), param, deviceOut));
        EXPECT_LE(cv::norm(hostOut, deviceOut.getMat(cv::ACCESS_READ), cv::NORM_INF), 1.0);
    }
}

} // namespace
} // namespace bkg_test
