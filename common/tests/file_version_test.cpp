#include "rinvo/file_version.h"
#include "rinvo/text_convert.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using lumora::test::TempDir;

template <typename T> T order(T value, bool swap) {
    if (!swap)
        return value;
    T result{};
    auto* in = reinterpret_cast<const unsigned char*>(&value);
    auto* out = reinterpret_cast<unsigned char*>(&result);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = in[sizeof(T) - 1 - i];
    return result;
}

struct Image {
    std::string stamp = std::string("2.5.17.4") + '\0';
    std::uint32_t stampType = SHT_PROGBITS;
    std::optional<std::uint64_t> stampOffset, stampSize, tableOffset;
    std::uint16_t namesIndex = 1;
    bool bigEndian = false;
};

// An ELF file with a null section, the section-name table and the stamp section.
template <typename Ehdr, typename Shdr> std::string elf(const Image& image, unsigned char elfClass) {
    const bool swap = image.bigEndian; // the tests run on little-endian machines
    const std::string names("\0.shstrtab\0.lumora_version\0", 27);
    const std::size_t namesOffset = sizeof(Ehdr);
    const std::size_t stampOffset = namesOffset + names.size();
    const std::size_t tableOffset = (stampOffset + image.stamp.size() + 7) / 8 * 8;
    using Off = decltype(Shdr{}.sh_offset);
    Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = image.bigEndian ? ELFDATA2MSB : ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = order<std::uint16_t>(ET_DYN, swap);
    header.e_shoff = order(static_cast<Off>(image.tableOffset.value_or(tableOffset)), swap);
    header.e_ehsize = order<std::uint16_t>(sizeof(Ehdr), swap);
    header.e_shentsize = order<std::uint16_t>(sizeof(Shdr), swap);
    header.e_shnum = order<std::uint16_t>(3, swap);
    header.e_shstrndx = order<std::uint16_t>(image.namesIndex, swap);
    Shdr sections[3]{};
    sections[1].sh_name = order<std::uint32_t>(1, swap);
    sections[1].sh_type = order<std::uint32_t>(SHT_STRTAB, swap);
    sections[1].sh_offset = order(static_cast<Off>(namesOffset), swap);
    sections[1].sh_size = order(static_cast<Off>(names.size()), swap);
    sections[2].sh_name = order<std::uint32_t>(11, swap);
    sections[2].sh_type = order(image.stampType, swap);
    sections[2].sh_offset = order(static_cast<Off>(image.stampOffset.value_or(stampOffset)), swap);
    sections[2].sh_size = order(static_cast<Off>(image.stampSize.value_or(image.stamp.size())), swap);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += names + image.stamp;
    bytes.resize(tableOffset, '\0');
    bytes.append(reinterpret_cast<const char*>(sections), sizeof sections);
    return bytes;
}

std::string elf64(const Image& image) {
    return elf<Elf64_Ehdr, Elf64_Shdr>(image, ELFCLASS64);
}
std::string elf32(const Image& image) {
    return elf<Elf32_Ehdr, Elf32_Shdr>(image, ELFCLASS32);
}

std::optional<std::string> versionOf(const TempDir& folder, const std::string& bytes) {
    folder.write("image", bytes);
    return Rinvo::getFileVersion(folder.file("image"));
}

} // namespace

TEST(FileVersion, StampedLibraryOfTheBuildCarriesTheProjectVersion) {
    EXPECT_EQ(Rinvo::getFileVersion(std::string(RINVO_STAMPED_FIXTURE)), RINVO_PROJECT_VERSION);
    // The wide form, on a copy with a non-ASCII name.
    TempDir folder;
    const fs::path copy = folder.path() / fs::path(u8"versión-ß.so");
    fs::copy_file(RINVO_STAMPED_FIXTURE, copy);
    EXPECT_EQ(Rinvo::getFileVersion(Rinvo::toWide(copy.string())), RINVO_PROJECT_VERSION);
}

TEST(FileVersion, FilesWithoutAStampHaveNoVersion) {
    TempDir folder;
    EXPECT_EQ(Rinvo::getFileVersion(std::string(RINVO_UNSTAMPED_FIXTURE)), std::nullopt);
    EXPECT_EQ(Rinvo::getFileVersion((folder.path() / "missing.so").string()), std::nullopt);
    EXPECT_EQ(Rinvo::getFileVersion(folder.path().string()), std::nullopt);
    EXPECT_EQ(versionOf(folder, ""), std::nullopt);
    EXPECT_EQ(versionOf(folder, "plain text, not a program"), std::nullopt);
    EXPECT_EQ(versionOf(folder, std::string(ELFMAG) + "\2"), std::nullopt); // truncated header
}

TEST(FileVersion, HandMadeImagesOfBothClassesAndByteOrders) {
    TempDir folder;
    for (bool bigEndian : {false, true}) {
        Image image;
        image.bigEndian = bigEndian;
        EXPECT_EQ(versionOf(folder, elf64(image)), "2.5.17.4") << bigEndian;
        EXPECT_EQ(versionOf(folder, elf32(image)), "2.5.17.4") << bigEndian;
    }
}

TEST(FileVersion, DamagedImagesAreCheckedAgainstTheFileSize) {
    TempDir folder;
    struct Case {
        const char* what;
        Image image;
        std::optional<std::string> expected;
    };
    auto with = [](auto change) {
        Image image;
        change(image);
        return image;
    };
    const Case cases[] = {
        {"stamp beyond the end", with([](Image& i) { i.stampOffset = 1u << 20; }), ""},
        {"stamp size beyond the end", with([](Image& i) { i.stampSize = ~0ull >> 1; }), ""},
        {"empty stamp", with([](Image& i) { i.stampSize = 0; }), ""},
        {"stamp without contents", with([](Image& i) { i.stampType = SHT_NOBITS; }), ""},
        {"stamp not a version", with([](Image& i) { i.stamp = "garbage"; }), ""},
        {"stamp with a 17-bit number", with([](Image& i) { i.stamp = "1.65536.0.0"; }), ""},
        {"stamp with three numbers", with([](Image& i) { i.stamp = "1.2.3"; }), ""},
        {"stamp with five numbers", with([](Image& i) { i.stamp = "1.2.3.4.5"; }), ""},
        {"stamp at the largest numbers", with([](Image& i) { i.stamp = "65535.0.65535.65535"; }),
         "65535.0.65535.65535"},
        {"stamp without terminator", with([](Image& i) { i.stamp = "1.2.3.4"; }), "1.2.3.4"},
        {"section table beyond the end", with([](Image& i) { i.tableOffset = 1u << 20; }), std::nullopt},
        {"section table at a huge offset", with([](Image& i) { i.tableOffset = ~0ull; }), std::nullopt},
        {"name table index out of range", with([](Image& i) { i.namesIndex = 7; }), std::nullopt},
        {"name table is the null section", with([](Image& i) { i.namesIndex = 0; }), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(versionOf(folder, elf64(c.image)), c.expected) << c.what;
        EXPECT_EQ(versionOf(folder, elf32(c.image)), c.expected) << c.what << " (32-bit)";
    }
    // Cut off in the middle of the section table.
    auto cut = elf64(Image{});
    cut.resize(cut.size() - 10);
    EXPECT_EQ(versionOf(folder, cut), std::nullopt);
}

TEST(CompareVersion, NumberByNumber) {
    struct Case {
        const char *a, *b;
        int expected;
    };
    const Case cases[] = {
        {"1.0.0.12", "1.0.0.9", 1},
        {"1.0", "1.0.0.0", 0},
        {"1.2", "1.2.0", 0},
        {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},
        {"", "", 0},
        {"", "0.0", 0},
        {"1.0.0.0", "", 1},
        {"2.0", "10.0", -1},
        {"1.2.3.4", "1.2.3.4", 0},
        // Components beyond 32 bits.
        {"4294967296", "4294967295", 1},
        {"1.2147483648", "1.2147483647", 1},
        {"1.0.0.99999999999", "1.0.0.99999999998", 1},
        {"9223372036854775807", "9223372036854775806", 1},
        // Beyond 64 bits both saturate.
        {"18446744073709551615", "18446744073709551614", 0},
        // Every character counts as its distance from '0', below it too.
        {"1.0 ", "1.0", -1},
        {"1.-1", "1.0", -1},
        {"1.a", "1.9", 1},
        {"2", "1.99999999999999", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rinvo::compareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Rinvo::compareVersion(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}
