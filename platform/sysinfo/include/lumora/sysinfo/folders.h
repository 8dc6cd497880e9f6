// The system folders that the other platform names as special folders, below the
// system root:
// - fonts: /usr/share/fonts, where the distribution installs font files;
// - the system folder: the root itself, the top of the installed system;
// - program files: /opt, the folder for add-on application packages.
#pragma once

#include <filesystem>
#include <optional>

namespace lumora::sysinfo {

// No value when the folder does not exist.
std::optional<std::filesystem::path> fontsFolder();
std::optional<std::filesystem::path> systemFolder();
std::optional<std::filesystem::path> programFilesFolder();

} // namespace lumora::sysinfo
