// The shared temporary folder: private, distinct per object, gone afterwards.
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using lumora::test::ReadText;
using lumora::test::TempDir;
using lumora::test::WriteText;

TEST(TempDirTest, IsAPrivateFolderOfItsOwnRemovedWithItsContent) {
    // Declared outside the block, so the path is still known once both destructors have run.
    fs::path kept;
    {
        // Both objects live at the same time, so their paths have to differ.
        TempDir first;
        TempDir second;
        EXPECT_NE(first.path(), second.path());
        struct stat info {};
        // lstat does not follow links, so a symbolic link to a folder would fail the check below.
        ASSERT_EQ(::lstat(first.path().c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        first.write("a/b/c.txt", "content");
        kept = first.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDirTest, WritesAndReadsBytesExactly) {
    TempDir dir;
    // The explicit length 9 keeps the zero byte: 3 + 1 + 3 + 2 bytes.
    const std::string bytes("one\0two\r\n", 9);
    dir.write("nested/file.bin", bytes);
    EXPECT_EQ(dir.read("nested/file.bin"), bytes);
    EXPECT_EQ(ReadText(dir / "nested/file.bin"), bytes);
    EXPECT_EQ(dir.file("x"), (dir.path() / "x").string());
    // A missing file reads as empty text, not as an error.
    EXPECT_EQ(ReadText(dir / "missing"), "");
    EXPECT_THROW(WriteText(dir / "no/such/folder/file", "x"), std::runtime_error);
}

} // namespace
