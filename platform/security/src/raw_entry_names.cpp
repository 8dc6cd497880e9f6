/*
 * Walks a zip's central directory over bytes already in memory and copies out the names exactly as
 * stored. The end record, searched from the back, gives the directory's offset and entry count,
 * and the walk then steps from header to header. A header that is cut short or has the wrong
 * signature yields no result at all rather than a partial list.
 */
#include "raw_entry_names.h"

#include <cstdint>

namespace tqlu::security::detail {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
// Sizes of the fixed parts only; names, extra fields and comments follow them and are added where
// they matter.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEnd64LocatorSize = 20;
constexpr std::size_t kEnd64Size = 56;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kMaxCommentSize = 0xffff;

// Little-endian reads that refuse to run past the end.
bool read(std::string_view bytes, std::uint64_t at, int width, std::uint64_t& value) {
    // Subtracting instead of adding the width keeps a huge offset from wrapping around. With 10
    // bytes and at == 8, a read of width 4 finds only 2 left and is refused.
    if (at > bytes.size() || bytes.size() - at < static_cast<std::uint64_t>(width))
        return false;
    value = 0;
    // Goes from the highest byte down, so the bytes 50 4b 05 06 become 0x06054b50.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::uint64_t>(i)]);
    return true;
}

bool hasSignature(std::string_view bytes, std::uint64_t at, std::uint32_t signature) {
    std::uint64_t value = 0;
    return read(bytes, at, 4, value) && value == signature;
}

// Where the central directory starts and how many entries it holds; the ZIP64 record
// stands in for fields the classic end record leaves at their all-ones value.
bool findCentralDirectory(std::string_view zip, std::uint64_t& offset, std::uint64_t& count) {
    if (zip.size() < kEndSize)
        return false;
    // A comment of up to 65535 bytes may follow the end record, so the search reaches back that
    // far, or to the start of a shorter file.
    const std::size_t lowest = zip.size() - kEndSize > kMaxCommentSize ? zip.size() - kEndSize - kMaxCommentSize : 0;
    // next stays one above the tested position, which lets the unsigned counter reach position 0
    // without wrapping. For 100 bytes, end runs from 78 down to 0.
    for (std::size_t next = zip.size() - kEndSize + 1; next > lowest; --next) {
        const std::size_t end = next - 1;
        if (!hasSignature(zip, end, kEndSignature))
            continue;
        std::uint64_t offset32 = 0;
        std::uint64_t count16 = 0;
        // These two reads cannot fail, since end leaves at least 22 bytes.
        read(zip, end + 10, 2, count16);
        read(zip, end + 16, 4, offset32);
        if (count16 != 0xffff && offset32 != 0xffffffff) {
            offset = offset32;
            count = count16;
            return true;
        }
        std::uint64_t end64 = 0;
        // The locator sits directly before the end record and points to the ZIP64 record. The
        // signature test on end64 must come before the subtraction, which could wrap for an offset
        // past the end.
        if (end < kEnd64LocatorSize || !hasSignature(zip, end - kEnd64LocatorSize, kEnd64LocatorSignature) ||
            !read(zip, end - kEnd64LocatorSize + 8, 8, end64) || !hasSignature(zip, end64, kEnd64Signature) ||
            zip.size() - end64 < kEnd64Size)
            return false;
        return read(zip, end64 + 32, 8, count) && read(zip, end64 + 48, 8, offset);
    }
    return false;
}

} // namespace

std::optional<std::vector<std::string>> rawEntryNames(std::string_view zip) {
    std::uint64_t at = 0;
    std::uint64_t count = 0;
    // A header takes at least 46 bytes, so 4600 bytes hold at most 100 entries. This bounds the
    // reserve below by the data's real size, whatever count is claimed.
    if (!findCentralDirectory(zip, at, count) || count > zip.size() / kCentralSize)
        return std::nullopt;
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nameLength = 0;
        std::uint64_t extraLength = 0;
        std::uint64_t commentLength = 0;
        if (!hasSignature(zip, at, kCentralSignature) || !read(zip, at + 28, 2, nameLength) ||
            !read(zip, at + 30, 2, extraLength) || !read(zip, at + 32, 2, commentLength) ||
            zip.size() - at < kCentralSize + nameLength)
            return std::nullopt;
        names.emplace_back(zip.substr(at + kCentralSize, nameLength));
        // If these lengths lead past the end, the next header's signature test fails.
        at += kCentralSize + nameLength + extraLength + commentLength;
    }
    return names;
}

} // namespace tqlu::security::detail
