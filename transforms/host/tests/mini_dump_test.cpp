/*
 * Checks when the crash handler is installed and that a real abort leaves a report. TMPDIR points
 * to a folder of the test's own, so the report is written and looked up there.
 */
#include "lutransforms/transformer.h"
#include "mini_dump.h"
#include "support/log_capture.h"

#include "lumora/crashdump/crash_handler.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MiniDumpTest : public lutransforms_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        // The fast style forks without starting the program again, so the child inherits the
        // handler installed before the death test.
        GTEST_FLAG_SET(death_test_style, "fast");
        ::setenv("TMPDIR", temp.path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("TMPDIR"); }
    lumora::test::TempDir temp;
};

TEST_F(MiniDumpTest, OnlyWhenAskedAndAllowed) {
    // 13 is 8 + 4 + 1 but installing is not asked for; 9 is 8 + 1, so it is asked for while bit 4
    // is clear.
    for (const auto& [install, flags] : {std::pair{false, 13}, std::pair{true, 9}}) {
        SCOPED_TRACE(flags);
        tqlu::qlm::TransformSettings settings;
        settings.debugFlags = flags;
        tqlu::qlm::Transformer transformer;
        transformer.init(settings, install);
        EXPECT_EQ(lutransforms_test::CountContaining("InitMinDump"), 0);
    }
}

TEST_F(MiniDumpTest, InstalledOnceAndACrashWritesTheReport) {
    tqlu::qlm::MiniDump::InitMinDump();
    tqlu::qlm::MiniDump::InitMinDump();
    EXPECT_EQ(lutransforms_test::CountContaining("InitMinDump"), 1);
    EXPECT_TRUE(lumora::crashdump::isInstalled());

    // The abort happens in the forked child; this process lives on and reads the file the child
    // wrote.
    EXPECT_EXIT(std::abort(), testing::KilledBySignal(SIGABRT), "");
    std::ifstream in(lumora::crashdump::userTempFolder("lumora") / "luTransorms.dmp");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("signal: 6 (SIGABRT)"), std::string::npos) << report;
}

} // namespace
