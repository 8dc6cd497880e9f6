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
// What ffprobe says while it reads every packet: nothing, for a file that plays whole.
QString probeComplaints(const QString& file);

} // namespace lumora::recorder::test
