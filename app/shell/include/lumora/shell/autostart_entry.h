// Start at log-on: an XDG autostart entry that runs the program with the launch-mode
// argument of a start by the system.
#pragma once

#include <QString>

namespace autostart {

inline constexpr const char* kEntryName = "TQ Lumora Video";
inline constexpr const char* kStartArgument = "autoStartWithSystem";

// <config folder>/autostart/lumora-video.desktop
QString entryPath(const QString& configFolder);

// The Exec value that runs `program` with the start argument: the program quoted and
// escaped by the Desktop Entry rules, so a path with blanks, quotes, `$`, `\` or `%`
// names exactly that file.
QString execLine(const QString& program);

// The whole entry file.
QByteArray entryText(const QString& program);

// Writes the entry (making the autostart folder when missing).
bool add(const QString& configFolder, const QString& program);
// Deletes the entry; an entry that does not exist is success too.
bool remove(const QString& configFolder);
// Writes an existing entry again for `program`, so that it follows a moved program.
// False, and nothing written, when there is no entry; a damaged entry is deleted.
bool update(const QString& configFolder, const QString& program);

} // namespace autostart
