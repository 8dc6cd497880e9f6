#include "lumora/process/process.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Spawn, PassesArgumentsVerbatimWithoutShellOrInheritedDescriptors) {
    const lumora::test::TempDir temp;
    const auto out = temp / "arguments.txt";
    // A descriptor without close-on-exec, as a host program might leave one.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const auto pid =
        lumora::process::spawn(ECHO_PROGRAM, {out.string(), "passive", "a b", "$(x); *"}, {.newProcessGroup = true});
    ::close(leaked);
    ASSERT_TRUE(pid);
    EXPECT_EQ(lumora::process::waitForExit(*pid), 0);
    EXPECT_EQ(readAll(out), "passive\na b\n$(x); *\nfds:0\n");
}

TEST(Spawn, MissingProgramIsReported) {
    EXPECT_FALSE(lumora::process::spawn("/nonexistent/LumoraVideo", {"passive"}));
}

TEST(ModuleDirectory, IsTheFolderOfTheRunningProgram) {
    const auto folder = lumora::process::moduleDirectory(reinterpret_cast<const void*>(&readAll));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::filesystem::canonical("/proc/self/exe").parent_path());
    EXPECT_NE(folder->string().back(), '/');
}

} // namespace
