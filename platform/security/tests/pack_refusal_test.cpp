/*
 * Checks that packArchive refuses bad input and unwritable targets with a reason that does not
 * show the password, and that a refusal leaves the file system as it was.
 */
#include "test_archives.h"

#include <tqlu/security/archive_limits.h>
#include <tqlu/security/archive_pack.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lumora::test::readBytes;
using lumora::test::TempDir;
using lumora::test::writeBytes;
using tqlu::security::packArchive;
using Entries = std::map<std::string, std::string>;

const std::string kPassword = "pack-refusal-secret";

// One input to refuse; what labels the case in a failure message, and a password of nullopt asks
// for an unencrypted archive.
struct PackCase {
    const char* what;
    Entries entries;
    std::optional<std::string> password;
};

// A refused pack writes nothing: an earlier archive at the path stays as it was.
TEST(PackRefusal, RefusesAndLeavesTheTargetAlone) {
    // The <= makes one entry more than the limit, the smallest count that must be refused.
    Entries tooMany;
    for (std::uint64_t i = 0; i <= tqlu::security::kMaxEntryCount; ++i)
        tooMany.emplace("e" + std::to_string(i), "");
    // The first case sets an acceptable entry beside the bad one, so a single bad name has to
    // refuse the whole pack.
    const std::vector<PackCase> cases = {
        {"parent", {{"ok.onnx", "x"}, {"../x", "x"}}, kPassword},
        {"slash", {{"a/b", "x"}}, kPassword},
        {"backslash", {{"a\\b", "x"}}, std::nullopt},
        {"dots", {{"..", "x"}}, std::nullopt},
        {"empty name", {{"", "x"}}, kPassword},
        {"control", {{"a\rb", "x"}}, kPassword},
        {"no entries", {}, kPassword},
        {"too many entries", tooMany, std::nullopt},
        {"empty password", {{"ok.onnx", "x"}}, std::string()},
        {"password with NUL", {{"ok.onnx", "x"}}, std::string("ab\0cd", 5)},
    };
    TempDir dir;
    const std::string path = dir.file("model.edat");
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so a case that damaged the file cannot affect the next one.
        writeBytes(path, "earlier archive");
        std::string error;
        EXPECT_FALSE(packArchive(path, c.entries, c.password, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
        EXPECT_EQ(readBytes(path), "earlier archive");
    }
}

// The entry and the password are acceptable, so where libzip supports AES-256 the failure comes
// from the missing directory and its message from libzip.
TEST(PackRefusal, UnwritableTargetExplainsWithoutThePassword) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(packArchive(dir.file("no-such-dir/model.edat"), {{"a.onnx", "A"}}, kPassword, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
    // Packing must not create missing directories.
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-such-dir")));
}

} // namespace
