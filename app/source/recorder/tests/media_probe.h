#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace lumora::recorder::test {

// ffprobe's JSON answer for the file (or address) with the given extra arguments.
QJsonObject probe(const QString& target, const QStringList& arguments);
QJsonObject probeStreams(const QString& target);
QJsonObject streamOfType(const QJsonObject& probed, const QString& codecType);
// Key frame flags of the video frames in decoding order, and their picture types.
QString videoPictureTypes(const QString& target);

} // namespace lumora::recorder::test
