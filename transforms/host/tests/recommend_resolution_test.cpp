/*
 * Checks the camera size that Transformer::getRecommendResolution returns for different machines.
 * The inputs reach the static call indirectly: system information and thresholds through the
 * configuration store, the mains state through a fake /sys tree. Each fixture has its own
 * ScratchStore, so a test starts with no stored values.
 */
#include "lutransforms/transformer.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"

#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lutransforms_test::ScratchStore;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSysInfo;

struct Machine {
    int cores;
    int mhz;
    int memoryMB;
    bool openCL;
};

class RecommendResolutionTest : public lutransforms_test::LoggedTest {
protected:
    // A failed ASSERT_TRUE ends only this helper; the calling test carries on with what the store
    // then holds.
    void machine(const Machine& m) {
        TransformSysInfo info;
        info.physicalCores = m.cores;
        info.CPUFrequencyMHz = m.mhz;
        info.totalMemoryMB = m.memoryMB;
        info.bUseOpenCL = m.openCL;
        ASSERT_TRUE(ScratchStore::config().writeSystemInfo(info));
    }
    // A mains adapter that is online or not; without one the machine counts as a desktop.
    void power(bool ac) {
        // Assigning without this reset would build the new tree first and destroy the old one
        // after it, undoing the new root.
        sysroot.reset(); // the old tree puts the previous root back when it goes
        sysroot = std::make_unique<lumora::sysinfo::testing::FakeSysroot>();
        sysroot->write("/sys/class/power_supply/AC/type", "Mains\n");
        sysroot->write("/sys/class/power_supply/AC/online", ac ? "1\n" : "0\n");
    }
    cv::Size recommend(int cameras) { return Transformer::getRecommendResolution(tqlu::qlm::BM_TYPE_DEFAULT, cameras); }

    ScratchStore store;
    std::unique_ptr<lumora::sysinfo::testing::FakeSysroot> sysroot;
};

TEST_F(RecommendResolutionTest, ExamplesOfTheScoreRule) {
    // With the default base of 4.5 the score is MHz * cores / 4.5. 8 cores at 2400 MHz give 4266,
    // above rrLevelHigh 4200. 4 cores at 4050 MHz give 3600, between rrLevelMiddle 3500 and 4200,
    // where the OpenCL flag decides between the two larger sizes. The 64-core row scores far
    // higher, yet with 4000 MB it gets the smallest size.
    const struct {
        Machine machine;
        bool ac;
        int cameras;
        cv::Size size;
    } cases[] = {
        {{8, 2400, 16000, false}, true, 1, {1920, 1080}}, {{8, 2400, 16000, false}, true, 2, {1280, 720}},
        {{8, 2400, 16000, false}, false, 1, {1280, 720}}, {{8, 2400, 16000, false}, false, 2, {640, 360}},
        {{4, 2000, 16000, false}, true, 1, {1280, 720}},  {{4, 2000, 16000, false}, false, 1, {640, 360}},
        {{4, 4050, 16000, true}, true, 1, {1920, 1080}},  {{4, 4050, 16000, false}, true, 1, {1280, 720}},
        {{64, 5000, 4000, false}, true, 1, {640, 360}},   {{2, 1000, 16000, false}, true, 1, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machine.cores << " cores " << c.machine.mhz << " MHz, ac " << c.ac
                                        << ", cameras " << c.cameras);
        machine(c.machine);
        power(c.ac);
        EXPECT_EQ(recommend(c.cameras), c.size);
    }
    power(true);
    machine({8, 2400, 16000, false});
    recommend(1);
    EXPECT_EQ(lutransforms_test::Messages(plog::info).back(),
              "recommend:(1920,1080) by cpu score:4266, cpu frequencyMHz:2400, cores:8, totalMB:16000, "
              "isPowerOk:1,UseOpenCL:0,cameras:1");
}

TEST_F(RecommendResolutionTest, MissingThresholdsAreStoredWithTheirDefaults) {
    machine({8, 2400, 16000, false});
    recommend(1);
    const std::string text = store.read();
    for (const char* line :
         {"rrBaseCores = 4.5\n", "rrLevelLow = 1200\n", "rrLevelMiddle = 3500\n", "rrLevelHigh = 4200\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST_F(RecommendResolutionTest, StoredBaseCoresTuneTheScore) {
    machine({8, 2400, 16000, false});
    power(true);
    // A base of 8 gives 2400 * 8 / 8 = 2400, which falls below rrLevelMiddle. Zero and negative
    // bases cannot scale a score, and must end in the same size as the default 4.5.
    const struct {
        float baseCores;
        cv::Size size;
    } cases[] = {{8, {1280, 720}}, {0, {1920, 1080}}, {-3, {1920, 1080}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseCores);
        ASSERT_TRUE(ScratchStore::config().setFloat("rrAuto", "rrBaseCores", c.baseCores));
        EXPECT_EQ(recommend(1), c.size);
    }
}

TEST_F(RecommendResolutionTest, WithoutStoredSystemInformationTheMiddleSize) {
    EXPECT_EQ(recommend(1), cv::Size(1280, 720));
    // Comparing the whole list also rules out a second error. SetUp empties the log after the
    // store member is built, so only records of this call count.
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"read system info failed"});
}

} // namespace
