/*
 * Runs ffprobe as a child process and hands its JSON answer to the tests. A failed run becomes an
 * empty object, in which the other readers find no stream and no frame, so a test fails at its own
 * expectation.
 */
#include "media_probe.h"

#include <QJsonDocument>
#include <QProcess>

namespace lumora::recorder::test {

QJsonObject probe(const QString& target, const QStringList& arguments) {
    QProcess process;
    process.start(FFPROBE, QStringList{"-v", "error", "-print_format", "json"} + arguments + QStringList{target});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject probeStreams(const QString& target) {
    return probe(target, {"-show_streams", "-show_format", "-count_packets"});
}

QJsonObject streamOfType(const QJsonObject& probed, const QString& codecType) {
    // The first stream of the type wins; without one the result is an empty object.
    for (const QJsonValue& stream : probed["streams"].toArray()) {
        if (stream["codec_type"].toString() == codecType) {
            return stream.toObject();
        }
    }
    return {};
}

QString videoPictureTypes(const QString& target) {
    const QJsonObject frames = probe(target, {"-select_streams", "v", "-show_entries", "frame=pict_type"});
    QString types;
    for (const QJsonValue& frame : frames["frames"].toArray()) {
        types += frame["pict_type"].toString();
    }
    return types;
}

QString probeComplaints(const QString& file) {
    QProcess process;
    // Listing the packets makes ffprobe read through the file, and "-v error" leaves only errors
    // on stderr, the one output used here.
    process.start(FFPROBE, {"-v", "error", "-show_packets", "-of", "compact", file});
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
}

} // namespace lumora::recorder::test
