#include "rinvo/path_utils.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Rinvo {
namespace {

namespace fs = std::filesystem;
using ScratchDir = lumora::test::TempDir;

// 0xE9 is "é" in the legacy code page (Windows-1252 or Latin-1): not UTF-8.
const std::string kLegacyCafe = "caf\xE9";
const std::string kUtf8Cafe = "caf\xC3\xA9";

TEST(PathNative, DecodesUtf8AndLegacyText) {
    EXPECT_EQ(toNativePath(""), L"");
    EXPECT_EQ(toNativePath("plain/path"), L"plain/path");
    EXPECT_EQ(toNativePath(kUtf8Cafe), L"caf\u00e9");
    EXPECT_EQ(toNativePath(kLegacyCafe), L"caf\u00e9");
    EXPECT_EQ(toNativePath("\xE2\x82\xAC"), L"\u20ac");
}

struct JoinCase {
    std::wstring first;
    std::wstring second;
    std::wstring expected;
};

TEST(PathJoin, AppendsWithOneSeparatorAndLetAbsolutePartsReplace) {
    const std::vector<JoinCase> cases = {
        {L"a", L"b", L"a/b"},     {L"a/", L"b", L"a/b"}, {L"/root", L"sub/file.txt", L"/root/sub/file.txt"},
        {L"a", L"/abs", L"/abs"}, {L"", L"b", L"b"},     {L"d\u00e9", L"\u20ac.bin", L"d\u00e9/\u20ac.bin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinPath(c.first, c.second), c.expected);
    EXPECT_EQ(joinPath(L"a", L"b", L"c.txt"), L"a/b/c.txt");
    EXPECT_EQ(joinPath(L"a", L"/x", L"y"), L"/x/y");
}

TEST(PathJoin, NarrowFormsGiveUtf8) {
    EXPECT_EQ(joinPathUtf8("cache", "model.onnx"), "cache/model.onnx");
    EXPECT_EQ(joinPathUtf8("cache", "md5", "model.onnx"), "cache/md5/model.onnx");
    EXPECT_EQ(joinPathUtf8("dir", kLegacyCafe), "dir/" + kUtf8Cafe);
    EXPECT_EQ(joinPathUtf8(kUtf8Cafe, "x", "/abs"), "/abs");
}

TEST(PathConcat, PutsPartsEndToEnd) {
    EXPECT_EQ(concatPathUtf8("base", ".tmp"), "base.tmp");
    EXPECT_EQ(concatPathUtf8("dir/", "/x"), "dir//x");
    EXPECT_EQ(concatPathUtf8(kLegacyCafe, kUtf8Cafe), kUtf8Cafe + kUtf8Cafe);
}

struct NameCase {
    std::string path;
    std::string name;
    std::string stem;
    std::string extension; // with the dot
};

TEST(PathFileName, SplitsTheLastComponent) {
    const std::vector<NameCase> cases = {
        {"a.tar.gz", "a.tar.gz", "a.tar", ".gz"},
        {".profile", ".profile", ".profile", ""},
        {"..hidden", "..hidden", ".", ".hidden"},
        {"C:\\dir\\", "", "", ""},
        {"dir/.", "", "", ""},
        {".", "", "", ""},
        {"dir/..", "..", "..", ""},
        {"", "", "", ""},
        {"/", "", "", ""},
        {"noext", "noext", "noext", ""},
        {"trailing.", "trailing.", "trailing", "."},
        {"C:\\dir\\file.txt", "file.txt", "file", ".txt"},
        {"/usr/lib/libx.so.1", "libx.so.1", "libx.so", ".1"},
        {"mixed\\sep/name.ini", "name.ini", "name", ".ini"},
        {"mixed/sep\\name.ini", "name.ini", "name", ".ini"},
        {"dir.d/file", "file", "file", ""},
        {"dir/file.txt:Zone.Identifier", "file.txt", "file", ".txt"},
        {"dir/a:b.c", "a", "a", ""},
        {"dir/" + kUtf8Cafe + ".png", kUtf8Cafe + ".png", kUtf8Cafe, ".png"},
        {"dir\\" + kLegacyCafe + ".png", kUtf8Cafe + ".png", kUtf8Cafe, ".png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileName(c.path), c.name) << c.path;
        EXPECT_EQ(fileStem(c.path), c.stem) << c.path;
        EXPECT_EQ(fileExtension(c.path, true), c.extension) << c.path;
        EXPECT_EQ(fileExtension(c.path, false), c.extension.empty() ? "" : c.extension.substr(1)) << c.path;
    }
}

struct ParentCase {
    std::string path;
    std::string parent;
};

TEST(PathParent, DropsTheLastComponentAndItsSeparators) {
    const std::vector<ParentCase> cases = {
        {"a/b/c", "a/b"},
        {"a/b/", "a/b"},
        {"a//b", "a"},
        {"/a", "/"},
        {"/", "/"},
        {"//", "//"},
        {"a", ""},
        {"", ""},
        {"C:\\dir\\file", "C:\\dir"},
        {"C:\\dir\\", "C:\\dir"},
        {"\\\\server\\share", "\\\\server"},
        {"dir/.", "dir"},
        {kLegacyCafe + "/x", kUtf8Cafe},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parentPath(c.path), c.parent) << c.path;
}

class PathTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("file.txt", "x");
        fs::create_directory(dir.file("sub"));
        fs::create_symlink(dir.file("sub"), dir.file("link_to_dir"));
        fs::create_symlink(dir.file("file.txt"), dir.file("link_to_file"));
        fs::create_symlink(dir.file("missing"), dir.file("dangling"));
        fs::create_symlink(dir.file("loop"), dir.file("loop"));
    }

    ScratchDir dir;
};

struct TypeCase {
    std::string relative;
    bool directory;
    bool file;
};

TEST_F(PathTypeTest, TellsDirectoriesFromFilesInBothForms) {
    const std::vector<TypeCase> cases = {
        {"sub", true, false},
        {"sub/", true, false},
        {"file.txt", false, true},
        {"link_to_dir", true, false},
        {"link_to_file", false, true},
        {"dangling", false, false},
        {"missing", false, false},
        {"missing/deeper", false, false},
        {"file.txt/under_a_file", false, false},
        {std::string(300, 'n'), false, false}, // component too long for the file system
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.relative);
        EXPECT_EQ(isDirectory(path), c.directory) << c.relative;
        EXPECT_EQ(isFile(path), c.file) << c.relative;
        EXPECT_EQ(isDirectory(toNativePath(path)), c.directory) << c.relative;
        EXPECT_EQ(isFile(toNativePath(path)), c.file) << c.relative;
    }
    EXPECT_FALSE(isDirectory(""));
    EXPECT_FALSE(isFile(std::wstring()));
}

TEST_F(PathTypeTest, FindsLegacyNamesUnderTheirUtf8Spelling) {
    dir.write(kUtf8Cafe + ".txt", "x");
    EXPECT_TRUE(isFile(dir.file(kLegacyCafe + ".txt")));
    EXPECT_TRUE(isFile(dir.file(kUtf8Cafe + ".txt")));
}

// The directory padded with separators to an exact length still names it.
std::string padded(const ScratchDir& dir, size_t length) {
    std::string path = dir.path().string();
    path.append(length - path.size(), '/');
    return path;
}

TEST_F(PathTypeTest, PathsLongerThan4096CharactersAreNeverThere) {
    const std::string fits = padded(dir, 4095);
    ASSERT_EQ(fits.size(), 4095u);
    EXPECT_TRUE(isDirectory(fits));
    EXPECT_FALSE(isDirectory(padded(dir, 4097)));
    EXPECT_FALSE(isFile(padded(dir, 4097)));
    EXPECT_FALSE(isDirectory(std::wstring(4097, L'a')));
}

TEST_F(PathTypeTest, OtherQueryFailuresThrowForExists) {
    for (const bool wide : {false, true}) {
        try {
            if (wide)
                isDirectory(toNativePath(dir.file("loop")));
            else
                isFile(dir.file("loop"));
            ADD_FAILURE() << "no error for a symbolic-link loop";
        } catch (const fs::filesystem_error& e) {
            EXPECT_NE(std::string(e.what()).find("exists"), std::string::npos) << e.what();
            EXPECT_EQ(e.code(), std::errc::too_many_symbolic_link_levels);
            EXPECT_EQ(e.path1(), dir.path() / "loop");
        }
    }
}

TEST_F(PathTypeTest, DirectoryEmptiness) {
    fs::create_directory(dir.file("empty"));
    EXPECT_TRUE(isDirectoryEmpty(dir.file("empty")));
    EXPECT_FALSE(isDirectoryEmpty(dir.path().string()));

    fs::create_directory(dir.file("only_subdir"));
    fs::create_directory(dir.file("only_subdir/child"));
    EXPECT_FALSE(isDirectoryEmpty(dir.file("only_subdir")));
}

TEST_F(PathTypeTest, EmptinessOfWhatIsNoDirectoryThrows) {
    const struct {
        std::string relative;
        std::errc code;
    } cases[] = {{"missing", std::errc::no_such_file_or_directory}, {"file.txt", std::errc::not_a_directory}};
    for (const auto& c : cases) {
        try {
            isDirectoryEmpty(dir.file(c.relative));
            ADD_FAILURE() << "no error for " << c.relative;
        } catch (const fs::filesystem_error& e) {
            EXPECT_NE(std::string(e.what()).find("recursive_directory_iterator::recursive_directory_iterator"),
                      std::string::npos)
                << e.what();
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.path1(), dir.path() / c.relative);
        }
    }
}

} // namespace
} // namespace Rinvo
