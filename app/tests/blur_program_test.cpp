// The real LumoraVideo on an X server with two pattern cameras: a click on the "Blur"
// tile of the background card, where it shows on the screen, softens the camera
// picture in the preview, and it stays soft once the background segmenter runs. The
// program runs from a folder that holds the stand-in background models, as an
// installation holds its own. Before and after screenshots go to the screenshots folder.
#include "program_under_xvfb.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <optional>
#include <vector>

using program_test::allBlack;
using program_test::ProgramRun;
using program_test::stronglyColoured;

namespace {

// Samples in one read of the virtual camera: enough that the program's frames follow
// the waiting pictures a new reader gets first.
constexpr int kVcamRead = 20;

// A window tall enough on this screen for the background card's tiles to show
// without scrolling.
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 1060;

// Share of neighbouring pixel pairs (across and down) inside `area` whose grey
// levels differ by more than a fifth of the range: the hard edges of the picture.
double hardEdgeShare(const QImage& image, const QRect& area) {
    qint64 hard = 0;
    qint64 pairs = 0;
    for (int y = area.top(); y < area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* below = reinterpret_cast<const QRgb*>(image.constScanLine(y + 1));
        for (int x = area.left(); x < area.right(); ++x) {
            hard += std::abs(qGray(row[x]) - qGray(row[x + 1])) > 51 ? 1 : 0;
            hard += std::abs(qGray(row[x]) - qGray(below[x])) > 51 ? 1 : 0;
            pairs += 2;
        }
    }
    return pairs > 0 ? double(hard) / double(pairs) : 0;
}

// The same share on the luma of a YUY2 frame of the virtual camera.
double hardEdgeShare(const program_test::Capture& capture, const QByteArray& frame) {
    qint64 hard = 0;
    qint64 pairs = 0;
    const auto luma = [&](int x, int y) { return int(uchar(frame[(qsizetype(y) * capture.width + x) * 2])); };
    for (int y = 0; y + 1 < capture.height; ++y) {
        for (int x = 0; x + 1 < capture.width; ++x) {
            hard += std::abs(luma(x, y) - luma(x + 1, y)) > 51 ? 1 : 0;
            hard += std::abs(luma(x, y) - luma(x, y + 1)) > 51 ? 1 : 0;
            pairs += 2;
        }
    }
    return pairs > 0 ? double(hard) / double(pairs) : 0;
}

// The luma of a YUY2 frame as a grey picture, for a person to look at.
using program_test::lumaPicture;

// The mean hard-edge share of the program's frames in one read of the virtual camera.
// The filter's waiting picture, which a reader gets until the program's frames reach it,
// has no edges at all and would pass for a blurred frame, so it is left out; a read with
// too few of the program's frames gives nothing.
std::optional<double> meanHardEdgeShare(const program_test::Capture& capture) {
    const std::vector<QByteArray> frames = capture.programFrames();
    if (frames.size() < 5)
        return std::nullopt;
    double sum = 0;
    for (const QByteArray& frame : frames)
        sum += hardEdgeShare(capture, frame);
    return sum / double(frames.size());
}

// The tiles' resting border, grey #CCCCCC; the selected or hovered one has the accent.
bool tileBorder(QRgb pixel) {
    return qRed(pixel) == 0xCC && qGreen(pixel) == 0xCC && qBlue(pixel) == 0xCC;
}

// The unselected tiles of the background card: the top edges of the first row of
// boxes with a resting border, left to right, in window pixels. With the background
// off, "Off" is the selected tile, so the first of these is "Blur".
std::vector<QRect> restingTileTops(const QImage& window) {
    for (int y = 0; y < window.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(window.constScanLine(y));
        std::vector<QRect> runs;
        for (int x = 0; x < window.width();) {
            int end = x;
            while (end < window.width() && tileBorder(row[end]))
                ++end;
            // A tile is 60 to 110 pixels wide; its rounded corners shorten the straight edge.
            if (end - x >= 40 && end - x <= 110)
                runs.push_back(QRect(x, y, end - x, 1));
            x = std::max(end, x + 1);
        }
        if (runs.size() >= 2)
            return runs;
    }
    return {};
}

// The camera preview: the bounding box of the strongly coloured pixels above `bottom`
// in rows where they are many (coloured text and icons are few to a row).
QRect previewArea(const QImage& window, int bottom) {
    QRect area;
    for (int y = 0; y < std::min(bottom, window.height()); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(window.constScanLine(y));
        int first = -1;
        int last = -1;
        int count = 0;
        for (int x = 0; x < window.width(); ++x) {
            if (!stronglyColoured(row[x]))
                continue;
            ++count;
            last = x;
            first = first < 0 ? x : first;
        }
        if (count >= 300)
            area |= QRect(first, y, last - first + 1, 1);
    }
    // Clear of the rounded corners and any overlay along the edges.
    return area.adjusted(12, 12, -12, -12);
}

// The program's top-level window on the X server: the largest one shown.
std::optional<QRect> programWindow(Display* display) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<QRect> largest;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        const QRect geometry(x, y, attributes.width, attributes.height);
        if (!largest || geometry.width() * geometry.height() > largest->width() * largest->height())
            largest = geometry;
    }
    if (children)
        XFree(children);
    return largest;
}

// A left click at a screen position, through the server's test extension, so it
// arrives as a person's click would.
void click(Display* display, QPoint at) {
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, 50);
    XFlush(display);
}

void movePointer(Display* display, QPoint to) {
    XTestFakeMotionEvent(display, -1, to.x(), to.y(), CurrentTime);
    XFlush(display);
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

class BlurProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(run_.prepare({{"windowInfo/width", kWindowWidth}, {"windowInfo/height", kWindowHeight}}));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        display_.reset(XOpenDisplay(nullptr));
        QVERIFY(display_);
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY(XTestQueryExtension(display_.get(), &event, &error, &major, &minor));
    }

    void clickingBlurSoftensThePreview() {
        const QString programPath = program_test::programFolderWithModels(
            run_.homePath("app"), STANDIN_MODEL_DIR, {"bkg/TQBkgSeg.edat", "bkg/TQYXSeg-b.edat", "bkg/TQYXSeg-s.edat"});
        QVERIFY(!programPath.isEmpty());
        run_.start(programPath);
        QVERIFY(waitForLog(run_, "open camera success", 60000));

        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT(programWindow(display_.get()).value_or(QRect()).width() >= kWindowWidth - 100, 30000);
        window = *programWindow(display_.get());
        // Clear of every tile, so none shows the hover border.
        movePointer(display_.get(), window.topLeft() + QPoint(4, 4));

        // The pattern moves, so the preview is found and measured on one screenshot,
        // once the camera picture and the tiles are both drawn.
        QImage before;
        std::vector<QRect> tiles;
        QRect preview;
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            before = grab(window);
            tiles = restingTileTops(before);
            if (!tiles.empty() && !allBlack(before)) {
                preview = previewArea(before, tiles.front().top());
                if (preview.width() > 200 && preview.height() > 100)
                    break;
            }
            QTest::qWait(500);
        }
        QVERIFY(before.save(QString(SCREENSHOT_DIR) + "/blur_before.png"));
        QVERIFY2(!tiles.empty(), "no background tiles on the screen");
        QVERIFY2(
            preview.width() > 200 && preview.height() > 100,
            qPrintable(QString("no camera picture above the tiles: %1x%2").arg(preview.width()).arg(preview.height())));
        const double sharpBefore = hardEdgeShare(before, preview);
        QVERIFY2(sharpBefore > 0.01, qPrintable(QString("the pattern has few hard edges: %1").arg(sharpBefore)));

        // The camera on the canvas, as an application reading the virtual camera gets it.
        // It may still send its placeholder pictures for a moment after the cameras open.
        double vcamBefore = 0;
        for (QDeadlineTimer wait(30000); vcamBefore <= 0.01 && !wait.hasExpired();) {
            const program_test::Capture capture = run_.capture(QString(CAPTURE_TOOL), kVcamRead);
            vcamBefore = meanHardEdgeShare(capture).value_or(0);
            if (!capture.frames.empty())
                lumaPicture(capture, capture.frames.back()).save(QString(SCREENSHOT_DIR) + "/blur_vcam_before.png");
        }

        // On a busy machine the panel may not take clicks yet (cameras still opening, a
        // cover over it): click again until the program has chosen blur.
        const QRect blurTile = tiles.front();
        for (int attempt = 0; attempt < 10 && !run_.readLog().contains("bgIdx: 1 "); ++attempt) {
            click(display_.get(), window.topLeft() + QPoint(blurTile.center().x(), blurTile.top() + 20));
            for (QDeadlineTimer chosen(3000); !chosen.hasExpired() && !run_.readLog().contains("bgIdx: 1 ");)
                QTest::qWait(100);
        }

        // Blur may wait for its model first; then the edges soften.
        QImage after;
        double sharpAfter = sharpBefore;
        deadline.setRemainingTime(60000);
        while (!deadline.hasExpired()) {
            QTest::qWait(500);
            after = grab(window);
            sharpAfter = hardEdgeShare(after, preview);
            if (sharpAfter < 0.5 * sharpBefore)
                break;
        }
        QVERIFY2(
            sharpAfter < 0.5 * sharpBefore,
            qPrintable(QString("hard edges in the preview: %1 before, %2 after").arg(sharpBefore).arg(sharpAfter)));
        // And it stays soft: the first frames may come before the segmenter is up,
        // so the picture is looked at again once it has taken over.
        QTest::qWait(3000);
        after = grab(window);
        QVERIFY(after.save(QString(SCREENSHOT_DIR) + "/blur_after.png"));
        sharpAfter = hardEdgeShare(after, preview);
        qInfo("hard edges in the preview: %f before, %f after", sharpBefore, sharpAfter);
        QVERIFY(toldWithLog(run_.readLog().contains("bgIdx: 1 "), run_, "no background chosen"));
        QVERIFY2(run_.readLog().contains("BackgroudReplacement Init Succeed"),
                 "the background segmenter did not start");
        QVERIFY2(sharpAfter < 0.5 * sharpBefore, qPrintable(QString("hard edges in the preview: %1 before, %2 three "
                                                                    "seconds after")
                                                                .arg(sharpBefore)
                                                                .arg(sharpAfter)));
        // Still the camera picture, softened: strongly coloured where it was.
        QVERIFY2(previewArea(after, tiles.front().top()).intersected(preview).width() > preview.width() / 2,
                 "the preview lost its picture");

        // The virtual camera's frames are softened the same way.
        std::optional<double> read;
        for (QDeadlineTimer wait(30000); !read && !wait.hasExpired();) {
            const program_test::Capture vcam = run_.capture(QString(CAPTURE_TOOL), kVcamRead);
            read = meanHardEdgeShare(vcam);
            if (!vcam.frames.empty())
                lumaPicture(vcam, vcam.frames.back()).save(QString(SCREENSHOT_DIR) + "/blur_vcam_after.png");
        }
        QVERIFY2(read, "the virtual camera sent only its waiting picture");
        const double vcamAfter = *read;
        qInfo("hard edges in the virtual camera: %f before, %f after", vcamBefore, vcamAfter);
        QVERIFY2(
            vcamBefore > 0.01 && vcamAfter < 0.5 * vcamBefore,
            qPrintable(QString("virtual camera's hard edges: %1 before, %2 after").arg(vcamBefore).arg(vcamAfter)));

        const QString problem = program_test::endProgramCleanly(run_.program());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void cleanupTestCase() { run_.killIfRunning(); }

private:
    static QImage grab(const QRect& window) {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen->grabWindow(0, window.x(), window.y(), window.width(), window.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    ProgramRun run_;
    std::unique_ptr<Display, DisplayCloser> display_;
};

QTEST_MAIN(BlurProgramTest)
#include "blur_program_test.moc"
