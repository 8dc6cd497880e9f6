// Where a recording is written while it runs: a folder of this user's own under the
// temporary folder, and the file created there exclusively.
#pragma once

#include <QString>

namespace lumora::controller {

// `<temp>/LumoraVideo-<uid>`, created with owner-only rights. Empty when it cannot be made
// or when what is found there is not this user's own private folder (another user could
// otherwise plant or read recordings).
QString recordingFolder(const QString& tempFolder);

// Where a recording at `recordingPath` ("<name>_temp.mp4") is kept when it cannot be moved
// where the user asked: its own proposed name, "<name>.mp4", in `videosFolder`. Empty without
// a Videos folder.
QString keptRecordingPath(const QString& recordingPath, const QString& videosFolder);

// The user's Videos folder (the XDG location), created when missing, so a save dialog lists
// that folder and not another; empty when it cannot be made.
QString videosFolder();

// Creates `path` as a new file; false when anything, a link included, is already there.
bool createRecordingFile(const QString& path);

} // namespace lumora::controller
