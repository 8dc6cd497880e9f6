// Where the program keeps its data: the program data folder (logs, dumps, the
// transform library's data) and the settings file with its version check.
#pragma once

#include <QString>

namespace utils {

// $XDG_DATA_HOME/TQ/LumoraVideo. The folder is per user on this platform; nothing
// is created here.
QString getProgramDataPath();

// The program data folder, created with its missing parents and owner-only rights,
// as an absolute path. Empty when it cannot be made, or when the folder found there
// belongs to another user or is open to others.
QString createProgramDataPath();

} // namespace utils

inline constexpr const char* kSettingsVersion = "3101";

// Resets the settings file when its "version" is not the current one. Runs once,
// after QSettings::setPath and before anything else reads settings.
void checkQSettingVersion();
