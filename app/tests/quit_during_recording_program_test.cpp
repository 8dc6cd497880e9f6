// The session ends the program while it records: the recording is finished and saved
// into the Videos folder, as a quit from the tray would, and the program exits with 0.
#include "program_test_support.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <optional>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;

} // namespace

class QuitDuringRecordingProgramTest : public QObject {
    Q_OBJECT
private slots:
    void aTerminationSignalSavesTheRecording() {
        QVERIFY(home_.prepare(1));
        QVERIFY(home_.setSetting("cameraSettings/curPageId", "studio"));
        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QTRY_VERIFY_WITH_TIMEOUT(home_.readLog().contains("open camera success"), kDeadlineMs);
        // Just after the camera opens the studio's tiles may not have placed it yet and a
        // start then does not begin: start again until the recording pill shows.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            QVERIFY(clickItem("shareButton3"));
            for (QDeadlineTimer shown(5000); !shown.hasExpired() && !started; QTest::qWait(100))
                started = program_test::reportedItem(home_, "recordingStateText").has_value();
        }
        QVERIFY(started);
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 2; }));

        QVERIFY(program_test::terminate(program_));
        const QString log = home_.readLog();

        const QStringList saved = QDir(home_.filePath("Videos")).entryList({"*.mp4"}, QDir::Files);
        QVERIFY2(saved.size() == 1, qPrintable(saved.join(", ") + "\n" + log.right(3000)));
        // Moved whole from the temporary folder, not left behind there.
        QDirIterator temporary(home_.filePath("tmp"), {"*_temp.mp4"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!temporary.hasNext());
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=codec_type,nb_read_frames",
                                "-of", "json", home_.filePath("Videos/" + saved[0])});
        QVERIFY(probe.waitForFinished(30000));
        const QJsonArray streams =
            QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray();
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams[0].toObject().value("codec_type").toString(), QString("video"));
        // Its pictures decode. How many fill the two seconds the pill showed depends on the
        // machine: a loaded one leaves slots without a new picture empty.
        const int frames = streams[0].toObject().value("nb_read_frames").toString().toInt();
        QVERIFY2(frames >= 1, qPrintable(QString("the saved recording has %1 pictures").arg(frames)));

        // Through the interface's own quit, in time.
        QVERIFY2(log.contains("quit requested") && !log.contains("exiting now"), qPrintable(log.right(3000)));
        const QString warning = program_test::firstQmlWarning(QString::fromUtf8(program_.readAll()));
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
    }

    void cleanupTestCase() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

private:
    template <typename Condition> bool waitFor(const QString& name, Condition condition) {
        QDeadlineTimer deadline(kDeadlineMs);
        while (!deadline.hasExpired()) {
            const auto item = program_test::reportedItem(home_, name);
            if (item && condition(*item))
                return true;
            QTest::qWait(100);
        }
        qWarning().noquote() << "no" << name << "in time; the log ends:" << home_.readLog().right(3000);
        return false;
    }
    // Clicked once it rests, enabled, after the start-up cover has gone.
    bool clickItem(const QString& name) {
        std::optional<ReportedItem> last;
        QDeadlineTimer deadline(kDeadlineMs);
        while (!deadline.hasExpired()) {
            const auto item = program_test::reportedItem(home_, name);
            if (item && item->enabled && last && item->rect == last->rect &&
                !program_test::reportedItem(home_, "busyLoading"))
                return program_test::click(*item);
            last = item;
            QTest::qWait(300);
        }
        qWarning() << name << "never rested";
        return false;
    }

    program_test::ProgramHome home_;
    QProcess program_;
};

QTEST_MAIN(QuitDuringRecordingProgramTest)
#include "quit_during_recording_program_test.moc"
