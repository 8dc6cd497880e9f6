/*
 * Crashes child processes on purpose and inspects from the parent how they died and what report
 * they left. EXPECT_EXIT runs crashWith in the child, which installs the handler and then triggers
 * the fault; the parent reads the file through report(). Other tests prepare folders or links that
 * must be refused.
 */
#include "lumora/crashdump/crash_handler.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CrashHandlerTest : public testing::Test {
protected:
    // The fast style forks the child from the running test, so it writes below the same root that
    // the parent reads afterwards.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }

    std::string report() const {
        std::ifstream in(root / "dumps" / "app.dmp");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    lumora::test::TempDir temp;
    // Declared after `temp`, since members are initialised in order and this refers into it.
    const fs::path& root = temp.path();
};

// The exit codes 3 (install failed) and 4 (the fault came back) are no deaths by signal, so either
// one fails the expectation.
[[noreturn]] void crashWith(const fs::path& folder, void (*fault)()) {
    if (!lumora::crashdump::install(folder, "app.dmp"))
        std::_Exit(3);
    fault();
    std::_Exit(4);
}

// The undefined-behaviour checker would stop the write before it faults; the
// handler under test must see the real signal.
__attribute__((no_sanitize("undefined"))) void nullWrite() {
    // Both volatiles matter: the compiler can neither assume that the pointer is null nor drop the
    // store.
    volatile int* volatile target = nullptr;
    *target = 1;
}

// Being volatile, the limit hides from the compiler that the recursion has no practical end; 2^30
// frames of at least 4 KiB would need 4 TiB of stack.
volatile int recursionLimit = 1 << 30;

int recurse(int depth) {
    volatile char pad[4096];
    pad[0] = static_cast<char>(depth);
    if (depth > recursionLimit)
        return pad[0];
    // The addition after the call keeps this from being a tail call, which could be turned into a
    // loop that uses no stack.
    return recurse(depth + 1) + pad[0];
}

void overflowStack() {
    recurse(0);
}

void throwOnThread() {
    // An exception that leaves a thread's function calls std::terminate, which aborts by default,
    // hence SIGABRT.
    std::thread([] { throw std::runtime_error("worker failed"); }).join();
}

struct CrashCase {
    const char* name;
    void (*fault)();
    int signal;
    const char* signalText;
};

TEST_F(CrashHandlerTest, CrashingChildWritesReportAndDiesOfItsSignal) {
    const CrashCase cases[] = {
        {"null write", &nullWrite, SIGSEGV, "signal: 11 (SIGSEGV)"},
        {"stack overflow", &overflowStack, SIGSEGV, "signal: 11 (SIGSEGV)"},
        {"exception leaving a thread", &throwOnThread, SIGABRT, "signal: 6 (SIGABRT)"},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's report, which could otherwise satisfy the checks for this
        // one.
        fs::remove_all(root / "dumps");
        EXPECT_EXIT(crashWith(root / "dumps", c.fault), testing::KilledBySignal(c.signal), "");
        const std::string text = report();
        EXPECT_NE(text.find(c.signalText), std::string::npos) << text;
        EXPECT_NE(text.find("address: 0x"), std::string::npos);
        EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
        EXPECT_NE(text.find("maps:\n"), std::string::npos);
        EXPECT_NE(text.find("[stack]"), std::string::npos) << "the memory map is copied whole";
        struct stat info {};
        ASSERT_EQ(::stat((root / "dumps").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat((root / "dumps" / "app.dmp").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0077, 0u);
    }
}

TEST_F(CrashHandlerTest, ReportOfTheFaultAddress) {
    EXPECT_EXIT(crashWith(root / "dumps", &nullWrite), testing::KilledBySignal(SIGSEGV), "");
    // The newline in the pattern ensures that the address is exactly 0 and not a longer number
    // starting with 0.
    EXPECT_NE(report().find("address: 0x0\n"), std::string::npos) << report();
}

TEST_F(CrashHandlerTest, FolderReachedThroughALinkIsRefused) {
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "dumps");
    EXPECT_FALSE(lumora::crashdump::ensurePrivateFolder(root / "dumps"));
    EXPECT_FALSE(lumora::crashdump::install(root / "dumps", "app.dmp"));
}

TEST_F(CrashHandlerTest, FolderOthersMayWriteIsRefused) {
    // The mode is set by a separate chmod because the umask may clear write bits at creation.
    fs::create_directories(root / "dumps");
    ::chmod((root / "dumps").c_str(), 0777);
    EXPECT_FALSE(lumora::crashdump::ensurePrivateFolder(root / "dumps"));
}

TEST_F(CrashHandlerTest, ReportLinkPlantedInTheFolderIsNotFollowed) {
    fs::create_directories(root / "dumps");
    ::chmod((root / "dumps").c_str(), 0700);
    std::ofstream(root / "victim") << "keep";
    fs::create_symlink(root / "victim", root / "dumps" / "app.dmp");
    // The report cannot be opened through the link, yet the child must still die of its signal.
    EXPECT_EXIT(crashWith(root / "dumps", &nullWrite), testing::KilledBySignal(SIGSEGV), "");
    std::ifstream in(root / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
}

TEST(CrashFolderTest, UserTempFolderIsNamedByUser) {
    const fs::path folder = lumora::crashdump::userTempFolder("lumora");
    EXPECT_EQ(folder.filename().string(), "lumora-" + std::to_string(::geteuid()));
}

} // namespace
