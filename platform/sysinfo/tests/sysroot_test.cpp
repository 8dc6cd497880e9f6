/*
 * Checks that the system root can be moved and reset, and that folder lookups follow it. The root
 * is shared by the process, so each test leaves it at the default.
 */
#include "lumora/sysinfo/folders.h"
#include "lumora/sysinfo/sysroot.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;

TEST(SysRoot, SetterMovesTheRootAndEmptyReturnsToTheDefault) {
    const auto before = sysRoot();
    const auto generation = sysRootGeneration();
    setSysRoot("/tmp/some/where/");
    // The trailing slash is removed, so joined paths have a single separator.
    EXPECT_EQ(sysRoot(), "/tmp/some/where");
    EXPECT_EQ(systemPath("/proc/cpuinfo"), "/tmp/some/where/proc/cpuinfo");
    // The generation grows when the root is set, which makes a change of root detectable.
    EXPECT_GT(sysRootGeneration(), generation);
    setSysRoot({});
    EXPECT_EQ(sysRoot(), before);
}

TEST(SysRoot, FoldersLieBelowTheRootAndExistOrAreAbsent) {
    fixture::FakeSysroot tree;
    EXPECT_EQ(fontsFolder(), std::nullopt);
    EXPECT_EQ(programFilesFolder(), std::nullopt);
    tree.makeFolder("/usr/share/fonts");
    tree.makeFolder("/opt");
    EXPECT_EQ(fontsFolder(), tree.root() / "usr/share/fonts");
    EXPECT_EQ(programFilesFolder(), tree.root() / "opt");
    EXPECT_EQ(systemFolder(), tree.root());
}
