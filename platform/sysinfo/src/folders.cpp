/*
 * Locates the fonts, system and program folders below the current system root; each path passes
 * through `existing`, so a caller gets either a folder that was there when checked or no value.
 */
#include "lumora/sysinfo/folders.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

namespace lumora::sysinfo {
namespace {

std::optional<std::filesystem::path> existing(std::filesystem::path folder) {
    if (!isFolder(folder))
        return std::nullopt;
    return folder;
}

} // namespace

std::optional<std::filesystem::path> fontsFolder() {
    return existing(systemPath("/usr/share/fonts"));
}

std::optional<std::filesystem::path> systemFolder() {
    return existing(sysRoot());
}

std::optional<std::filesystem::path> programFilesFolder() {
    return existing(systemPath("/opt"));
}

} // namespace lumora::sysinfo
