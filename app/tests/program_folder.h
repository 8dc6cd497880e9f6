// A program folder as an installation lays it out, for program tests that run LumoraVideo
// from a folder of their own: the program looks for its models and pictures beside itself.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

namespace program_test {

// The built-in backgrounds' pictures, under the names their records give.
inline const QStringList& backgroundPictureNames() {
    static const QStringList names = {"office.jpg", "office2.jpg", "cafe.jpg", "living_room.jpg", "outdoor.jpg"};
    return names;
}

// The program, its translations and pictures, and the stand-in background models in
// `modelDir` under their shipped names. The program is linked in when the file system
// allows it, else copied; the rest are links to the build's own files. Empty on failure.
inline QString programFolderWithModels(const QString& folder, const QString& modelDir) {
    const QDir app(folder);
    if (!app.mkpath("models/bkg"))
        return {};
    const QString program = app.filePath("LumoraVideo");
    if (::link(LUMORA_VIDEO_PROGRAM, QFile::encodeName(program).constData()) != 0 &&
        !QFile::copy(LUMORA_VIDEO_PROGRAM, program))
        return {};
    const QDir built(QFileInfo(LUMORA_VIDEO_PROGRAM).absolutePath());
    for (const QString& name : QStringList{"language", "brb.png"} + backgroundPictureNames()) {
        if (!QFile::link(built.filePath(name), app.filePath(name)))
            return {};
    }
    const QDir models(modelDir);
    for (const char* name : {"TQBkgSeg.edat", "TQYXSeg-b.edat", "TQYXSeg-s.edat"}) {
        if (!QFile::copy(models.filePath(name), app.filePath(QString("models/bkg/") + name)))
            return {};
    }
    return program;
}

} // namespace program_test
