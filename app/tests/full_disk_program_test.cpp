// The program records until its user's small disk is full: the recording stops, what plays
// of it lies in the Videos folder, nothing is left in the temporary folder, and the window
// says why it stopped, how long the saved part is and where it lies. The home (with Videos
// and the temporary folder inside) is a real small file system, whose writes fail in the
// kernel as a user's full disk does.
#include "program_test_support.h"

#include "lumora/testing/small_file_system.h"

#include <QtTest>

#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
// Room for some seconds of a pattern camera's recording and for nothing much else.
constexpr int64_t kDiskBytes = 16 << 20;

} // namespace

class FullDiskProgramTest : public QObject {
    Q_OBJECT
private slots:
    void aRecordingThatFillsTheDiskIsKeptInVideosAndToldOnce() {
        const auto disk = startOnASmallDisk();
        if (!disk)
            QSKIP("no small file system can be mounted here");
        if (QTest::currentTestFailed())
            return;
        const QString home = QString::fromStdString(disk->path().string());
        QVERIFY(startRecording());
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 1; }));
        // The recording goes on until the disk takes no more, then the pill goes.
        QVERIFY(program_test::waitGone(*home_, "recordingStateText", 5 * kDeadlineMs));
        QVERIFY(waitFor("toastText", [](const ReportedItem& item) { return !item.text.isEmpty(); }));
        const QString message = program_test::reportedItem(*home_, "toastText")->text;
        screenshot("program_full_disk_message.png");
        qInfo().noquote() << "the message:" << message;

        const QStringList saved = QDir(home + "/Videos").entryList({"*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(saved.size(), 1);
        const QString kept = home + "/Videos/" + saved.front();
        QVERIFY2(saved.front().endsWith(".mp4") && !saved.front().endsWith("_temp.mp4"), qPrintable(saved.front()));
        QDirIterator temporary(home + "/tmp", {"*.mp4"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!temporary.hasNext(), qPrintable(temporary.hasNext() ? temporary.next() : QString()));

        // One message, which says why, how long and where.
        const QRegularExpression told(
            "^The recording stopped: No space left on device\\. What was recorded until then \\((\\d\\d):(\\d\\d):(\\d\\d)\\) is saved as (.+)$");
        const QRegularExpressionMatch match = told.match(message);
        QVERIFY2(match.hasMatch(), qPrintable(message));
        QCOMPARE(match.captured(4), kept);
        const int toldSeconds = match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
        QCOMPARE(home_->readLog().count("recording failed: No space left on device"), 1);

        // The part plays to its end, as long as the message says.
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", kept});
        QVERIFY(probe.waitForFinished(30000));
        const QString complaints = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
        const double seconds = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toDouble();
        QVERIFY2(seconds >= 1.0, qPrintable(QString::number(seconds)));
        QCOMPARE(int(seconds), toldSeconds);

        const QString problem = program_test::endProgramCleanly(program_);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A recording started on a disk already full: nothing was recorded, the window says so,
    // and no empty or header-only file is left anywhere.
    void aRecordingStartedOnAFullDiskLeavesNothingAndSaysSo() {
        const auto disk = startOnASmallDisk();
        if (!disk)
            QSKIP("no small file system can be mounted here");
        if (QTest::currentTestFailed())
            return;
        const QString home = QString::fromStdString(disk->path().string());
        disk->fill();

        QVERIFY(startRecording());
        QVERIFY(program_test::waitGone(*home_, "recordingStateText", kDeadlineMs));
        QVERIFY(waitFor("toastText", [](const ReportedItem& item) { return !item.text.isEmpty(); }));
        const QString message = program_test::reportedItem(*home_, "toastText")->text;
        screenshot("program_full_disk_nothing_recorded.png");
        QCOMPARE(message, QString("The recording stopped: No space left on device. Nothing was recorded."));
        QCOMPARE(QDir(home + "/Videos").entryList(QDir::Files | QDir::Hidden), QStringList());
        QDirIterator temporary(home + "/tmp", {"*.mp4"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!temporary.hasNext(), qPrintable(temporary.hasNext() ? temporary.next() : QString()));

        const QString problem = program_test::endProgramCleanly(program_);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanup() { program_test::killIfRunning(program_); }

private:
    // The program on the studio page with one pattern camera, the user's files on a small
    // disk; none where no file system can be mounted: a plain folder has no end of its own,
    // and the file-size limit would stop the program's every file.
    std::unique_ptr<lumora::test::SmallFileSystem> startOnASmallDisk() {
        auto disk = std::make_unique<lumora::test::SmallFileSystem>(kDiskBytes);
        if (disk->kind() != lumora::test::SmallFileSystem::Kind::Tmpfs)
            return nullptr;
        startProgramWithHomeOn(QString::fromStdString(disk->path().string()));
        return disk;
    }
    void startProgramWithHomeOn(const QString& home) {
        home_ = std::make_unique<program_test::ProgramHome>();
        QVERIFY(QDir().mkpath(home + "/tmp"));
        QVERIFY(home_->prepare(1));
        // Only the user's files lie on the small disk: the program's own settings and log
        // stay readable for the test, as on a disk whose user data filled up.
        home_->setEnvironment("HOME", home);
        home_->setEnvironment("TMPDIR", home + "/tmp");
        home_->setEnvironment("XDG_CACHE_HOME", home_->filePath("cache"));
        QVERIFY(home_->setSetting("cameraSettings/curPageId", "studio"));
        program_.setProcessEnvironment(home_->environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(program_test::waitForLog(*home_, "open camera success", kDeadlineMs));
    }

    // Just after the camera opens the studio's tiles may not have placed it yet and a start
    // then does not begin: start again until the controller has begun one.
    bool startRecording() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!program_test::clickWhenResting(*home_, "shareButton3", kDeadlineMs))
                return false;
            for (QDeadlineTimer shown(5000); !shown.hasExpired(); QTest::qWait(100)) {
                if (home_->readLog().contains("start recording, file path: "))
                    return true;
            }
        }
        return program_test::toldWithLog(false, *home_, "the recording did not start");
    }
    template <typename Condition> bool waitFor(const QString& name, Condition condition) {
        return program_test::waitForItem(*home_, name, kDeadlineMs, condition);
    }
    void screenshot(const QString& name) {
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        QVERIFY(program_test::saveScreenshot(QString(SCREENSHOT_DIR) + "/" + name));
    }

    std::unique_ptr<program_test::ProgramHome> home_;
    QProcess program_;
};

int main(int argc, char** argv) {
    // Before any thread: the small disk is mounted in this test's own mounts, which the
    // program inherits and the machine never sees.
    lumora::test::EnterPrivateMounts();
    QGuiApplication application(argc, argv);
    FullDiskProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "full_disk_program_test.moc"
