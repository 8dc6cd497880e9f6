// Recordings in a real second process: one whose file meets a size limit, one killed
// while it records. Either way what was written before must play back.
#include "media_probe.h"

#include "lumora/testing/temp_dir.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

namespace lumora::recorder {
namespace {

// Generous: the child ends on its own long before, on any machine that runs at all.
constexpr int kChildTimeoutMs = 180'000;

double durationOf(const QJsonObject& object) {
    return object["duration"].toString().toDouble();
}

class RecordingChild {
public:
    explicit RecordingChild(const QStringList& arguments) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(RECORDING_CHILD, arguments);
    }
    ~RecordingChild() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Reads the child's report up to the line that starts with `prefix`; false when the
    // child ends or stays silent first.
    bool waitForLine(const QString& prefix) {
        while (true) {
            while (process_.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
                lines_ << line;
                if (line.startsWith(prefix)) {
                    return true;
                }
            }
            if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(kChildTimeoutMs)) {
                return false;
            }
        }
    }
    void kill() {
        process_.kill();
        process_.waitForFinished(kChildTimeoutMs);
    }
    bool finish() {
        const bool ended = process_.waitForFinished(kChildTimeoutMs);
        lines_ << QString::fromLocal8Bit(process_.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return ended;
    }
    const QStringList& lines() const { return lines_; }
    QString report() const { return lines_.join(" | "); }

private:
    QProcess process_;
    QStringList lines_;
};

// In real time, with sound: the size limit ends the recording, and what plays of it goes to
// the keeping place, told with its length.
TEST(RecordingFailure, AFileThatMeetsItsSizeLimitStopsWithTheReasonAndWhatWasWrittenPlays) {
    lumora::test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("limited_temp.mp4"));
    const QString kept = QString::fromStdString(dir.file("Videos/limited.mp4"));
    // Room for a few fragments of the child's noise, far less than it would go on to write.
    RecordingChild child({file, QString::number(3 * 1024 * 1024), kept});
    ASSERT_TRUE(child.finish()) << child.report().toStdString();

    EXPECT_TRUE(child.lines().contains("failed File too large")) << child.report().toStdString();
    EXPECT_TRUE(child.lines().contains("stopped false")) << child.report().toStdString();
    EXPECT_FALSE(child.lines().contains("stopped true")) << child.report().toStdString();
    const QStringList saved = child.lines().filter(QRegularExpression("^saved \\d+ at "));
    ASSERT_EQ(saved.size(), 1) << child.report().toStdString();
    EXPECT_TRUE(saved.front().endsWith(" at " + kept)) << child.report().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));

    const QJsonObject probed = test::probeStreams(kept);
    EXPECT_EQ(test::streamOfType(probed, "video")["codec_name"].toString(), "h264") << child.report().toStdString();
    EXPECT_EQ(test::streamOfType(probed, "audio")["codec_name"].toString(), "aac") << child.report().toStdString();
    EXPECT_NEAR(durationOf(probed["format"].toObject()), saved.front().split(' ').at(1).toDouble() / 1000.0, 0.1);
    EXPECT_GT(test::streamOfType(probed, "video")["nb_read_packets"].toString().toInt(), 0);
}

TEST(RecordingFailure, ARecordingKilledAfterTwoSecondsLeavesAPlayableFile) {
    lumora::test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("killed.mp4"));
    RecordingChild child({file});
    ASSERT_TRUE(child.waitForLine("recorded 2000")) << child.report().toStdString();
    // A loaded machine may still hold the first packets in the encoder and in the
    // interleaving with the sound; the kill must meet a file that has begun.
    QDeadlineTimer deadline(kChildTimeoutMs);
    while (QFileInfo(file).size() == 0 && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    child.kill();

    const QJsonObject probed = test::probeStreams(file);
    const QJsonObject video = test::streamOfType(probed, "video");
    EXPECT_EQ(video["codec_name"].toString(), "h264") << child.report().toStdString();
    EXPECT_EQ(video["width"].toInt(), 320);
    EXPECT_GT(durationOf(probed["format"].toObject()), 0.0);
    EXPECT_GT(video["nb_read_packets"].toString().toInt(), 0);
}

} // namespace
} // namespace lumora::recorder
