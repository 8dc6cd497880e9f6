// The Vitis AI cache folder: owner-only rights and removal on every way out.
#include "../support/open_umask.h"
#include "../support/temp_dir.h"
#include "infer/ort/ort_cache_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using algo_test::ReadText;
using algo_test::TempDir;
using algo_test::WriteText;

mode_t Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

using algo_test::OpenUmask;

class OrtCacheDirTest : public testing::Test {
protected:
    OpenUmask m_umask;
    TempDir m_dir;
};

TEST_F(OrtCacheDirTest, EntriesAreOwnerOnlyFilesThatGoWithTheFolder) {
    const fs::path keyDir = m_dir / "d41d8cd98f00b204e9800998ecf8427e";
    {
        const OrtCacheKeyDir cache(m_dir.path(), "d41d8cd98f00b204e9800998ecf8427e");
        EXPECT_EQ(cache.path(), keyDir);
        EXPECT_EQ(Mode(keyDir), 0700u);
        ASSERT_TRUE(cache.WriteEntry("model-ipu.onnx", std::string("\0model\xff", 7)));
        ASSERT_TRUE(cache.WriteEntry("md5", "d41d8cd98f00b204e9800998ecf8427e"));
        EXPECT_EQ(Mode(keyDir / "model-ipu.onnx"), 0600u);
        EXPECT_EQ(ReadText(keyDir / "model-ipu.onnx"), std::string("\0model\xff", 7));
        EXPECT_EQ(ReadText(keyDir / "md5"), "d41d8cd98f00b204e9800998ecf8427e");
    }
    EXPECT_FALSE(fs::exists(keyDir));
    EXPECT_TRUE(fs::is_directory(m_dir.path()));
}

TEST_F(OrtCacheDirTest, FolderGoesWhenTheLoadThrows) {
    const fs::path keyDir = m_dir / "key";
    try {
        const OrtCacheKeyDir cache(m_dir.path(), "key");
        cache.WriteEntry("model.onnx", "bytes");
        throw std::runtime_error("session creation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(keyDir));
}

TEST_F(OrtCacheDirTest, KeysThatAreNotPlainNamesMakeNothing) {
    for (const std::string key : {"", "..", "../escape", "a/b", "md5\n"}) {
        EXPECT_THROW(OrtCacheKeyDir(m_dir.path(), key), std::invalid_argument) << testing::PrintToString(key);
    }
    EXPECT_TRUE(fs::is_empty(m_dir.path()));
}

TEST_F(OrtCacheDirTest, EntryNamesThatAreNotPlainAreRefused) {
    const OrtCacheKeyDir cache(m_dir.path(), "key");
    EXPECT_THROW(cache.WriteEntry("../outside", "x"), std::invalid_argument);
    EXPECT_THROW(cache.WriteEntry("sub/inner", "x"), std::invalid_argument);
    EXPECT_FALSE(fs::exists(m_dir / "outside"));
    EXPECT_TRUE(fs::is_empty(cache.path()));
}

TEST_F(OrtCacheDirTest, LeftoversAndPlantedLinksAreReplacedNotFollowed) {
    fs::create_directories(m_dir / "elsewhere");
    WriteText(m_dir / "elsewhere" / "precious", "keep");
    fs::create_directory_symlink(m_dir / "elsewhere", m_dir / "linked");
    fs::create_directories(m_dir / "stale");
    WriteText(m_dir / "stale" / "old.onnx", "old");
    ::chmod((m_dir / "stale").c_str(), 0755);

    {
        const OrtCacheKeyDir linked(m_dir.path(), "linked");
        EXPECT_FALSE(fs::is_symlink(linked.path()));
        EXPECT_EQ(Mode(linked.path()), 0700u);
        EXPECT_TRUE(linked.WriteEntry("md5", "k"));
        const OrtCacheKeyDir stale(m_dir.path(), "stale");
        EXPECT_EQ(Mode(stale.path()), 0700u);
        EXPECT_TRUE(fs::is_empty(stale.path()));
    }
    EXPECT_EQ(ReadText(m_dir / "elsewhere" / "precious"), "keep");
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere" / "md5"));
}

} // namespace
