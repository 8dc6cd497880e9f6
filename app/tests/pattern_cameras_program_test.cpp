// The real LumoraVideo on an X server with two pattern cameras: the camera list holds
// them, the window shows their moving pictures, an application reading the virtual
// camera gets the processed canvas rather than the placeholder pictures, and the
// program shuts down with status 0. Screenshots go to the build's screenshots folder.
#include "program_under_xvfb.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <memory>
#include <vector>

using program_test::allBlack;
using program_test::Capture;
using program_test::PictureChange;
using program_test::pictureChange;
using program_test::ProgramRun;

namespace {

// Checks of pieces the root window does not have yet, skipped until it does: switch
// each on once its piece is in. The camera views show the camera pictures:
constexpr bool kPreviewShown = true;

} // namespace

class PatternCamerasProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(run_.prepare());
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    }

    void twoPatternCamerasTakeTheWholeRoad() {
        // What the reader gets while no program writes: the placeholder pictures.
        const Capture placeholder = capture(36);
        QVERIFY(!placeholder.frames.empty());

        run_.start(QString(LUMORA_VIDEO_PROGRAM));
        QVERIFY(waitForLog(run_, "Start checking data", 60000));
        QVERIFY(run_.readLog().contains("end to get camera list, count: 2"));

        QVERIFY(waitForLog(run_, "open camera success", 60000));

        // The opened cameras are placed on the sized canvas and feed the virtual camera.
        // The frames may take a moment to reach the canvas after the cameras open.
        // A deadline of its own: the probes' time does not count in QTRY's.
        QDeadlineTimer deadline(30000);
        while (placeholderShare(placeholder) && !deadline.hasExpired())
            QTest::qWait(200);
        const Capture canvas = capture(30);
        QCOMPARE(int(canvas.frames.size()), 30);
        // A program slowed down by a busy machine may miss the reader's wait now and then,
        // which then shows a placeholder picture; a canvas without cameras shows nothing else.
        int processed = 0;
        int moved = 0;
        for (std::size_t i = 0; i < canvas.frames.size(); ++i) {
            if (distanceToPlaceholder(canvas.frames[i], placeholder) <= 8.0)
                continue;
            ++processed;
            if (i > 0 && distanceToPlaceholder(canvas.frames[i - 1], placeholder) > 8.0 &&
                Capture::lumaDistance(canvas.frames[i], canvas.frames[i - 1]) > 0.5)
                ++moved;
        }
        QVERIFY2(processed >= 20, qPrintable(QString("%1 of 30 frames are the canvas").arg(processed)));
        // The placeholder changes once in five frames; the pattern in nearly every one.
        QVERIFY2(moved > processed / 2, qPrintable(QString("%1 of %2 canvas frames moved").arg(moved).arg(processed)));

        // Two screenshots a second apart, kept for a person to look at.
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The window is mapped and drawn a moment after the root file is loaded.
        QImage first;
        QTRY_VERIFY_WITH_TIMEOUT(
            !allBlack(first = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32)), 30000);
        QImage second;
        PictureChange change;
        // The pictures may take a moment to arrive after the camera opens.
        for (int attempt = 0; attempt < (kPreviewShown ? 20 : 1); ++attempt) {
            first = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            QTest::qWait(1000);
            second = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            change = pictureChange(first, second);
            if (change.pictureShare > 0.05 && change.changedShare > 0.3)
                break;
        }
        QVERIFY(first.save(QString(SCREENSHOT_DIR) + "/pattern_cameras_1.png"));
        QVERIFY(second.save(QString(SCREENSHOT_DIR) + "/pattern_cameras_2.png"));
        QVERIFY(toldWithLog(!run_.readLog().contains("refused"), run_, "a camera was refused"));
        if (kPreviewShown) {
            // A picture that covers a good part of the window (the preview is about a fifth
            // of this screen), not an accent or an icon, and that moved.
            QVERIFY2(change.pictureShare > 0.05 && change.changedShare > 0.3,
                     qPrintable(QString("camera picture: %1 of the screen, %2 of it changed")
                                    .arg(change.pictureShare)
                                    .arg(change.changedShare)));
        }

        const QString problem = program_test::endProgramCleanly(run_.program());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (!kPreviewShown)
            QSKIP("the camera views show no camera picture yet: the moving preview is unchecked");
    }

    void cleanupTestCase() { run_.killIfRunning(); }

private:
    static double distanceToPlaceholder(const QByteArray& frame, const Capture& placeholder) {
        double nearest = 1e9;
        for (const QByteArray& picture : placeholder.frames) {
            if (picture.size() == frame.size())
                nearest = std::min(nearest, Capture::lumaDistance(frame, picture));
        }
        return nearest;
    }

    // Whether a short read of the virtual camera still meets a placeholder picture.
    bool placeholderShare(const Capture& placeholder) {
        const Capture probe = capture(5);
        if (probe.frames.empty())
            return true;
        for (const QByteArray& frame : probe.frames) {
            if (distanceToPlaceholder(frame, placeholder) <= 8.0)
                return true;
        }
        return false;
    }

    Capture capture(int count) { return run_.capture(QString(CAPTURE_TOOL), count); }

    ProgramRun run_;
};

QTEST_MAIN(PatternCamerasProgramTest)
#include "pattern_cameras_program_test.moc"
