// How saving a photo or a PDF ended, with the system's reason for a failure.
#pragma once

#include <QString>

namespace lumora::controller {

struct SaveResult {
    bool saved = false;
    // The errno behind a failure (of the file's open, write, fsync, close or rename, or
    // ENOMEM where the picture or document could not be made); 0 when saved or when no
    // system error lies behind the failure.
    int error = 0;

    explicit operator bool() const { return saved; }
    // The system's words for `error`, in the user's language; empty when it is 0.
    QString reason() const;

    static SaveResult success() { return {true, 0}; }
    static SaveResult failure(int error = 0) { return {false, error}; }
};

} // namespace lumora::controller
