#include "../support/fake_infer_engine.h"
#include "../support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <opencv2/core/ocl.hpp>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using algo_test::FakeInferEngine;
using algo_test::LogEntry;
using testing::ElementsAre;

constexpr const char* kTag = "InferEngineBase::SetOpenCL";

std::optional<std::string> DeviceSetting() {
    const char* value = std::getenv("OPENCV_OPENCL_DEVICE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The device selection is process-wide; each test puts back what it found.
class SetOpenCLTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        m_saved = DeviceSetting();
        m_savedUse = cv::ocl::useOpenCL();
    }
    void TearDown() override {
        if (m_saved)
            setenv("OPENCV_OPENCL_DEVICE", m_saved->c_str(), 1);
        else
            unsetenv("OPENCV_OPENCL_DEVICE");
        cv::ocl::setUseOpenCL(m_savedUse);
    }

    FakeInferEngine m_engine;
    _InferenceParam m_param;
    std::optional<std::string> m_saved;
    bool m_savedUse = false;
};

TEST_F(SetOpenCLTest, OffSwitchesOpenCVsOpenCLOff) {
    cv::ocl::setUseOpenCL(true);
    m_engine.SetOpenCL(m_param);
    EXPECT_FALSE(m_engine.UsesOpenCL());
    EXPECT_FALSE(cv::ocl::useOpenCL());
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, kTag, "UseOpenCL: false."}));
}

TEST_F(SetOpenCLTest, UnknownDeviceWarnsAndLeavesOpenCLOff) {
    m_param.useOpenCL = true;
    m_param.clDeviceID = 7;
    const auto before = DeviceSetting();
    ASSERT_TRUE(m_engine.Init(m_param)); // the engine still loads
    EXPECT_TRUE(m_engine.UsesOpenCL());
    EXPECT_FALSE(cv::ocl::useOpenCL());
    EXPECT_EQ(DeviceSetting(), before);
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, kTag, "UseOpenCL: true, OpenCL deviceID: 7"},
                                      LogEntry{plog::warning, kTag, "Error deviceID: 7"},
                                      LogEntry{plog::warning, kTag, "OpenCL will be not used."}));
}

TEST_F(SetOpenCLTest, CallersContextIsTakenAsItIs) {
    int handle = 0;
    m_param.useOpenCL = true;
    m_param.clDeviceID = 2;
    m_param.clContext = &handle;
    const auto before = DeviceSetting();
    m_engine.SetOpenCL(m_param);
    EXPECT_EQ(m_engine.OpenCLContext(), &handle);
    EXPECT_EQ(DeviceSetting(), before);
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, kTag, "UseOpenCL: true, OpenCL deviceID: 2"}));
}

// Whether a device matches depends on the machine (none may); either way the
// selection is made and every device found is listed.
TEST_F(SetOpenCLTest, KnownDeviceSelectsByVendor) {
    m_param.useOpenCL = true;
    m_param.clDeviceID = 2;
    m_engine.SetOpenCL(m_param);
    EXPECT_EQ(DeviceSetting(), "Intel:CPU");

    const cv::ocl::Context& context = cv::ocl::Context::getDefault(false);
    EXPECT_EQ(m_engine.OpenCLContext(), context.ptr());
    const auto logged = Logged();
    ASSERT_EQ(logged.size(), 1 + context.ndevices());
    EXPECT_EQ(logged[0], (LogEntry{plog::info, kTag, "UseOpenCL: true, OpenCL deviceID: 2"}));
    for (size_t i = 0; i < context.ndevices(); ++i)
        EXPECT_EQ(logged[1 + i],
                  (LogEntry{plog::warning, kTag,
                            "Device index " + std::to_string(i) + " name: " + context.device(i).name()}));

    // Image work goes on whether or not a device was found.
    ASSERT_TRUE(m_engine.PreProcess(cv::UMat(64, 64, CV_8UC3, cv::Scalar(1, 2, 3)), cv::Size(32, 32)));
}

// Writing the environment races with other threads' getenv: a second engine leaves
// the selection to what the process holds. Fresh process, so this is the first write.
TEST_F(SetOpenCLTest, OnlyTheFirstSelectionWritesTheEnvironment) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            m_param.useOpenCL = true;
            m_param.clDeviceID = 2;
            m_engine.SetOpenCL(m_param);
            const bool first = DeviceSetting() == "Intel:CPU";
            setenv("OPENCV_OPENCL_DEVICE", "set by the host", 1);
            FakeInferEngine second;
            m_param.clDeviceID = 4;
            second.SetOpenCL(m_param);
            m_engine.SetOpenCL(m_param);
            std::exit(first && DeviceSetting() == "set by the host" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The host chooses the device once, before any worker starts; an engine made later on
// a worker thread keeps that choice. Fresh process, so no earlier write counts.
TEST_F(SetOpenCLTest, ASelectionTheProcessHoldsIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 1);
            m_param.useOpenCL = true;
            m_param.clDeviceID = 2;
            m_engine.SetOpenCL(m_param);
            std::exit(DeviceSetting() == ":CPU:" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
