// What a recording cut off by a failed write still holds.
#pragma once

#include <QString>

#include <cstdint>

namespace lumora::recorder {

struct SavedPart {
    // The file holds at least one whole picture that a player can show.
    bool playable = false;
    // How long its video plays, in milliseconds.
    int64_t milliseconds = 0;
};

// Cuts a fragmented MP4 back to its last whole fragment (a write that failed may have left
// part of one) and tells how much of it plays: nothing, for a header without a picture.
// The cut needs no free space. A first fragment cut short, and a file in another
// container, are measured as they are.
SavedPart keepWholeFragments(const QString& path);

} // namespace lumora::recorder
