/*
 * Exercises the file functions on real files in a scratch directory that each test gets anew
 * through its fixture. The tests pin down which failures come back as a return value and which are
 * thrown as fs::filesystem_error, with the operation, error code and paths it must carry. They
 * also check that a failed call leaves existing files, output vectors and buffers alone. File
 * names are given in UTF-8 and in the legacy code page, and both spellings have to reach the same
 * file, whose name on disk is UTF-8.
 */
#include "rinvo/file_utils.h"

#include "lumora/testing/temp_dir.h"
#include "rinvo/path_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace Rinvo {
namespace {

namespace fs = std::filesystem;
using ScratchDir = lumora::test::TempDir;

// 0xE9 announces two continuation bytes that do not follow, so the name fails the UTF-8 test and
// is decoded as legacy text. The tests count on a code page where 0xE9 is "é", as in Latin-1 and
// WINDOWS-1252.
const std::string kLegacyCafe = "caf\xE9"; // "é" in the legacy code page, not UTF-8
const std::string kUtf8Cafe = "caf\xC3\xA9";

// Runs op and returns the file-system error it throws (fails the test when it throws none).
template <typename Op> fs::filesystem_error thrownBy(Op op) {
    try {
        op();
    } catch (const fs::filesystem_error& e) {
        return e;
    }
    ADD_FAILURE() << "no std::filesystem::filesystem_error";
    // A placeholder with a zero error code: the test has already failed, and the caller's further
    // checks can still run on it. Exceptions of other types are not caught here and reach the test
    // framework.
    return fs::filesystem_error("none", std::error_code());
}

// The colon keeps one operation from passing for another: "remove:" is not found in a text that
// says "remove_all:".
bool mentions(const fs::filesystem_error& e, const std::string& operation) {
    return std::string(e.what()).find(operation + ":") != std::string::npos;
}

// Directory iteration has no specified order, so listings are sorted before they are compared.
template <typename T> std::vector<T> sorted(std::vector<T> items) {
    std::sort(items.begin(), items.end());
    return items;
}

class FileOpsTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

// The result says that the directory is there, not that it was created: the repeated call gives
// true as well, where std::filesystem::create_directories would give false. The wide overload and
// the legacy name must both end up under the UTF-8 name.
TEST_F(FileOpsTest, CreateDirectoriesMakesMissingParents) {
    EXPECT_TRUE(createDirectories(dir.file("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
    EXPECT_TRUE(createDirectories(dir.file("a/b/c"))); // already there
    EXPECT_TRUE(createDirectories(toNativePath(dir.file("w/" + kUtf8Cafe))));
    EXPECT_TRUE(fs::is_directory(dir.file("w/" + kUtf8Cafe)));
    EXPECT_TRUE(createDirectories(dir.file("n/" + kLegacyCafe)));
    EXPECT_TRUE(fs::is_directory(dir.file("n/" + kUtf8Cafe)));
}

// The file stands once as the last component and once in the middle of the path. Both cases give
// not_a_directory, and path1 is the path asked for, not the component in the way.
TEST_F(FileOpsTest, CreateDirectoriesWhereAFileStandsThrows) {
    dir.write("file", "x");
    for (const std::string relative : {"file", "file/sub"}) {
        const auto narrow = thrownBy([&] { createDirectories(dir.file(relative)); });
        EXPECT_TRUE(mentions(narrow, "create_directories")) << narrow.what();
        EXPECT_EQ(narrow.code(), std::errc::not_a_directory);
        EXPECT_EQ(narrow.path1(), dir.path() / relative);
        const auto wide = thrownBy([&] { createDirectories(toNativePath(dir.file(relative))); });
        EXPECT_TRUE(mentions(wide, "create_directories")) << wide.what();
    }
    EXPECT_TRUE(fs::is_regular_file(dir.file("file")));
}

// The third argument means "fail if the destination exists", so true does no harm to a fresh name
// and false overwrites.
TEST_F(FileOpsTest, CopyFileCopiesAndOverwritesWithoutTheFlag) {
    dir.write("src", "new content");
    EXPECT_TRUE(copyFile(dir.file("src"), dir.file("fresh"), true));
    EXPECT_EQ(dir.read("fresh"), "new content");

    // Longer than the new content, so that a copy which failed to truncate would leave a visible
    // tail.
    dir.write("old", "old content that is longer");
    EXPECT_TRUE(copyFile(dir.file("src"), dir.file("old"), false));
    EXPECT_EQ(dir.read("old"), "new content");
    EXPECT_EQ(dir.read("src"), "new content");
}

TEST_F(FileOpsTest, CopyFileKeepingAnExistingFileFailsAndChangesNothing) {
    dir.write("src", "source");
    dir.write("dst", "destination");
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("dst"), true));
    EXPECT_EQ(dir.read("src"), "source");
    EXPECT_EQ(dir.read("dst"), "destination");
}

// Unlike createDirectories or renameFile, copyFile reports errors through its result alone. An
// exception from one of these calls would fail the test.
TEST_F(FileOpsTest, CopyFileFailuresGiveFalseWithoutThrowing) {
    dir.write("src", "source");
    fs::create_directory(dir.file("a_dir"));
    // A link to itself makes even the status query fail, which is a different case from a missing
    // source.
    fs::create_symlink(dir.file("loop"), dir.file("loop"));
    EXPECT_FALSE(copyFile("", dir.file("dst"), false));
    EXPECT_FALSE(copyFile(dir.file("src"), "", false));
    EXPECT_FALSE(copyFile(dir.file("missing"), dir.file("dst"), false));
    EXPECT_FALSE(copyFile(dir.file("a_dir"), dir.file("dst"), false));
    EXPECT_FALSE(copyFile(dir.file("loop"), dir.file("dst"), false));
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("a_dir"), false));
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("no_such_dir/dst"), false));
    EXPECT_TRUE(fs::is_directory(dir.file("a_dir")));
    // None of the failed copies may leave a destination behind.
    EXPECT_FALSE(fs::exists(dir.file("dst")));
}

// Removing the "existing destination" first would delete the only copy.
TEST_F(FileOpsTest, CopyFileOntoItselfKeepsTheFile) {
    dir.write("only", "precious");
    EXPECT_FALSE(copyFile(dir.file("only"), dir.file("only"), false));
    // Another spelling of the same path, and below a second name for the same inode: comparing
    // path strings would miss both, so the check has to be on file identity.
    EXPECT_FALSE(copyFile(dir.file("only"), dir.file("./only"), false));
    fs::create_hard_link(dir.file("only"), dir.file("hard_link"));
    EXPECT_FALSE(copyFile(dir.file("only"), dir.file("hard_link"), false));
    EXPECT_FALSE(moveFile(dir.file("only"), dir.file("only")));
    EXPECT_EQ(dir.read("only"), "precious");
}

// The file is created under its UTF-8 name and copied by its legacy name; the copy has to appear
// under a UTF-8 name too.
TEST_F(FileOpsTest, CopyFileTakesLegacyNames) {
    dir.write(kUtf8Cafe, "x");
    EXPECT_TRUE(copyFile(dir.file(kLegacyCafe), dir.file(kLegacyCafe + ".bak"), false));
    EXPECT_EQ(dir.read(kUtf8Cafe + ".bak"), "x");
}

// An existing destination is replaced. When the move cannot be done, the source must still hold
// its content.
TEST_F(FileOpsTest, MoveFileMovesOrLeavesTheSource) {
    dir.write("src", "payload");
    dir.write("dst", "replaced");
    EXPECT_TRUE(moveFile(dir.file("src"), dir.file("dst")));
    EXPECT_EQ(dir.read("dst"), "payload");
    EXPECT_FALSE(fs::exists(dir.file("src")));

    dir.write("stays", "payload");
    EXPECT_FALSE(moveFile(dir.file("stays"), dir.file("no_such_dir/dst")));
    EXPECT_EQ(dir.read("stays"), "payload");
}

TEST_F(FileOpsTest, RenameFileRenamesOrThrows) {
    dir.write("old", "x");
    renameFile(dir.file("old"), dir.file("new"));
    EXPECT_FALSE(fs::exists(dir.file("old")));
    EXPECT_EQ(dir.read("new"), "x");

    // The source is gone after the first rename. The error has to carry both paths, source first.
    const auto e = thrownBy([&] { renameFile(dir.file("old"), dir.file("other")); });
    EXPECT_TRUE(mentions(e, "rename")) << e.what();
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(e.path1(), dir.path() / "old");
    EXPECT_EQ(e.path2(), dir.path() / "other");
}

TEST_F(FileOpsTest, RemoveFileRemovesOneFileOrEmptyDirectory) {
    dir.write("file", "x");
    fs::create_directory(dir.file("empty"));
    removeFile(dir.file("file"));
    removeFile(dir.file("empty"));
    // A missing file counts as removed already and is no error.
    EXPECT_NO_THROW(removeFile(dir.file("missing")));
    EXPECT_FALSE(fs::exists(dir.file("file")));
    EXPECT_FALSE(fs::exists(dir.file("empty")));
}

// A directory with content is refused and kept; removing whole trees is left to removeAll.
TEST_F(FileOpsTest, RemoveFileFailuresThrow) {
    dir.write("full/file", "x");
    const auto notEmpty = thrownBy([&] { removeFile(dir.file("full")); });
    EXPECT_TRUE(mentions(notEmpty, "remove")) << notEmpty.what();
    EXPECT_EQ(notEmpty.code(), std::errc::directory_not_empty);
    EXPECT_EQ(notEmpty.path1(), dir.path() / "full");
    EXPECT_TRUE(fs::exists(dir.file("full/file")));

    // A 300-byte name exceeds the 255-byte limit of the usual Linux file systems, which gives an
    // error other than "not found" without needing special permissions.
    const auto tooLong = thrownBy([&] { removeFile(dir.file(std::string(300, 'n'))); });
    EXPECT_TRUE(mentions(tooLong, "remove")) << tooLong.what();
}

// True also for a path that does not exist, so the result does not tell whether something was
// removed.
TEST_F(FileOpsTest, RemoveAllRemovesTreesOrThrows) {
    dir.write("tree/a/b/file", "x");
    dir.write("tree/top", "x");
    EXPECT_TRUE(removeAll(dir.file("tree")));
    EXPECT_FALSE(fs::exists(dir.file("tree")));
    EXPECT_TRUE(removeAll(dir.file("missing")));

    const auto e = thrownBy([&] { removeAll(dir.file(std::string(300, 'n'))); });
    EXPECT_TRUE(mentions(e, "remove_all")) << e.what();
    EXPECT_EQ(e.code(), std::errc::filename_too_long);
}

// Provides a tree with the awkward cases: an extension in upper case, ".txt" in the middle of a
// name, a directory named like a text file and a link to nothing. Tests that add entries to src
// must keep the exact listings below in mind.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("src/top.txt", "top");
        dir.write("src/a/one.TXT", "one");
        dir.write("src/a/b/two.txt", "two");
        dir.write("src/a/b/notes.txt.bak", "bak");
        fs::create_directory(dir.file("src/empty.txt")); // a directory whose name matches
        fs::create_symlink(dir.file("nowhere"), dir.file("src/dangling.txt"));
        fs::create_directory(dir.file("dst"));
    }

    ScratchDir dir;
};

// The stale file of the same name is overwritten. Subdirectories are not recreated, and the
// directory and the dangling link, which are not regular files, are skipped without making the
// result false.
TEST_F(TreeTest, CopyTreeFlatCopiesEveryFileIntoOneDirectory) {
    dir.write("dst/two.txt", "stale");
    EXPECT_TRUE(copyTreeFlat(dir.file("src"), dir.file("dst")));
    EXPECT_EQ(dir.read("dst/top.txt"), "top");
    EXPECT_EQ(dir.read("dst/one.TXT"), "one");
    EXPECT_EQ(dir.read("dst/two.txt"), "two");
    EXPECT_EQ(dir.read("dst/notes.txt.bak"), "bak");
    EXPECT_FALSE(fs::exists(dir.file("dst/a")));
    EXPECT_FALSE(fs::exists(dir.file("dst/empty.txt")));
    EXPECT_FALSE(fs::exists(dir.file("dst/dangling.txt")));
}

// Three outcomes: nothing to copy is a success, a copy that fails gives false, and a source that
// cannot be opened throws. The operation in the last error is the iterator's constructor.
TEST_F(TreeTest, CopyTreeFlatResults) {
    fs::create_directory(dir.file("nothing"));
    EXPECT_TRUE(copyTreeFlat(dir.file("nothing"), dir.file("dst")));

    dir.write("single/file", "x");
    EXPECT_FALSE(copyTreeFlat(dir.file("single"), dir.file("no_such_dir")));

    const auto e = thrownBy([&] { copyTreeFlat(dir.file("missing"), dir.file("dst")); });
    EXPECT_TRUE(mentions(e, "recursive_directory_iterator::recursive_directory_iterator")) << e.what();
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
}

// The dangling link in the fixture counts as not found and is skipped, but a link to itself makes
// the status query fail, and that error is thrown with the link as path1.
TEST_F(TreeTest, CopyTreeFlatStatusFailureThrows) {
    fs::create_symlink(dir.file("src/loop"), dir.file("src/loop"));
    const auto e = thrownBy([&] { copyTreeFlat(dir.file("src"), dir.file("dst")); });
    EXPECT_TRUE(mentions(e, "status")) << e.what();
    EXPECT_EQ(e.code(), std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(e.path1(), dir.path() / "src/loop");
}

TEST_F(TreeTest, ListFilesGivesFullPathsOfFilesAndOptionallyDirectories) {
    const std::wstring root = toNativePath(dir.file("src"));
    // Written in sorted order, because it is compared with sorted(out) as it stands.
    const std::vector<std::wstring> files = {root + L"/a/b/notes.txt.bak", root + L"/a/b/two.txt", root + L"/a/one.TXT",
                                             root + L"/top.txt"};
    // The entry already present shows that results are appended and the vector is not cleared.
    std::vector<std::wstring> out = {L"kept"};
    EXPECT_TRUE(listFiles(root, out, false));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), L"kept");
    out.erase(out.begin());
    EXPECT_EQ(sorted(out), files);

    std::vector<std::wstring> withDirectories;
    EXPECT_TRUE(listFiles(root, withDirectories, true));
    std::vector<std::wstring> expected = files;
    // The directories join the list, but the dangling link stays out of it in this mode too.
    expected.insert(expected.end(), {root + L"/a", root + L"/a/b", root + L"/empty.txt"});
    EXPECT_EQ(sorted(withDirectories), sorted(expected));
}

// The UTF-8 name on disk must arrive as the single wide character U+00E9, not as two widened
// bytes.
TEST_F(TreeTest, ListFilesDecodesNames) {
    dir.write("names/" + kUtf8Cafe, "x");
    std::vector<std::wstring> out;
    EXPECT_TRUE(listFiles(toNativePath(dir.file("names")), out, false));
    EXPECT_EQ(out, std::vector<std::wstring>{toNativePath(dir.file("names")) + L"/caf\u00e9"});
}

// A missing path, a file, and a path that leads through a file all give false instead of throwing,
// and both vectors keep their contents.
TEST_F(TreeTest, ListingWhatIsNoDirectoryGivesFalse) {
    std::vector<std::wstring> wide = {L"kept"};
    std::vector<std::string> narrow = {"kept"};
    for (const std::string relative : {"missing", "src/top.txt", "src/top.txt/x"}) {
        EXPECT_FALSE(listFiles(toNativePath(dir.file(relative)), wide, true)) << relative;
        EXPECT_FALSE(listFilesMatching(dir.file(relative), ".*", narrow)) << relative;
    }
    EXPECT_EQ(wide, std::vector<std::wstring>{L"kept"});
    EXPECT_EQ(narrow, std::vector<std::string>{"kept"});
}

// The pattern is searched in the full path, not matched against the whole of it. "one.TXT" is
// found despite its case, while the directory "empty.txt" and the dangling link are left out.
TEST_F(TreeTest, ListFilesMatchingSearchesFullPathsIgnoringCase) {
    const std::string root = dir.file("src");
    std::vector<std::string> out;
    EXPECT_TRUE(listFilesMatching(root, "\\.txt$", out));
    EXPECT_EQ(sorted(out),
              sorted(std::vector<std::string>{root + "/a/b/two.txt", root + "/a/one.TXT", root + "/top.txt"}));

    out.clear();
    EXPECT_TRUE(listFilesMatching(root, "/A/B/", out)); // directories on the way count
    // two.txt and notes.txt.bak, the two files below a/b.
    EXPECT_EQ(out.size(), 2u);
}

// A plain search would stop at the empty match at the start of a path. An empty match must not
// count as a hit, nor hide the ".bak" further on.
TEST_F(TreeTest, ListFilesMatchingNeedsANonEmptyMatch) {
    std::vector<std::string> out;
    // "%" is in no name here, and mkdtemp never puts one in the folder's.
    EXPECT_TRUE(listFilesMatching(dir.file("src"), "%*", out)); // matches only the empty string here
    EXPECT_TRUE(out.empty());
    // Matches the empty string in every path, and more only at the end of one.
    EXPECT_TRUE(listFilesMatching(dir.file("src"), "(\\.bak)?", out));
    EXPECT_EQ(out, std::vector<std::string>{dir.file("src/a/b/notes.txt.bak")});
}

// The pattern and the results are both UTF-8. An invalid pattern is reported by std::regex_error
// and not by the result.
TEST_F(TreeTest, ListFilesMatchingGivesUtf8AndRejectsBadPatterns) {
    dir.write("names/" + kUtf8Cafe + ".png", "x");
    std::vector<std::string> out;
    EXPECT_TRUE(listFilesMatching(dir.file("names"), kUtf8Cafe, out));
    EXPECT_EQ(out, std::vector<std::string>{dir.file("names/" + kUtf8Cafe + ".png")});
    EXPECT_THROW(listFilesMatching(dir.file("names"), "(", out), std::regex_error);
}

class WholeFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // buffer starts out pointing here, so a test can tell an untouched pointer from one that
    // readWholeFile has set. The sentinel must not be passed to std::free.
    char sentinel = 0;
    char* buffer = &sentinel;
};

TEST_F(WholeFileTest, WritesAndReadsBinaryContent) {
    // The length is given because the content begins with a zero byte, where the constructor from
    // a plain literal would stop. The line ending and the 0x1A would expose a text-mode
    // translation.
    const std::string data("\x00\x01\xFF\r\n\x1A tail", 9);
    ASSERT_EQ(writeWholeFile(dir.file("blob"), data.data(), data.size()), 1);
    EXPECT_EQ(dir.read("blob"), data);

    ASSERT_EQ(readWholeFile(dir.file("blob"), &buffer), data.size());
    // An ASSERT, not an EXPECT: the lines below read the buffer and free it, which is valid only
    // for the allocated block.
    ASSERT_NE(buffer, &sentinel);
    EXPECT_EQ(std::string(buffer, data.size()), data);
    // The caller owns the block and releases it with std::free, not with delete.
    std::free(buffer);
}

TEST_F(WholeFileTest, WriteTruncatesAndEmptyWritesSucceed) {
    dir.write("file", "a much longer old content");
    ASSERT_EQ(writeWholeFile(dir.file("file"), "new", 3), 1);
    EXPECT_EQ(dir.read("file"), "new");
    // Null data is accepted with size 0 and empties the file; with size 1 it is a failure, as the
    // next test shows.
    ASSERT_EQ(writeWholeFile(dir.file("file"), nullptr, 0), 1);
    EXPECT_TRUE(fs::exists(dir.file("file")));
    EXPECT_EQ(fs::file_size(dir.file("file")), 0u);
}

TEST_F(WholeFileTest, WriteFailuresGiveZero) {
    EXPECT_EQ(writeWholeFile(dir.file("no_such_dir/file"), "x", 1), 0);
    EXPECT_EQ(writeWholeFile(dir.path().string(), "x", 1), 0);
    EXPECT_EQ(writeWholeFile(dir.file("file"), nullptr, 1), 0);
    if (fs::exists("/dev/full")) { // the bytes are only lost when the buffer is flushed at close
        // The result therefore has to take the close into account, not just the number of bytes
        // accepted by the write.
        EXPECT_EQ(writeWholeFile("/dev/full", "data", 4), 0);
    }
}

TEST_F(WholeFileTest, ReadFailuresLeaveTheBufferAlone) {
    EXPECT_EQ(readWholeFile(dir.file("missing"), &buffer), 0u);
    EXPECT_EQ(buffer, &sentinel);
    // Linux lets a directory be opened for reading, so a successful open alone does not prove that
    // there is a file.
    EXPECT_EQ(readWholeFile(dir.path().string(), &buffer), 0u); // a directory
    EXPECT_EQ(buffer, &sentinel);
    dir.write("file", "x");
    EXPECT_EQ(readWholeFile(dir.file("file"), nullptr), 0u);
}

// The same result as for a failed read: the return value alone does not tell an empty file from an
// error, and there is nothing to free.
TEST_F(WholeFileTest, EmptyFileGivesZeroAndNoBuffer) {
    dir.write("empty", "");
    EXPECT_EQ(readWholeFile(dir.file("empty"), &buffer), 0u);
    EXPECT_EQ(buffer, &sentinel);
}

// Files under /sys report a size larger than what a read returns.
TEST_F(WholeFileTest, ShortReadGivesZeroAndNoBuffer) {
    const std::string file = "/sys/devices/system/cpu/online";
    std::ifstream in(file, std::ios::binary);
    // Reads to the real end of the file, to learn its true length independently of the reported
    // size.
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code error;
    const auto reported = fs::file_size(file, error);
    // Needs a file whose reported size exceeds its content, such as a few bytes reported as 4096.
    // Where the system offers none, the test is skipped rather than failed.
    if (error || content.empty() || reported <= content.size())
        GTEST_SKIP() << file << " does not report a larger size than it holds";
    EXPECT_EQ(readWholeFile(file, &buffer), 0u);
    EXPECT_EQ(buffer, &sentinel);
}

TEST_F(WholeFileTest, OpenFileReachesTheSameFileByUtf8AndLegacyNames) {
    ASSERT_EQ(writeWholeFile(dir.file(kLegacyCafe + ".bin"), "abc", 3), 1);
    EXPECT_EQ(dir.read(kUtf8Cafe + ".bin"), "abc");

    for (const std::string& name : {kUtf8Cafe + ".bin", kLegacyCafe + ".bin"}) {
        std::FILE* file = openFile(dir.file(name), "rb");
        ASSERT_NE(file, nullptr) << name;
        // Zero-filled, so the three bytes read are followed by a terminator for EXPECT_STREQ.
        // Asking for four bytes and getting three also shows that the file ends there.
        char content[4] = {};
        EXPECT_EQ(std::fread(content, 1, sizeof content, file), 3u);
        EXPECT_STREQ(content, "abc");
        std::fclose(file);
    }
    EXPECT_EQ(openFile(dir.file("missing"), "rb"), nullptr);
}

// A C string ends at the zero byte, so without a check the call would open "real" instead. Both
// functions must refuse the name and leave that file as it was.
TEST_F(WholeFileTest, OpenFileRefusesNamesWithAZeroByte) {
    dir.write("real", "x");
    // The zero byte is added as a counted string, since a literal starting with "\0" would append
    // nothing.
    const std::string name = dir.file("real") + std::string(1, '\0') + ".other";
    EXPECT_EQ(openFile(name, "rb"), nullptr);
    EXPECT_EQ(writeWholeFile(name, "y", 1), 0);
    EXPECT_EQ(dir.read("real"), "x");
}

} // namespace
} // namespace Rinvo
