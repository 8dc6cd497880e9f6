// The real LumoraVideo on an X server with two pattern cameras: the camera list holds
// them, the window shows their moving pictures, an application reading the virtual
// camera gets the processed canvas rather than the placeholder pictures, and the
// program shuts down with status 0. Screenshots go to the build's screenshots folder.
#include "program_test_support.h"

#include <QtTest>

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Checks of pieces the root window does not have yet, skipped until it does: switch
// each on once its piece is in. The camera views show the camera pictures:
constexpr bool kPreviewShown = true;

// Raw YUY2 frames as vcam_capture writes them.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<QByteArray> frames;

    // Mean absolute difference of the luma of two frames.
    static double lumaDistance(const QByteArray& a, const QByteArray& b) {
        double sum = 0;
        for (qsizetype i = 0; i < a.size(); i += 2)
            sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        return sum / double(a.size() / 2);
    }
};

// A camera picture in both screenshots, and how it changed: the pattern is strongly
// coloured where the interface is grey, dark or one accent blue.
struct PictureChange {
    double pictureShare = 0; // of the screen: strongly coloured in both
    double changedShare = 0; // of those pixels: clearly different
};

PictureChange pictureChange(const QImage& a, const QImage& b) {
    PictureChange change;
    if (a.size() != b.size() || a.isNull())
        return change;
    qint64 picture = 0;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (QColor(rowA[x]).hsvSaturation() < 100 || QColor(rowB[x]).hsvSaturation() < 100)
                continue;
            ++picture;
            const int d = std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                          std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
            changed += d > 24 ? 1 : 0;
        }
    }
    change.pictureShare = double(picture) / double(qint64(a.width()) * a.height());
    change.changedShare = picture > 0 ? double(changed) / double(picture) : 0;
    return change;
}

} // namespace

class PatternCamerasProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.prepare(2));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    }

    void twoPatternCamerasTakeTheWholeRoad() {
        // What the reader gets while no program writes: the placeholder pictures.
        const Capture placeholder = capture(36);
        QVERIFY(!placeholder.frames.empty());

        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("Start checking data"), 60000);
        QVERIFY(readLog().contains("end to get camera list, count: 2"));

        QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("open camera success"), 60000);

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
            !program_test::allBlack(first = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32)),
            30000);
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
        QVERIFY2(!readLog().contains("refused"), qPrintable(readLog()));
        if (kPreviewShown) {
            // A picture that covers a good part of the window (the preview is about a fifth
            // of this screen), not an accent or an icon, and that moved.
            QVERIFY2(change.pictureShare > 0.05 && change.changedShare > 0.3,
                     qPrintable(QString("camera picture: %1 of the screen, %2 of it changed")
                                    .arg(change.pictureShare)
                                    .arg(change.changedShare)));
        }

        QVERIFY(program_test::terminate(program_));
        // The program's own output: no QML warning.
        const QString warning = program_test::firstQmlWarning(QString::fromUtf8(program_.readAll()));
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
        if (!kPreviewShown)
            QSKIP("the camera views show no camera picture yet: the moving preview is unchecked");
    }

    void cleanupTestCase() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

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

    // `count` samples of the virtual camera, as an application reads them.
    Capture capture(int count) {
        QProcess reader;
        reader.setProcessEnvironment(home_.environment());
        const QString file = home_.filePath(QString("vcam%1.yuv").arg(++captures_));
        reader.start(QString(CAPTURE_TOOL), {QString::number(count), file});
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
            return {};
        // It names the size it was given in the ffmpeg line it prints.
        static const QRegularExpression size(QStringLiteral(R"(-video_size (\d+)x(\d+))"));
        const QRegularExpressionMatch match = size.match(QString::fromUtf8(reader.readAllStandardOutput()));
        Capture result;
        if (!match.hasMatch())
            return result;
        result.width = match.captured(1).toInt();
        result.height = match.captured(2).toInt();
        QFile raw(file);
        if (!raw.open(QIODevice::ReadOnly))
            return result;
        const qsizetype frameBytes = qsizetype(result.width) * result.height * 2;
        while (frameBytes > 0) {
            QByteArray frame = raw.read(frameBytes);
            if (frame.size() != frameBytes)
                break;
            result.frames.push_back(std::move(frame));
        }
        return result;
    }

    QString readLog() const { return home_.readLog(); }

    program_test::ProgramHome home_;
    QProcess program_;
    int captures_ = 0;
};

QTEST_MAIN(PatternCamerasProgramTest)
#include "pattern_cameras_program_test.moc"
