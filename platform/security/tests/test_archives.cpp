#include "test_archives.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace lumora::test {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(generator));
    return bytes;
}

void writeRawZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 std::uint16_t encryption, const char* password) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open failed with " << code;
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << "libzip refused the name '" << name << "': " << zip_strerror(archive);
        if (encryption != ZIP_EM_NONE) {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), encryption, password), 0)
                << zip_strerror(archive);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

namespace {

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

void writeU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint16_t readU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

void writeU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<char>(value & 0xff);
    bytes.at(at + 1) = static_cast<char>(value >> 8);
}

constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::size_t kCentralUncompressedSize = 24;
constexpr std::size_t kCentralNameLength = 28;
constexpr std::size_t kCentralExtraLength = 30;
constexpr std::size_t kCentralCommentLength = 32;

} // namespace

std::vector<std::size_t> centralHeaders(const std::string& zip) {
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at + 4 <= zip.size(); ++at) {
        if (readU32(zip, at) == kCentralHeaderSignature)
            offsets.push_back(at);
    }
    return offsets;
}

void patchDeclaredSize(std::string& zip, std::size_t index, std::uint32_t size) {
    const std::vector<std::size_t> headers = centralHeaders(zip);
    ASSERT_LT(index, headers.size());
    writeU32(zip, headers[index] + kCentralUncompressedSize, size);
}

void moveNameIntoComment(std::string& zip, std::size_t index) {
    const std::vector<std::size_t> headers = centralHeaders(zip);
    ASSERT_LT(index, headers.size());
    const std::size_t header = headers[index];
    // The name is followed directly by the comment only when there is no extra field.
    ASSERT_EQ(readU16(zip, header + kCentralExtraLength), 0);
    ASSERT_EQ(readU16(zip, header + kCentralCommentLength), 0);
    writeU16(zip, header + kCentralCommentLength, readU16(zip, header + kCentralNameLength));
    writeU16(zip, header + kCentralNameLength, 0);
}

void replaceAllSameLength(std::string& bytes, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    std::size_t replaced = 0;
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++replaced;
    }
    ASSERT_GT(replaced, 0u);
}

} // namespace lumora::test
