/*
 * Feeds decryptFiles archives that are cut, altered, wrongly encrypted or out of bounds, and
 * expects a refusal with a reason. Well-formed archives come from packArchive; contents it would
 * refuse itself are written by writeRawZip, and many archives are then altered in their bytes. The
 * password is state shared by the whole process, so the fixture sets it before a test and resets
 * it afterwards. Most paths go to expectRefused, while the allocation test calls decryptFiles
 * itself to measure it.
 */
#include "allocation_probe.h"
#include "test_archives.h"

#include <tqlu/security/archive_limits.h>
#include <tqlu/security/archive_pack.h>
#include <tqlu/security/archive_password.h>
#include <tqlu/security/model_archive.h>

#include <zip.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using lumora::test::moveNameIntoComment;
using lumora::test::patchDeclaredSize;
using lumora::test::randomBytes;
using lumora::test::readBytes;
using lumora::test::replaceAllSameLength;
using lumora::test::TempDir;
using lumora::test::writeBytes;
using lumora::test::writeRawZip;
using tqlu::security::decryptFiles;
using tqlu::security::kArchivePasswordEnv;
using tqlu::security::packArchive;
using tqlu::security::setArchivePassword;
using Entries = std::map<std::string, std::string>;

const std::string kPassword = "Tr0ub4dor&3-refusals";

// Every refused archive must leave an empty map empty and a filled one untouched, and
// explain itself without the password.
class Refusal : public ::testing::Test {
protected:
    // A password variable inherited from the shell could otherwise decide a test's outcome, so the
    // environment is cleared before the host's password is set.
    void SetUp() override {
        ::unsetenv(kArchivePasswordEnv);
        setArchivePassword(kPassword);
    }
    // Both settings outlive the fixture object, so they are reset for whichever test runs next in
    // this process.
    void TearDown() override {
        ::unsetenv(kArchivePasswordEnv);
        setArchivePassword("");
    }

    // Unpacks the same archive twice: into an empty map with an error string, then into a filled
    // map without one, which also covers callers that pass no error pointer. Returns the first
    // run's message so that a test can look for the expected reason.
    std::string expectRefused(const std::string& path) {
        Entries empty;
        std::string error;
        EXPECT_FALSE(decryptFiles(path, empty, &error));
        EXPECT_TRUE(empty.empty());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find(kPassword), std::string::npos) << error;

        const Entries before{{"kept.onnx", "kept"}};
        Entries filled = before;
        EXPECT_FALSE(decryptFiles(path, filled));
        EXPECT_TRUE(filled == before) << "a refused archive changed the map";
        return error;
    }

    // Uses the same path on each call, so a second archive replaces the first within a test; read
    // the bytes before packing again if both are needed.
    std::string packed(const Entries& entries, bool encrypted = true) {
        const std::string path = dir_.file("model.edat");
        std::string error;
        EXPECT_TRUE(packArchive(path, entries, encrypted ? std::optional(kPassword) : std::nullopt, &error)) << error;
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so tests do not see each other's
    // files.
    TempDir dir_;
};

// Two entries of clearly different size; the larger one comes first in the map's order, which the
// damage test relies on for its offset.
Entries twoModels() {
    return {{"a.onnx", randomBytes(200000, 7)}, {"b.onnx", randomBytes(50000, 8)}};
}

TEST_F(Refusal, TruncatedArchiveAtAnyOffset) {
    const std::string whole = readBytes(packed(twoModels()));
    // A zip without an archive comment ends in a 22-byte end record: cutting 22 bytes removes it
    // whole, cutting 1 leaves it incomplete. The other cuts fall at the very start or further
    // inside the file.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{30}, whole.size() / 3, whole.size() / 2,
                            whole.size() - 200, whole.size() - 22, whole.size() - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string path = dir_.file("cut.edat");
        writeBytes(path, whole.substr(0, cut));
        expectRefused(path);
    }
}

TEST_F(Refusal, DamagedEntryData) {
    // A zip guards its entries differently, with an authentication code for AES data and a CRC for
    // plain data, so both kinds are damaged.
    for (bool encrypted : {true, false}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        const std::string path = packed(twoModels(), encrypted);
        std::string bytes = readBytes(path);
        // With about 250,000 bytes of content that hardly compresses, a quarter is near offset
        // 62,500, well within the 200,000 bytes of a.onnx.
        bytes[bytes.size() / 4] ^= 0x5a; // inside the data of the larger entry
        writeBytes(path, bytes);
        expectRefused(path);
    }
}

TEST_F(Refusal, WrongPassword) {
    const std::string path = packed(twoModels());
    setArchivePassword("not the password");
    EXPECT_NE(expectRefused(path).find("wrong archive password"), std::string::npos);

    // The host's password takes precedence over the environment's, so it has to go before the
    // variable can supply the second wrong password.
    setArchivePassword("");
    ::setenv(kArchivePasswordEnv, "also wrong", 1);
    expectRefused(path);
}

TEST_F(Refusal, NoPasswordForAnEncryptedArchive) {
    const std::string path = packed(twoModels());
    setArchivePassword("");
    const std::string error = expectRefused(path);
    EXPECT_NE(error.find("no archive password is set"), std::string::npos) << error;
    // The message must name the variable, so that a user can see how to supply the password.
    EXPECT_NE(error.find(kArchivePasswordEnv), std::string::npos) << error;
}

TEST_F(Refusal, EncryptionOtherThanAes) {
    // Whether traditional encryption can be written depends on how libzip was built, so the test
    // is skipped where it cannot make its archive.
    if (zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) == 0)
        GTEST_SKIP() << "this libzip cannot write traditional encryption";
    const std::string path = dir_.file("weak.zip");
    // The password is the right one, which leaves the encryption method as the reason for the
    // refusal. A fatal assertion inside a helper only returns from that helper; the macro makes
    // this test stop as well.
    ASSERT_NO_FATAL_FAILURE(writeRawZip(path, {{"a.onnx", "A"}}, ZIP_EM_TRAD_PKWARE, kPassword.c_str()));
    EXPECT_NE(expectRefused(path).find("other than AES"), std::string::npos);
}

TEST_F(Refusal, NotAnArchive) {
    writeBytes(dir_.file("noise.edat"), randomBytes(5000, 3));
    expectRefused(dir_.file("noise.edat"));
    expectRefused(dir_.file("missing.edat"));
    expectRefused(dir_.file("")); // the directory itself
}

// Declared sizes are checked before anything is allocated, so a tiny archive that
// claims gigabytes is refused at once.
TEST_F(Refusal, DeclaredSizesBeyondTheBounds) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> declared;
        const char* expected;
    };
    // One byte above the entry limit, the smallest size that must be refused.
    const std::uint32_t overEntry = static_cast<std::uint32_t>(tqlu::security::kMaxEntryBytes + 1);
    // 768 << 20 is 805,306,368 bytes, and three of these add up to 2,415,919,104.
    const std::uint32_t largeButAllowed = 768u << 20; // three of them exceed the total
    // 0xfffffff0 stays below 0xffffffff, the value that in a zip refers to a ZIP64 field instead
    // of giving a size.
    for (const Case& c : {Case{"one entry over", {overEntry}, "more than the limit"},
                          Case{"together over", {largeButAllowed, largeButAllowed, largeButAllowed}, "together"},
                          Case{"near 4 GiB", {0xfffffff0u}, "more than the limit"}}) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.file("big.zip");
        // The entries really hold five bytes each; only the declared sizes are altered afterwards,
        // so a refusal for size must come from the claim.
        std::vector<std::pair<std::string, std::string>> entries;
        for (std::size_t i = 0; i < c.declared.size(); ++i)
            entries.emplace_back("m" + std::to_string(i) + ".onnx", "small");
        ASSERT_NO_FATAL_FAILURE(writeRawZip(path, entries));
        std::string bytes = readBytes(path);
        for (std::size_t i = 0; i < c.declared.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(patchDeclaredSize(bytes, i, c.declared[i]));
        writeBytes(path, bytes);
        EXPECT_NE(expectRefused(path).find(c.expected), std::string::npos);
    }
}

// Sizes within the bounds are still only claims: the buffer grows with the bytes that
// actually arrive, so a tiny archive declaring a gigabyte per entry allocates little.
TEST_F(Refusal, DeclaredSizesAreNotAllocatedBeforeTheBytesArrive) {
    // Exactly the entry limit, so the check on a single entry's size has no reason to refuse it.
    const std::uint32_t gigabyte = static_cast<std::uint32_t>(tqlu::security::kMaxEntryBytes);
    for (const std::size_t entries : {1, 2}) {
        SCOPED_TRACE(std::to_string(entries) + " entries");
        const std::string path = dir_.file("claims.zip");
        std::vector<std::pair<std::string, std::string>> contents;
        for (std::size_t i = 0; i < entries; ++i)
            contents.emplace_back("m" + std::to_string(i), "small");
        ASSERT_NO_FATAL_FAILURE(writeRawZip(path, contents));
        std::string bytes = readBytes(path);
        for (std::size_t i = 0; i < entries; ++i)
            ASSERT_NO_FATAL_FAILURE(patchDeclaredSize(bytes, i, gigabyte));
        writeBytes(path, bytes);

        Entries unpacked;
        std::string error;
        // The map, the error string and the archive's path are made before the probe is armed, so
        // the measurement covers the call and the expectation around it.
        const std::size_t largest =
            lumora::test::largestAllocationDuring([&] { EXPECT_FALSE(decryptFiles(path, unpacked, &error)); });
        // The bound of 1 MiB is far below the probe's cap of 64 MiB, so a moderate allocation made
        // too early also fails the test.
        EXPECT_LT(largest, std::size_t{1} << 20);
        EXPECT_FALSE(error.empty());
        // The probe throws bad_alloc above its cap, and that too could end in a refusal. This line
        // rules out passing for that reason.
        EXPECT_EQ(error.find("not enough memory"), std::string::npos) << error;
    }
}

TEST_F(Refusal, DeclaredSizeDisagreesWithTheData) {
    const std::string content = randomBytes(10000, 4);
    // The real size is 10000, so the claims are one byte short, one byte over and nothing at all.
    // Both directions matter: a claim that is too small must not yield cut-off content.
    for (std::uint32_t declared : {9999u, 10001u, 0u}) {
        for (bool encrypted : {true, false}) {
            SCOPED_TRACE(std::to_string(declared) + (encrypted ? " encrypted" : " plain"));
            const std::string path = packed({{"a.onnx", content}}, encrypted);
            std::string bytes = readBytes(path);
            ASSERT_NO_FATAL_FAILURE(patchDeclaredSize(bytes, 0, declared));
            writeBytes(path, bytes);
            expectRefused(path);
        }
    }
}

TEST_F(Refusal, ArchiveFileBeyondTheBound) {
    // Sparse: refused from its length alone, without reading it.
    const std::string path = dir_.file("huge.edat");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Extends the empty file to one byte over the limit without writing data, so the test needs
    // hardly any disk space.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(tqlu::security::kMaxArchiveBytes + 1)), 0);
    ::close(fd);
    EXPECT_NE(expectRefused(path).find("more than the limit"), std::string::npos);
}

TEST_F(Refusal, TooManyEntries) {
    std::vector<std::pair<std::string, std::string>> entries;
    // One entry more than the limit. packArchive would refuse this count itself, hence the raw
    // writer below.
    for (std::uint64_t i = 0; i <= tqlu::security::kMaxEntryCount; ++i)
        entries.emplace_back("e" + std::to_string(i), "");
    const std::string path = dir_.file("many.zip");
    ASSERT_NO_FATAL_FAILURE(writeRawZip(path, entries));
    EXPECT_NE(expectRefused(path).find("entries"), std::string::npos);
}

TEST_F(Refusal, DuplicateNames) {
    const std::string path = dir_.file("dup.zip");
    // libzip does not add a second entry under an existing name, so the archive is written with
    // two names and one is overwritten afterwards. Both have ten characters, so no length or
    // offset in the archive changes.
    ASSERT_NO_FATAL_FAILURE(writeRawZip(path, {{"dup-1.onnx", "first"}, {"dup-2.onnx", "second"}}));
    std::string bytes = readBytes(path);
    ASSERT_NO_FATAL_FAILURE(replaceAllSameLength(bytes, "dup-2.onnx", "dup-1.onnx"));
    writeBytes(path, bytes);
    EXPECT_NE(expectRefused(path).find("more than once"), std::string::npos);
}

// Entries may be written out as files named after them, so no name may reach
// outside the directory they are written into.
TEST_F(Refusal, PathLikeNames) {
    // "a..b" cannot leave a directory, but the rule refuses two dots in a row anywhere in a name.
    for (const std::string name :
         {"../x", "..", ".", "a/b", "/abs", "a\\b", "..\\x", "a..b", "dir/", "tab\there", "line\n", "del\x7f"}) {
        SCOPED_TRACE(name);
        const std::string path = dir_.file("names.zip");
        // The acceptable entry comes first, so expectRefused also shows that nothing unpacked
        // before the bad name reaches the caller's map.
        ASSERT_NO_FATAL_FAILURE(writeRawZip(path, {{"good.onnx", "fine"}, {name, "payload"}}));
        expectRefused(path);
    }
}

// libzip shows NUL bytes in names as spaces; the names stored in the archive count.
TEST_F(Refusal, NamesWithNulBytes) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        std::string placeholder;
        std::string stored;
    };
    // The NUL bytes stand in the middle, at the end and at the start. Cut at its NUL, "good\0"
    // would equal the other entry's name, so the test asks for the control character as the reason
    // and not for a duplicate.
    for (const Case& c : {Case{{{"good.onnx", "fine"}, {"aXXb", "payload"}}, "aXXb", std::string("a\0\0b", 4)},
                          Case{{{"good", "fine"}, {"goodX", "payload"}}, "goodX", std::string("good\0", 5)},
                          Case{{{"Xlead", "payload"}}, "Xlead", std::string("\0lead", 5)}}) {
        SCOPED_TRACE(c.placeholder);
        const std::string path = dir_.file("nul.zip");
        ASSERT_NO_FATAL_FAILURE(writeRawZip(path, c.entries));
        std::string bytes = readBytes(path);
        // Placeholder and stored name have equal lengths, "aXXb" and a, NUL, NUL, b being four
        // bytes each, so the archive's structure stays intact.
        ASSERT_NO_FATAL_FAILURE(replaceAllSameLength(bytes, c.placeholder, c.stored));
        writeBytes(path, bytes);
        EXPECT_NE(expectRefused(path).find("control character"), std::string::npos);
    }
}

TEST_F(Refusal, EmptyName) {
    const std::string path = dir_.file("empty-name.zip");
    ASSERT_NO_FATAL_FAILURE(writeRawZip(path, {{"good.onnx", "fine"}, {"x", "payload"}}));
    std::string bytes = readBytes(path);
    // Index 1 is the entry "x". Counting its one byte as comment keeps the header's length, 46 + 1
    // + 0 becoming 46 + 0 + 1 apart from any extra field, so the directory can still be walked to
    // its end.
    ASSERT_NO_FATAL_FAILURE(moveNameIntoComment(bytes, 1));
    writeBytes(path, bytes);
    EXPECT_NE(expectRefused(path).find("empty"), std::string::npos);
}

} // namespace
