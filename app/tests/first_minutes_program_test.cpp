// What a new user meets in the first minutes, with the real LumoraVideo on an X server
// and two pattern cameras in a fresh home, driven through its window with the X server's
// pointer: a photo and a PDF saved through the save dialog land in the Pictures folder
// the program creates, each under its extension and with its content; be-right-back sends
// the frozen frame with the program's picture in it to the virtual camera; effects whose
// models are missing (a fresh build has none) say so once per switch-on, switch off and do
// not flood the log. Screenshots go to the build's screenshots folder.
#include "program_under_xvfb.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

using program_test::Capture;
using program_test::ProgramRun;
using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
// A read of the virtual camera a second long: the waiting pictures a new reader meets
// first leave enough frames of the program.
constexpr int kReadLength = 30;
constexpr std::size_t kProgramFrames = 8;
// Tall enough on this screen for the camera page's cards to show without scrolling.
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 1060;

const QRegularExpression kStillName(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}\.(jpg|pdf)$)"));

QByteArray firstBytes(const QString& path, int count) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

// Luma of a picture's pixel in video range, as the canvas's conversion gives it.
double videoLuma(QRgb pixel) {
    return 16.0 + 219.0 * (0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) / 255.0;
}

} // namespace

class FirstMinutesProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(run_.prepare({{"windowInfo/width", kWindowWidth}, {"windowInfo/height", kWindowHeight}}));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        QVERIFY(!QFileInfo::exists(run_.homePath("Pictures")));
        run_.start(QString(LUMORA_VIDEO_PROGRAM));
        QVERIFY(waitForLog(run_, "open camera success", kDeadlineMs));
        QVERIFY(waitFor("shareButton2", [](const ReportedItem& item) { return item.enabled; }));
        // The start mask goes once the page has laid out and the camera picture is drawn.
        QVERIFY(waitGone("busyLoading"));
        QDeadlineTimer drawn(kDeadlineMs);
        while (program_test::colourfulShare(program_test::grabScreen()) < 0.05 && !drawn.hasExpired())
            QTest::qWait(200);
    }

    void aPhotoAndAPdfAreSavedIntoTheNewPicturesFolder() {
        const QString pictures = run_.homePath("Pictures");
        struct Kind {
            const char* button;
            const char* extension;
            QByteArray magic;
        };
        for (const Kind& kind : {Kind{"shareButton2", ".jpg", QByteArray("\xFF\xD8\xFF", 3)},
                                 Kind{"shareButton1", ".pdf", QByteArray("%PDF-")}}) {
            const QStringList before = QDir(pictures).entryList(QDir::Files);
            const bool shown = clickUntilShown(kind.button, "button:Save");
            if (QString(kind.extension) == ".jpg")
                screenshot("program_save_dialog.png");
            QVERIFY(shown);
            QVERIFY(clickUntilGone("button:Save"));
            QStringList added;
            QDeadlineTimer deadline(kDeadlineMs);
            while (!deadline.hasExpired() && added.isEmpty()) {
                QTest::qWait(200);
                added = QDir(pictures).entryList(QDir::Files);
                for (const QString& name : before)
                    added.removeAll(name);
            }
            QVERIFY(toldWithLog(added.size() == 1, run_, "saved: [" + added.join(", ") + "]"));
            QVERIFY2(added[0].endsWith(kind.extension) && kStillName.match(added[0]).hasMatch(), qPrintable(added[0]));
            QTRY_VERIFY_WITH_TIMEOUT(firstBytes(QDir(pictures).filePath(added[0]), kind.magic.size()) == kind.magic,
                                     10000);
            QVERIFY(waitGone("button:Save"));
        }
        QVERIFY(!run_.readLog().contains("could not be saved"));
    }

    void beRightBackSendsTheFrozenFrameWithItsPicture() {
        QVERIFY(clickItem("brbButton"));
        brbOn_ = true;
        Capture vcam;
        QByteArray frame;
        QVERIFY2(within([&] { return frozenFrame(vcam, frame); }), qPrintable(lastRead_));
        program_test::lumaPicture(vcam, frame).save(QString(SCREENSHOT_DIR) + "/program_brb_vcam.png");
        screenshot("program_brb_window.png");

        // The picture beside the program, a seventh of the frame wide, its lower edge 95 %
        // of the way down, blended in at 70 %: its white strokes stay bright and its dark
        // ground dark whatever the frozen frame held there.
        const QImage picture(QFileInfo(LUMORA_VIDEO_PROGRAM).absolutePath() + "/brb.png");
        QVERIFY(!picture.isNull());
        const int b = vcam.width / 7;
        const int c = b * picture.height() / picture.width();
        const int left = (vcam.width - b) / 2;
        const int top = int((vcam.height - c) * 0.95);
        const QImage scaled =
            picture.scaled(b, c, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        // Only pixels whose neighbours within two pixels are alike count, so a pixel's
        // rounding in the scaling does not.
        const auto alike = [&](int x, int y, bool bright) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= b || py >= c)
                        return false;
                    const double luma = videoLuma(scaled.pixel(px, py));
                    if (bright ? luma <= 220 : luma >= 50)
                        return false;
                }
            }
            return true;
        };
        int strokes = 0, brightStrokes = 0, ground = 0, darkGround = 0;
        for (int y = 0; y < c; ++y) {
            for (int x = 0; x < b; ++x) {
                const double expected = videoLuma(scaled.pixel(x, y));
                const int seen = uchar(frame[(qsizetype(top + y) * vcam.width + left + x) * 2]);
                if (alike(x, y, true)) {
                    ++strokes;
                    brightStrokes += seen >= 0.7 * expected - 8 ? 1 : 0;
                } else if (alike(x, y, false)) {
                    ++ground;
                    darkGround += seen <= 0.7 * expected + 0.3 * 235 + 8 ? 1 : 0;
                }
            }
        }
        QVERIFY(strokes > 100 && ground > 100);
        QVERIFY2(brightStrokes > strokes * 0.95 && darkGround > ground * 0.95,
                 qPrintable(QString("%1 of %2 strokes bright, %3 of %4 ground dark at %5,%6 (%7x%8)")
                                .arg(brightStrokes)
                                .arg(strokes)
                                .arg(darkGround)
                                .arg(ground)
                                .arg(left)
                                .arg(top)
                                .arg(b)
                                .arg(c)));
        QVERIFY(clickItem("brbButton"));
        brbOn_ = false;
        QVERIFY2(within([&] { return live(); }), qPrintable(lastRead_));
    }

    void effectsWithoutTheirModelsSayWhyAndSwitchOff() {
        const qsizetype logBefore = run_.readLog().toUtf8().size();
        QDeadlineTimer quiet(30000);
        struct Effect {
            const char* control;
            const char* name;
            const char* archive;
        };
        for (const Effect& effect : {Effect{"backgroundTile1", "Blur", "TQBkgSeg.edat"},
                                     Effect{"autoFrameSwitch", "Auto frame", "TQFaceDet.edat"}}) {
            QVERIFY(clickItem(effect.control));
            QVERIFY(waitFor("alertContent", [&](const ReportedItem& item) {
                return item.text.startsWith("Cannot run " + QString(effect.name)) && item.text.contains(effect.archive);
            }));
            if (QString(effect.name) == "Blur")
                screenshot("program_effect_cannot_run.png");
            QVERIFY(waitFor(effect.control, [](const ReportedItem& item) { return !item.checked; }));
            QVERIFY(program_test::xdotool({"key", "Escape"}));
            QVERIFY(waitGone("alertContent"));
        }
        // Told once: no message comes back while the effects stay off.
        while (!quiet.hasExpired()) {
            QVERIFY2(!program_test::reportedItem(run_.home(), "alertContent"), "the message came back");
            QTest::qWait(500);
        }
        const qsizetype grown = run_.readLog().toUtf8().size() - logBefore;
        QVERIFY2(grown < 50 * 1024, qPrintable(QString("the log grew by %1 bytes").arg(grown)));
        QCOMPARE(run_.readLog().count("BackgroudReplacement Init failed."), 1);
    }

    // Every choice of a background that cannot run is told anew and goes off: Blur, whose
    // module cannot start, and a built-in picture; the camera's own picture then moves on
    // the virtual camera again, and the log stays small.
    void eachBackgroundChoiceThatCannotRunIsToldAndGoesOff() {
        const qsizetype logBefore = run_.readLog().toUtf8().size();
        const int startsBefore = run_.readLog().count("BackgroudReplacement Init failed.");
        int choice = 0;
        for (const char* tile : {"backgroundTile1", "backgroundTile1", "backgroundTile2", "backgroundTile2"}) {
            ++choice;
            QVERIFY(clickItem(tile));
            QVERIFY2(
                waitFor("alertContent", [](const ReportedItem& item) { return item.text.startsWith("Cannot run "); }),
                qPrintable(QString("no message at choice %1").arg(choice)));
            if (choice == 2 || choice == 4)
                screenshot(QString("program_background_told_again_%1.png").arg(choice));
            QVERIFY(waitFor(tile, [](const ReportedItem& item) { return !item.checked; }));
            QVERIFY(program_test::xdotool({"key", "Escape"}));
            QVERIFY(waitGone("alertContent"));
            QVERIFY2(within([&] { return live(); }), qPrintable(lastRead_));
        }
        // One start per choice: the built-in picture is there, so its choice also tries the module.
        QCOMPARE(run_.readLog().count("BackgroudReplacement Init failed."), startsBefore + 4);
        const qsizetype grown = run_.readLog().toUtf8().size() - logBefore;
        QVERIFY2(grown < 50 * 1024, qPrintable(QString("the log grew by %1 bytes").arg(grown)));
        QVERIFY(!run_.readLog().contains("UpdateBkgImage failed"));
    }

    // Natural tone without its model: told at each switch-on, natural tone goes off and the
    // enhancement stays on.
    void naturalToneWithoutItsModelIsToldAtEachSwitchOn() {
        QVERIFY(waitFor("enhanceRowSwitch"));
        const bool enhanceWasOn = program_test::reportedItem(run_.home(), "enhanceRowSwitch")->checked;
        if (!enhanceWasOn) {
            QVERIFY(clickItem("enhanceRowSwitch"));
            QVERIFY(waitFor("enhanceRowSwitch", [](const ReportedItem& item) { return item.checked; }));
        }
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(clickItem("naturalToneRowSwitch"));
            QVERIFY2(waitFor("alertContent",
                             [](const ReportedItem& item) {
                                 return item.text.startsWith("Cannot run Natural tone") &&
                                        item.text.contains("TQFaceSeg.edat");
                             }),
                     qPrintable(QString("no message at attempt %1").arg(attempt)));
            if (attempt == 2)
                screenshot("program_natural_tone_cannot_run.png");
            QVERIFY(waitFor("naturalToneRowSwitch", [](const ReportedItem& item) { return !item.checked; }));
            QVERIFY(waitFor("enhanceRowSwitch", [](const ReportedItem& item) { return item.checked; }));
            QVERIFY(program_test::xdotool({"key", "Escape"}));
            QVERIFY(waitGone("alertContent"));
        }
        QVERIFY2(within([&] { return live(); }), qPrintable(lastRead_));
        if (!enhanceWasOn) {
            QVERIFY(clickItem("enhanceRowSwitch"));
            QVERIFY(waitFor("enhanceRowSwitch", [](const ReportedItem& item) { return !item.checked; }));
        }
    }

    // The Mixer's Auto layout without the face model: the user is told as for the other
    // effects and the layout shown before comes back (the automatic camera closes).
    void autoCameraWithoutItsFaceModelIsToldAndTheLayoutReturns() {
        QVERIFY(clickItem("navTab_studio"));
        QVERIFY(waitFor("layoutTile5", [](const ReportedItem& item) { return item.enabled; }));
        const int closedBefore = run_.readLog().count("======closeAutoCamera");
        QVERIFY(clickItem("layoutTile5"));
        QVERIFY(waitFor("alertContent", [](const ReportedItem& item) {
            return item.text.startsWith("Cannot run Auto camera") && item.text.contains("TQFaceDet.edat");
        }));
        QVERIFY(waitForLog(run_, "======closeAutoCamera", kDeadlineMs, closedBefore + 1));
        screenshot("program_auto_camera_cannot_run.png");
        QVERIFY(program_test::xdotool({"key", "Escape"}));
        QVERIFY(waitGone("alertContent"));
        QVERIFY(clickItem("navTab_cameraSetting"));
        QVERIFY(waitFor("backgroundTile1"));
    }

    // The pattern's rows of squares meet on every 40th camera row; two top corners dragged
    // down stretch the picture, and its rows meet elsewhere, also after a restart.
    void aManualKeystoneIsAppliedAndKeptAfterARestart() {
        QVERIFY(within([&] { return onTheGrid(); }));
        QVERIFY(clickItem("ManualKeystone"));
        QVERIFY(waitFor("flattenAcceptButton"));
        const auto area = program_test::reportedItem(run_.home(), "keystoneArea");
        QVERIFY(area);
        const int down = qRound(area->rect.height() * 0.25);
        QVERIFY(drag("keystoneHandle0", down));
        QVERIFY(drag("keystoneHandle1", down));
        screenshot("program_keystone_bar.png");
        QVERIFY(clickItem("flattenAcceptButton"));
        QVERIFY(waitGone("flattenAcceptButton"));
        QVERIFY(within([&] { return offTheGrid(); }));
        screenshot("program_keystone_applied.png");

        const QString problem = program_test::endProgramCleanly(run_.program());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        run_.start(QString(LUMORA_VIDEO_PROGRAM));
        QVERIFY(waitForLog(run_, "open camera success", kDeadlineMs, 2));
        QVERIFY(within([&] { return offTheGrid(); }));
        screenshot("program_keystone_after_restart.png");
    }

    // What a failed step leaves open would hold up the next ones.
    void cleanup() {
        if (program_test::reportedItem(run_.home(), "alertContent"))
            program_test::xdotool({"key", "Escape"});
        if (brbOn_ && clickItem("brbButton"))
            brbOn_ = false;
    }

    void cleanupTestCase() {
        if (run_.program().state() == QProcess::NotRunning)
            return; // ended by a failed case, or never started
        const QString problem = program_test::endProgramCleanly(run_.program());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    template <typename Condition> bool waitFor(const QString& name, Condition condition) {
        return program_test::waitForItem(run_.home(), name, kDeadlineMs, condition);
    }
    bool waitFor(const QString& name) {
        return waitFor(name, [](const ReportedItem&) { return true; });
    }
    bool waitGone(const QString& name) { return program_test::waitGone(run_.home(), name, kDeadlineMs); }
    bool clickItem(const QString& name) { return program_test::clickWhenResting(run_.home(), name, kDeadlineMs); }
    // A press on `name` that a busy machine may deliver before the window takes input:
    // pressed again until `shown` appears.
    bool clickUntilShown(const QString& name, const QString& shown) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!clickItem(name))
                return false;
            if (program_test::waitForItem(run_.home(), shown, 5000, [](const ReportedItem&) { return true; }))
                return true;
        }
        return false;
    }
    // A busy machine may let a press reach a popup before it takes input: pressed again
    // while it is still there.
    bool clickUntilGone(const QString& name) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!clickItem(name))
                return false;
            if (program_test::waitGone(run_.home(), name, 3000))
                return true;
        }
        return false;
    }
    // A handle pressed, moved `down` pixels and let go, through the X server's pointer.
    bool drag(const QString& handle, int down) {
        const auto item = program_test::reportedItem(run_.home(), handle);
        if (!item)
            return false;
        const QString x = QString::number(qRound(item->rect.center().x()));
        const int y = qRound(item->rect.center().y());
        return program_test::xdotool({"mousemove", "--sync", x, QString::number(y), "mousedown", "1"}) &&
               program_test::xdotool({"mousemove", "--sync", x, QString::number(y + down / 2)}) &&
               program_test::xdotool({"mousemove", "--sync", x, QString::number(y + down), "mouseup", "1"}) &&
               waitFor(handle, [&](const ReportedItem& moved) { return moved.rect.center().y() > y + down / 2; });
    }
    // A deadline of its own for conditions that read the virtual camera: QTRY counts only
    // its pauses, not the second each read takes.
    template <typename Condition> static bool within(Condition condition) {
        for (QDeadlineTimer deadline(kDeadlineMs); !deadline.hasExpired(); QTest::qWait(200)) {
            if (condition())
                return true;
        }
        return false;
    }
    // Of the rows where the program's last frame of a read changes across most of its
    // width, the share that lies on the uncorrected pattern's grid of 40 camera rows (0
    // without any such row); none when the read held no frame of the program.
    std::optional<double> squareGridShare() {
        const Capture capture = run_.capture(QString(CAPTURE_TOOL), kReadLength);
        const std::vector<QByteArray> frames = capture.programFrames();
        if (frames.empty())
            return std::nullopt;
        const QByteArray& frame = frames.back();
        const auto luma = [&](int x, int y) { return int(uchar(frame[(qsizetype(y) * capture.width + x) * 2])); };
        const double grid = 40.0 * capture.height / 720.0;
        int edges = 0, onGrid = 0;
        for (int y = 1; y < capture.height; ++y) {
            int changed = 0;
            for (int x = 0; x < capture.width; x += 4)
                changed += std::abs(luma(x, y) - luma(x, y - 1)) > 24 ? 1 : 0;
            if (changed * 4 < capture.width * 0.6)
                continue;
            ++edges;
            const double offset = std::fmod(y, grid);
            onGrid += std::min(offset, grid - offset) <= 1.5 ? 1 : 0;
        }
        return edges > 0 ? double(onGrid) / edges : 0;
    }
    bool onTheGrid() {
        const std::optional<double> share = squareGridShare();
        return share && *share > 0.8;
    }
    bool offTheGrid() {
        const std::optional<double> share = squareGridShare();
        return share && *share < 0.4;
    }
    // The program's frames of one read of the virtual camera, at least kProgramFrames of
    // them, else none; lastRead_ says what the read held.
    std::vector<QByteArray> programFrames(Capture& capture) {
        capture = run_.capture(QString(CAPTURE_TOOL), kReadLength);
        std::vector<QByteArray> frames = capture.programFrames();
        lastRead_ = QString("the last read: %1 samples, %2 of them the waiting picture")
                        .arg(capture.frames.size())
                        .arg(capture.frames.size() - frames.size());
        if (frames.size() < kProgramFrames)
            frames.clear();
        return frames;
    }
    // The virtual camera shows one picture over and over: every frame of the program in
    // one read alike the first, which is `frame`.
    bool frozenFrame(Capture& capture, QByteArray& frame) {
        const std::vector<QByteArray> frames = programFrames(capture);
        if (frames.empty())
            return false;
        const auto alike = std::count_if(frames.begin(), frames.end(), [&](const QByteArray& other) {
            return Capture::lumaDistance(other, frames.front()) < 0.5;
        });
        lastRead_ += QString(", %1 of the program's %2 alike the first").arg(alike).arg(frames.size());
        if (std::size_t(alike) != frames.size())
            return false;
        frame = frames.front();
        return true;
    }
    // The camera's picture moves again: most frames of the program in one read differ
    // from the one before (the pattern moves in nearly every frame).
    bool live() {
        Capture capture;
        const std::vector<QByteArray> frames = programFrames(capture);
        if (frames.empty())
            return false;
        std::size_t moved = 0;
        for (std::size_t i = 1; i < frames.size(); ++i)
            moved += Capture::lumaDistance(frames[i], frames[i - 1]) >= 0.5 ? 1 : 0;
        lastRead_ += QString(", %1 of the program's %2 moved").arg(moved).arg(frames.size());
        return moved * 2 > frames.size();
    }
    void screenshot(const QString& name) {
        QVERIFY(program_test::saveScreenshot(QString(SCREENSHOT_DIR) + "/" + name));
    }

    ProgramRun run_;
    bool brbOn_ = false;
    QString lastRead_;
};

QTEST_MAIN(FirstMinutesProgramTest)
#include "first_minutes_program_test.moc"
