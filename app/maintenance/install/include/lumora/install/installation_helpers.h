// Installation operations that a caller may use; nothing in the program calls
// them. Each logs under its own name, catches every exception and answers with a
// boolean. The service operations are awaited on the calling thread.
#pragma once

#include <string>

namespace lumora::install {

// registerUninstaller, then registerDlls, both with the fixed installation folder.
bool registerInstallation();
// Has the companion application's uninstall event run the older generation's
// uninstaller and its install event clear the uninstaller's run-once entry.
bool registerUninstaller(const std::string& installFolder);
// Registers both virtual camera filters; false only after an exception.
bool registerDlls(const std::string& installFolder);
bool stopFrameServerService();
// The running program's folder with its closing separator; empty when unknown.
std::string executableDir();

} // namespace lumora::install
