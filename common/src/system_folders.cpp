#include "rinvo/system_folders.h"

#include "lumora/sysinfo/folders.h"

namespace Rinvo {
namespace {

// The folder buffer of the platform holds 260 characters with the terminator.
constexpr std::size_t kMaxFolderPath = 259;

std::string folderText(const std::optional<std::filesystem::path>& folder) {
    if (!folder)
        return {};
    std::string text = folder->string();
    return text.size() <= kMaxFolderPath ? text : std::string();
}

} // namespace

std::string getFontsFolder() {
    return folderText(lumora::sysinfo::fontsFolder());
}
std::string getWindowsFolder() {
    return folderText(lumora::sysinfo::systemFolder());
}
std::string getProgramFilesFolder() {
    return folderText(lumora::sysinfo::programFilesFolder());
}

} // namespace Rinvo
