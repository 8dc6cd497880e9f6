// Its own program: the library's log file is made once per process. This one starts
// with neither a logger nor a store folder.
#include "lutransforms/transformer.h"
#include "lutransforms/support/transform_log.h"

#include "lumora/sysinfo/session.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

// A program started from a folder that is not its own (read-only, or another user's)
// must not write its log there.
TEST(LogFolderTest, WithoutAStoreFolderTheFileGoesToTheProgramsLogFolder) {
    lumora::test::TempDir home;
    fs::create_directories(home / "cwd");
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    const fs::path before = fs::current_path();
    fs::current_path(home / "cwd");

    TransformSettings settings; // the debug bit 0x8 is set by default
    Transformer transformer;
    transformer.init(settings, false);
    ASSERT_TRUE(tqlu::qlm::hasLibraryLogger());
    LT_LOGI << "first record";
    fs::current_path(before);

    const fs::path folder = home / "data" / "TQ" / "LumoraVideo" / "logs" / lumora::sysinfo::userName();
    EXPECT_TRUE(fs::exists(folder / "luTranforms.log"));
    EXPECT_TRUE(fs::is_empty(home / "cwd")) << "nothing in the current directory";
    for (const fs::path& level : {folder.parent_path().parent_path(), folder.parent_path(), folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(level.c_str(), &info), 0) << level;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
    }
}

} // namespace
