// Still pictures of the canvas: where they go, whether a target can be written, and
// the frozen canvas written as a JPEG- or PNG-encoded picture file.
#pragma once

#include "lumora/controller/save_result.h"
#include "lumora/pipeline/frame_data.h"

#include <QString>
#include <QUrl>

#include <opencv2/core/mat.hpp>

namespace lumora::controller {

// False for an invalid URL and for an existing folder in which no file can be
// created; true for anything else (a file, or a path that does not exist yet).
bool checkUrl(const QUrl& url);

// True only for a local file with an absolute path whose folder exists and lets a file be
// created: never a relative path (it would land wherever the program was started), a folder
// or a name in a folder the user never saw.
bool isSaveTarget(const QUrl& url);

// What a photo is encoded as: the name's own picture extension decides.
enum class StillEncoding { Jpeg, Png };

struct StillTarget {
    QString path;
    StillEncoding encoding = StillEncoding::Jpeg;
};

// The file a photo (or, with `pdf`, a PDF) chosen as `path` is written to: a name
// without the kind's extension gets ".jpg" (".pdf"); ".png" keeps a PNG photo.
StillTarget stillTarget(const QString& path, bool pdf);

// The user's Pictures folder (the XDG location), created when missing; empty when it
// cannot be made.
QString picturesFolder();

// The record's I420 picture as BGR; empty when the record holds no picture.
cv::Mat stillToBgr(const FrameData& frame);

// The picture encoded into `path`, whole or not at all: saved only when every byte
// reached the file; a failure leaves no part of it and an existing file as it was, and
// says the system's reason where there is one.
SaveResult writeStill(const cv::Mat& bgr, const QString& path, StillEncoding encoding);

} // namespace lumora::controller
