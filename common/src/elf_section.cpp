#include "elf_section.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <vector>

namespace Rinvo {
namespace {

class ElfFile {
public:
    ElfFile(const std::filesystem::path& path, std::uint64_t size) : m_in(path, std::ios::binary), m_size(size) {}

    bool good() const { return static_cast<bool>(m_in); }
    std::uint64_t size() const { return m_size; }
    void setSwapped(bool swapped) { m_swapped = swapped; }

    bool read(std::uint64_t offset, void* data, std::uint64_t length) {
        if (offset > m_size || length > m_size - offset)
            return false;
        m_in.clear();
        m_in.seekg(static_cast<std::streamoff>(offset));
        m_in.read(static_cast<char*>(data), static_cast<std::streamsize>(length));
        return static_cast<std::uint64_t>(m_in.gcount()) == length;
    }

    template <typename T> T fix(T value) const {
        if (!m_swapped)
            return value;
        T result{};
        auto* in = reinterpret_cast<const unsigned char*>(&value);
        auto* out = reinterpret_cast<unsigned char*>(&result);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out[i] = in[sizeof(T) - 1 - i];
        return result;
    }

private:
    std::ifstream m_in;
    std::uint64_t m_size;
    bool m_swapped = false;
};

template <typename Ehdr, typename Shdr>
std::optional<ElfSection> findSection(ElfFile& file, std::string_view name, std::size_t maxBytes) {
    Ehdr header;
    if (!file.read(0, &header, sizeof header))
        return std::nullopt;
    const std::uint64_t tableOffset = file.fix(header.e_shoff);
    const std::uint64_t entrySize = file.fix(header.e_shentsize);
    std::uint64_t count = file.fix(header.e_shnum);
    std::uint64_t namesIndex = file.fix(header.e_shstrndx);
    if (tableOffset == 0 || tableOffset > file.size() || entrySize < sizeof(Shdr))
        return std::nullopt;
    auto sectionHeader = [&](std::uint64_t index, Shdr& section) {
        if (index > (file.size() - tableOffset) / entrySize)
            return false;
        if (!file.read(tableOffset + index * entrySize, &section, sizeof section))
            return false;
        return true;
    };
    // Very large tables keep their real count and name index in the first entry.
    if (count == 0 || namesIndex == SHN_XINDEX) {
        Shdr first;
        if (!sectionHeader(0, first))
            return std::nullopt;
        if (count == 0)
            count = file.fix(first.sh_size);
        if (namesIndex == SHN_XINDEX)
            namesIndex = file.fix(first.sh_link);
    }
    if (count > (file.size() - tableOffset) / entrySize || namesIndex >= count)
        return std::nullopt;
    Shdr namesSection;
    if (!sectionHeader(namesIndex, namesSection) || file.fix(namesSection.sh_type) == SHT_NOBITS)
        return std::nullopt;
    const std::uint64_t namesOffset = file.fix(namesSection.sh_offset);
    const std::uint64_t namesSize = file.fix(namesSection.sh_size);
    if (namesOffset > file.size() || namesSize > file.size() - namesOffset || namesSize > (64u << 20))
        return std::nullopt;
    std::vector<char> names(static_cast<std::size_t>(namesSize));
    if (!file.read(namesOffset, names.data(), namesSize))
        return std::nullopt;
    for (std::uint64_t index = 1; index < count; ++index) {
        Shdr section;
        if (!sectionHeader(index, section))
            return std::nullopt;
        const std::uint64_t nameOffset = file.fix(section.sh_name);
        if (nameOffset >= names.size())
            continue;
        const char* sectionName = names.data() + nameOffset;
        const std::size_t room = names.size() - static_cast<std::size_t>(nameOffset);
        if (strnlen(sectionName, room) != name.size() || std::memcmp(sectionName, name.data(), name.size()) != 0)
            continue;
        ElfSection found;
        const std::uint64_t offset = file.fix(section.sh_offset);
        const std::uint64_t size = file.fix(section.sh_size);
        if (file.fix(section.sh_type) == SHT_NOBITS || size == 0 || offset > file.size() || size > file.size() - offset)
            return found;
        found.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)));
        found.readable = file.read(offset, found.bytes.data(), found.bytes.size());
        if (!found.readable)
            found.bytes.clear();
        return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<ElfSection> readElfSection(const std::filesystem::path& path, std::string_view name,
                                         std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    ElfFile file(path, size);
    unsigned char ident[EI_NIDENT];
    if (!file.good() || !file.read(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    const bool little = std::endian::native == std::endian::little;
    if (ident[EI_DATA] == ELFDATA2LSB)
        file.setSwapped(!little);
    else if (ident[EI_DATA] == ELFDATA2MSB)
        file.setSwapped(little);
    else
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return findSection<Elf64_Ehdr, Elf64_Shdr>(file, name, maxBytes);
    if (ident[EI_CLASS] == ELFCLASS32)
        return findSection<Elf32_Ehdr, Elf32_Shdr>(file, name, maxBytes);
    return std::nullopt;
}

} // namespace Rinvo
