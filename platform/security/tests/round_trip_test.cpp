#include "test_archives.h"

#include <tqlu/security/archive_pack.h>
#include <tqlu/security/archive_password.h>
#include <tqlu/security/model_archive.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using lumora::test::randomBytes;
using lumora::test::readBytes;
using lumora::test::TempDir;
using tqlu::security::decryptFiles;
using tqlu::security::kArchivePasswordEnv;
using tqlu::security::packArchive;
using tqlu::security::setArchivePassword;
using Entries = std::map<std::string, std::string>;

const std::string kPassword = "round-trip secret";

Entries modelEntries() {
    return {
        {"TQFaceDet.onnx", randomBytes(3 * 1024 * 1024 + 17, 1)},
        {"TQFaceDet-ipu.onnx", randomBytes(512 * 1024, 2)},
        {"md5", "0123456789abcdef0123456789abcdef"},
        {"zeros.bin", std::string(4096, '\0')},
        {"empty", ""},
        {"mod\xc3\xa8le.cl", "__kernel void k() {}"},
    };
}

class ArchivePasswordScope : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv(kArchivePasswordEnv);
        setArchivePassword("");
    }
    void TearDown() override {
        ::unsetenv(kArchivePasswordEnv);
        setArchivePassword("");
    }
    TempDir dir_;
};

class RoundTrip : public ArchivePasswordScope, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundTrip, UnpacksExactlyWhatWasPacked) {
    const bool encrypted = GetParam();
    const Entries packed = modelEntries();
    const std::string path = dir_.file("model.edat");
    std::string error;
    ASSERT_TRUE(packArchive(path, packed, encrypted ? std::optional(kPassword) : std::nullopt, &error)) << error;
    if (encrypted)
        setArchivePassword(kPassword);

    Entries unpacked;
    error = "stale";
    ASSERT_TRUE(decryptFiles(path, unpacked, &error)) << error;
    EXPECT_EQ(unpacked, packed);
    EXPECT_TRUE(error.empty());
}

// An entry that unpacks to many times the archive's length, under a name with spaces.
TEST_P(RoundTrip, EntriesLargerThanTheArchiveAndNamesWithSpaces) {
    const bool encrypted = GetParam();
    const Entries packed{{"all zeros.bin", std::string(5 << 20, '\0')}, {"a b", "spaced"}};
    const std::string path = dir_.file("zeros.edat");
    ASSERT_TRUE(packArchive(path, packed, encrypted ? std::optional(kPassword) : std::nullopt));
    if (encrypted)
        setArchivePassword(kPassword);
    Entries unpacked;
    std::string error;
    ASSERT_TRUE(decryptFiles(path, unpacked, &error)) << error;
    EXPECT_EQ(unpacked, packed);
}

TEST_P(RoundTrip, EncryptionHidesTheContent) {
    const bool encrypted = GetParam();
    const Entries packed = modelEntries();
    const std::string path = dir_.file("model.edat");
    ASSERT_TRUE(packArchive(path, packed, encrypted ? std::optional(kPassword) : std::nullopt));

    // Random bytes do not compress, so a plain archive carries them verbatim.
    const std::string sample = packed.at("TQFaceDet.onnx").substr(100000, 64);
    const std::string archive = readBytes(path);
    EXPECT_EQ(archive.find(sample) == std::string::npos, encrypted);
    EXPECT_EQ(archive.find(kPassword), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EncryptedAndPlain, RoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

TEST_F(ArchivePasswordScope, SuccessReplacesWhatTheMapHeld) {
    const std::string path = dir_.file("model.edat");
    ASSERT_TRUE(packArchive(path, {{"a.onnx", "A"}}, std::nullopt));
    Entries entries{{"stale.onnx", "old"}, {"a.onnx", "old"}};
    ASSERT_TRUE(decryptFiles(path, entries));
    EXPECT_EQ(entries, (Entries{{"a.onnx", "A"}}));
}

TEST_F(ArchivePasswordScope, HostSettingWinsOverTheEnvironmentUntilCleared) {
    const std::string path = dir_.file("model.edat");
    ASSERT_TRUE(packArchive(path, {{"a.onnx", "A"}}, std::string("from-env")));
    ::setenv(kArchivePasswordEnv, "from-env", 1);

    Entries entries;
    EXPECT_TRUE(decryptFiles(path, entries));

    setArchivePassword("from-host");
    entries.clear();
    std::string error;
    EXPECT_FALSE(decryptFiles(path, entries, &error));
    EXPECT_NE(error.find("wrong archive password"), std::string::npos) << error;

    setArchivePassword("");
    EXPECT_TRUE(decryptFiles(path, entries));
    EXPECT_EQ(entries, (Entries{{"a.onnx", "A"}}));
}

} // namespace
