// The built-in background pictures, end to end: the real LumoraVideo runs from a folder
// laid out as an installation (its pictures and the stand-in background models beside
// it) on an X server with two pattern cameras. Each built-in picture tile, clicked where
// it shows, puts that picture, and no other, behind the person in the virtual camera's
// frames. The stand-in segmenter's person is the bright cells of a 5 x 5 grid over the
// frame; the pattern camera's moving waves make one or two cells bright now and then.
// A frame passes when it shows the camera's own picture in some cell and the chosen
// picture in every other one. Screenshots and the frames read go to the screenshots
// folder.
#include "program_under_xvfb.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using program_test::Capture;
using program_test::ProgramRun;
using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
constexpr int kReadLength = 30;
constexpr std::size_t kProgramFrames = 8;
// Tall enough on this screen for the camera page's cards to show without scrolling.
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 1060;
// Where the frame shows the picture, its luma is the picture's within kPictureTolerance
// (scaling and the colour conversions on the way blur its edges a little); where it
// differs by more than kCameraShows, the camera's picture is there.
constexpr int kPictureTolerance = 20;
constexpr int kCameraShows = 48;
// Pixels where the five pictures differ this much at least decide which one is shown.
constexpr int kDecisiveSpread = 48;
// The stand-in segmenter's grid of cells, stretched over the frame.
constexpr int kCells = 5;

// The built-in picture tiles after "Off" and "Blur", in the order of their records.
constexpr int kFirstPictureTile = 2;

// Luma of a picture's pixel in video range, as the canvas's conversion gives it.
int videoLuma(QRgb pixel) {
    return qRound(16.0 + 219.0 * (0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) / 255.0);
}

// A picture's luma at the frame's size, row by row.
std::vector<uchar> lumaAt(const QImage& picture, int width, int height) {
    const QImage scaled = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    std::vector<uchar> luma(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        for (int x = 0; x < width; ++x)
            luma[std::size_t(y) * width + x] = uchar(videoLuma(row[x]));
    }
    return luma;
}

// How one frame of the virtual camera relates to the five pictures.
struct Likeness {
    int personCells = 0;          // cells where the camera's own picture shows
    int pictureCells = 0;         // cells that are the chosen picture nearly throughout
    std::array<int, 5> nearest{}; // per picture: decisive pixels where it is the nearest

    bool pictureAroundThePerson() const { return personCells > 0 && personCells + pictureCells == kCells * kCells; }
};

Likeness likeness(const Capture& capture, const QByteArray& frame, const std::vector<std::vector<uchar>>& lumas,
                  int chosen) {
    Likeness result;
    std::array<int, kCells * kCells> matched{};
    std::array<int, kCells * kCells> camera{};
    std::array<int, kCells * kCells> pixels{};
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const std::size_t i = std::size_t(y) * capture.width + x;
            const int cell = (y * kCells / capture.height) * kCells + x * kCells / capture.width;
            const int value = uchar(frame[qsizetype(i) * 2]);
            const int distance = std::abs(value - lumas[chosen][i]);
            matched[cell] += distance <= kPictureTolerance ? 1 : 0;
            camera[cell] += distance > kCameraShows ? 1 : 0;
            ++pixels[cell];
            int low = 255, high = 0, best = 0, bestDistance = 256;
            for (int k = 0; k < int(lumas.size()); ++k) {
                low = std::min<int>(low, lumas[k][i]);
                high = std::max<int>(high, lumas[k][i]);
                const int d = std::abs(value - lumas[k][i]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            if (high - low >= kDecisiveSpread)
                ++result.nearest[best];
        }
    }
    // A person cell shows the camera's picture blended in over its bright squares; the
    // mask's scaling lets a few of its pixels into the neighbouring cells.
    for (int cell = 0; cell < kCells * kCells; ++cell) {
        if (camera[cell] > pixels[cell] / 8)
            ++result.personCells;
        else if (matched[cell] > pixels[cell] * 85 / 100)
            ++result.pictureCells;
    }
    return result;
}

} // namespace

class BackgroundPicturesProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QDir built(QFileInfo(LUMORA_VIDEO_PROGRAM).absolutePath());
        for (const QString& name : program_test::backgroundPictureNames()) {
            const QImage picture(built.filePath(name));
            QVERIFY2(!picture.isNull(), qPrintable(name + " is not beside the program"));
            QCOMPARE(picture.size(), QSize(1920, 1080));
            pictures_.push_back(picture);
        }
        QVERIFY(run_.prepare({{"windowInfo/width", kWindowWidth}, {"windowInfo/height", kWindowHeight}}));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        const QString program = program_test::programFolderWithModels(
            run_.homePath("app"), STANDIN_MODEL_DIR, {"bkg/TQBkgSeg.edat", "bkg/TQYXSeg-b.edat", "bkg/TQYXSeg-s.edat"});
        QVERIFY(!program.isEmpty());
        run_.start(program);
        QVERIFY(waitForLog(run_, "open camera success", kDeadlineMs));
        QVERIFY(program_test::waitGone(run_.home(), "busyLoading", kDeadlineMs));
    }

    void eachBuiltInPictureShowsBehindThePerson_data() {
        QTest::addColumn<int>("picture");
        const QStringList& names = program_test::backgroundPictureNames();
        for (int k = 0; k < names.size(); ++k)
            QTest::newRow(qPrintable(names[k])) << k;
    }

    void eachBuiltInPictureShowsBehindThePerson() {
        QFETCH(int, picture);
        const QString tile = QString("backgroundTile%1").arg(kFirstPictureTile + picture);
        const QString name = QFileInfo(program_test::backgroundPictureNames()[picture]).baseName();
        QVERIFY(clickUntilTaken(tile, kFirstPictureTile + picture));
        QVERIFY(program_test::waitForItem(run_.home(), tile, kDeadlineMs,
                                          [](const ReportedItem& item) { return item.checked; }));
        // The first picture waits for the segmenter's cache and start; the frames read
        // after that are measured until one shows the picture around the person or the
        // deadline passes.
        QVERIFY(waitForLog(run_, "BackgroudReplacement Init Succeed", kDeadlineMs));
        Capture capture;
        QByteArray frame;
        Likeness seen;
        QString told;
        bool shown = false;
        for (QDeadlineTimer deadline(kDeadlineMs); !shown && !deadline.hasExpired(); QTest::qWait(200)) {
            capture = run_.capture(QString(CAPTURE_TOOL), kReadLength);
            const std::vector<QByteArray> frames = capture.programFrames();
            if (frames.size() < kProgramFrames)
                continue;
            for (const QByteArray& read : frames) {
                frame = read;
                seen = likeness(capture, frame, lumasAt(capture.width, capture.height), picture);
                const int rival = rivalNearest(seen, picture);
                told = QString("%1 cells with the camera's picture, %2 with the chosen picture; decisive pixels "
                               "nearest to it %3, to the next picture %4")
                           .arg(seen.personCells)
                           .arg(seen.pictureCells)
                           .arg(seen.nearest[picture])
                           .arg(rival);
                shown = seen.pictureAroundThePerson() && seen.nearest[picture] > 5 * std::max(rival, 1);
                if (shown)
                    break;
            }
        }
        if (!frame.isEmpty())
            program_test::lumaPicture(capture, frame)
                .save(QString("%1/background_%2_vcam.png").arg(SCREENSHOT_DIR, name));
        QVERIFY(program_test::grabScreen().save(QString("%1/background_%2_window.png").arg(SCREENSHOT_DIR, name)));
        QVERIFY2(shown, qPrintable(name + ": " + told));
        qInfo("%s: %s", qPrintable(name), qPrintable(told));
    }

    void cleanupTestCase() {
        if (run_.program().state() == QProcess::NotRunning)
            return;
        const QString problem = program_test::endProgramCleanly(run_.program());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(toldWithLog(!run_.readLog().contains("image path not exist"), run_, "a picture was not found"));
    }

private:
    // A press that a busy machine delivers before the panel takes input is lost: pressed
    // again until the choice is applied or waits behind the busy cover for its model.
    bool clickUntilTaken(const QString& tile, int index) {
        const QString applied = QString("bgIdx: %1 ").arg(index);
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!program_test::clickWhenResting(run_.home(), tile, kDeadlineMs))
                return false;
            for (QDeadlineTimer taken(5000); !taken.hasExpired(); QTest::qWait(100)) {
                if (run_.readLog().contains(applied) || program_test::reportedItem(run_.home(), "busyLoading"))
                    return true;
            }
        }
        return toldWithLog(false, run_, tile + " never took a press");
    }

    const std::vector<std::vector<uchar>>& lumasAt(int width, int height) {
        if (lumaSize_ != QSize(width, height)) {
            lumas_.clear();
            for (const QImage& picture : pictures_)
                lumas_.push_back(lumaAt(picture, width, height));
            lumaSize_ = QSize(width, height);
        }
        return lumas_;
    }

    static int rivalNearest(const Likeness& seen, int chosen) {
        int rival = 0;
        for (int k = 0; k < int(seen.nearest.size()); ++k) {
            if (k != chosen)
                rival = std::max(rival, seen.nearest[k]);
        }
        return rival;
    }

    ProgramRun run_;
    std::vector<QImage> pictures_;
    std::vector<std::vector<uchar>> lumas_;
    QSize lumaSize_;
};

QTEST_MAIN(BackgroundPicturesProgramTest)
#include "background_pictures_program_test.moc"
