// Crash reports. Once installed, a fatal signal (segmentation fault, bus error,
// illegal instruction, arithmetic fault, abort, which includes an exception that
// leaves a thread) writes a text report into one file of a per-user folder: the
// signal, the fault address, a backtrace and the process's memory map. The handler
// runs on a stack of its own, so a stack overflow is reported too, uses only
// async-signal-safe calls, and then re-raises the signal with its default action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumora::crashdump {

// A folder owned by this user and closed to everyone else: created with mode 0700
// when missing, never reached through a symbolic link, refused when another user
// owns it or others may write to it. No value when that does not hold.
std::optional<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder);

// The per-user temporary folder named `name`-<user id> below $TMPDIR (else /tmp).
std::filesystem::path userTempFolder(const std::string& name);

// Installs the handler for the process; the report goes to folder/fileName, replaced
// at every crash. False when the folder cannot be made private or the handler cannot
// be installed. A second call moves the report to the new place.
bool install(const std::filesystem::path& folder, const std::string& fileName);

bool isInstalled();

} // namespace lumora::crashdump
