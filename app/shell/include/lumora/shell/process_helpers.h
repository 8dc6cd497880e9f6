// Looks for running processes by executable name.
#pragma once

#include <QString>

namespace utils {

// True when a process of this user or another runs an executable of that file name,
// compared without regard to case.
bool isProcessRunning(const QString& executableName);

} // namespace utils
