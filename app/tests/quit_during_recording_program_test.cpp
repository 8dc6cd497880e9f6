// The session ends the program while it records, or while the recording starts: the
// recording is finished and saved into the Videos folder, as a quit from the tray would,
// and the program exits with 0.
#include "program_test_support.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;

} // namespace

class QuitDuringRecordingProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<program_test::ProgramHome>();
        QVERIFY(home_->prepare(1));
        QVERIFY(home_->setSetting("cameraSettings/curPageId", "studio"));
        program_.setProcessEnvironment(home_->environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(waitForLog(*home_, "open camera success", kDeadlineMs));
    }
    void cleanup() { program_test::killIfRunning(program_); }

    void aTerminationSignalSavesTheRecording() {
        QVERIFY(startRecording(
            100, [this] { return program_test::reportedItem(*home_, "recordingStateText").has_value(); }));
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 2; }));

        QVERIFY(program_test::terminate(program_));
        const QString log = home_->readLog();
        const QStringList saved = savedRecordings(log);
        QVERIFY(!saved.isEmpty());
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=codec_type,nb_read_frames",
                                "-of", "json", home_->filePath("Videos/" + saved[0])});
        QVERIFY(probe.waitForFinished(30000));
        const QJsonArray streams =
            QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray();
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams[0].toObject().value("codec_type").toString(), QString("video"));
        // Its pictures decode. How many fill the two seconds the pill showed depends on the
        // machine: a loaded one leaves slots without a new picture empty.
        const int frames = streams[0].toObject().value("nb_read_frames").toString().toInt();
        QVERIFY2(frames >= 1, qPrintable(QString("the saved recording has %1 pictures").arg(frames)));

        quitThroughTheInterface(log);
    }

    // The signal comes while the recorder is still starting: the start that completes after
    // it is stopped at once and saved, and the program ends on its own.
    void aTerminationSignalWhileTheRecordingStartsSavesIt() {
        // The controller has begun the start; the recorder has not reported it yet, or only
        // just: the signal comes within the recording's first second.
        QVERIFY(startRecording(10, [this] { return home_->readLog().contains("start recording, file path: "); }));

        QVERIFY(program_test::terminate(program_));
        const QString log = home_->readLog();
        // Whether the interface still waited for the start (record status 2) depends on the
        // machine; both must end so.
        const QRegularExpression status("quit with record status \\d+");
        qInfo().noquote() << status.match(log).captured(0);
        QVERIFY(!savedRecordings(log).isEmpty());
        quitThroughTheInterface(log);
    }

private:
    // Just after the camera opens the studio's tiles may not have placed it yet and a start
    // then does not begin: start again until `started` holds, looked at every `pollMs`.
    template <typename Condition> bool startRecording(int pollMs, Condition started) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!clickItem("shareButton3"))
                return false;
            for (QDeadlineTimer shown(5000); !shown.hasExpired(); QTest::qWait(pollMs)) {
                if (started())
                    return true;
            }
        }
        toldWithLog(false, *home_, "the recording did not start");
        return false;
    }
    // The one recording of the run, in the Videos folder and nowhere else.
    QStringList savedRecordings(const QString& log) const {
        const QStringList saved = QDir(home_->filePath("Videos")).entryList({"*.mp4"}, QDir::Files);
        if (saved.size() != 1) {
            qWarning().noquote() << "saved:" << saved.join(", ") << "\n" << log.right(3000);
            return {};
        }
        // Moved whole from the temporary folder, not left behind there.
        QDirIterator temporary(home_->filePath("tmp"), {"*_temp.mp4"}, QDir::Files, QDirIterator::Subdirectories);
        if (temporary.hasNext()) {
            qWarning() << "left behind:" << temporary.next();
            return {};
        }
        return saved;
    }
    // Through the interface's own quit, in time, and without a QML warning.
    void quitThroughTheInterface(const QString& log) {
        QVERIFY2(log.contains("quit requested") && !log.contains("exiting now"), qPrintable(log.right(3000)));
        const QString warning = program_test::firstQmlWarning(QString::fromUtf8(program_.readAll()));
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
    }

    template <typename Condition> bool waitFor(const QString& name, Condition condition) {
        return program_test::waitForItem(*home_, name, kDeadlineMs, condition);
    }
    bool clickItem(const QString& name) { return program_test::clickWhenResting(*home_, name, kDeadlineMs); }

    std::unique_ptr<program_test::ProgramHome> home_;
    QProcess program_;
};

QTEST_MAIN(QuitDuringRecordingProgramTest)
#include "quit_during_recording_program_test.moc"
