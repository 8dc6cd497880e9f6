// System folders, empty when the folder does not exist or its path is 260
// characters or longer:
// - fonts: /usr/share/fonts;
// - the system ("Windows") folder: the system root itself, "/";
// - program files: /opt, where add-on application packages are installed.
#pragma once

#include <string>

namespace Rinvo {

std::string getFontsFolder();
std::string getWindowsFolder();
std::string getProgramFilesFolder();

} // namespace Rinvo
