// Its own program: OpenCV reads its device selection from the environment once per
// process, and the host sets it once per process. ctest runs each case on its own.
#include "lutransforms/transformer.h"
#include "opencl_selection.h"
#include "support/log_capture.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <opencv2/core/ocl.hpp>

#include <cstdlib>
#include <set>
#include <string>

extern char** environ;

namespace {

using tqlu::qlm::OpenCLPlatform;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

std::set<std::string> environment() {
    std::set<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.insert(*entry);
    return entries;
}

TEST(OpenCLSelectionTest, ChoosesADeviceTheMachineHas) {
    const OpenCLPlatform pocl{"Portable Computing Language", true, false};
    const OpenCLPlatform intelGpu{"Intel(R) OpenCL HD Graphics", false, true};
    const OpenCLPlatform intelCpu{"Intel(R) OpenCL", true, false};
    const OpenCLPlatform nvidia{"NVIDIA CUDA", false, true};
    const OpenCLPlatform amd{"AMD Accelerated Parallel Processing", true, true};
    const struct {
        int device;
        std::vector<OpenCLPlatform> platforms;
        std::string selection;
    } cases[] = {
        {2, {pocl}, ":CPU:"},               // the CPU device of another platform
        {2, {pocl, intelCpu}, "Intel:CPU"}, // the vendor's own comes first
        {1, {pocl, intelGpu}, "Intel:GPU"},
        {1, {pocl, nvidia}, ":GPU:"},
        {1, {pocl}, ""}, // no GPU at all
        {0, {nvidia}, "NVIDIA:GPU"},
        {3, {amd}, "AMD:CPU"},
        {4, {amd, intelGpu}, "AMD:GPU"},
        {2, {}, ""},          // no OpenCL
        {7, {pocl, amd}, ""}, // no such choice
        {-1, {pocl}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tqlu::qlm::openCLDeviceSelection(c.device, c.platforms), c.selection)
            << c.device << " over " << c.platforms.size() << " platforms";
}

class OpenCLEnvironmentTest : public lutransforms_test::LoggedTest {
protected:
    void initGlobal() { Transformer::initGlobal(L"/nonexistent-app", store.path().wstring(), 4, nullptr); }

    lumora::test::TempDir store;
};

// The device is selected once, by the first global initialisation. Changing the
// environment while other threads read it is not safe: neither a stream start nor a
// cache generation does it afterwards.
TEST_F(OpenCLEnvironmentTest, OnlyTheGlobalInitialisationSelectsTheDevice) {
    ::unsetenv("OPENCV_OPENCL_DEVICE");
    initGlobal();
    const char* value = std::getenv("OPENCV_OPENCL_DEVICE");
    const std::string selection = tqlu::qlm::selectedOpenCLDevice();
    EXPECT_EQ(value ? std::string(value) : std::string(), selection);
    EXPECT_EQ(lutransforms_test::CountContaining("OpenCL device "), 1);

    const std::set<std::string> before = environment();
    for (int device : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(device);
        TransformSettings settings;
        settings.sysInfo.iCLDeviceID = device;
        Transformer transformer;
        transformer.init(settings, false);
        tqlu::qlm::_FrameShareData share;
        transformer.onStartStreaming(settings, share);
        transformer.onEndStreaming();
        Transformer::setOpenCLDevice(settings);
        Transformer::KeystonePreGenerateCache(settings, false, true);
        EXPECT_EQ(environment(), before);
    }
    initGlobal();
    EXPECT_EQ(environment(), before) << "only the first initialisation selects";
    if (selection.empty())
        GTEST_SKIP() << "no OpenCL device on this machine";

    // The machine's own choice (device 2 on a machine without a GPU) finds its device.
    TransformSettings settings;
    Transformer::UpdateSettingsBySysInfo(settings);
    settings.sysInfo.bUseOpenCL = true;
    Transformer::setOpenCLDevice(settings);
    EXPECT_NE(settings.openCLContext, nullptr);
    EXPECT_EQ(lutransforms_test::CountContaining("device type:" + selection), 1);
}

} // namespace
