// The real LumoraVideo on a small X screen (1024x768) with eight pattern cameras in a fresh
// home, driven through its window with the X server's pointer and keys: the camera lists of
// both pages keep the chosen camera's checkmark clear of their scroll bars; the delete
// question of a background picture the user added through "Add new" and the file dialog
// opens inside the window, close button and all; Escape answers the recording's stop
// question as its Cancel; the live-stream window refuses an empty URL and one with spaces
// under the field without trying to connect. Screenshots go to the build's screenshots folder.
#include "program_test_support.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;

// Every visible item of that name in the program's latest report (a page may show a list twice).
std::vector<QRectF> reportedRects(const program_test::ProgramHome& home, const QString& name) {
    QFile file(home.filePath("items.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<QRectF> rects;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object().value("items").toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value("name").toString() == name)
            rects.emplace_back(item.value("x").toDouble(), item.value("y").toDouble(), item.value("width").toDouble(),
                               item.value("height").toDouble());
    }
    return rects;
}

QString rectText(const QRectF& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The largest shown window of the process on the X screen, in screen coordinates: the main window.
QRect mainWindowRect(qint64 pid) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QRect best;
    XQueryTree(display, root, &rootReturn, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &value) != Success ||
            value == nullptr)
            continue;
        const bool ours = items == 1 && qint64(*reinterpret_cast<unsigned long*>(value)) == pid;
        XFree(value);
        if (!ours)
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        const QRect rect(x, y, attributes.width, attributes.height);
        if (rect.width() * rect.height() > best.width() * best.height())
            best = rect;
    }
    if (children != nullptr)
        XFree(children);
    XCloseDisplay(display);
    return best;
}

} // namespace

class PopupsProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.prepare(8));
        // The window fills the screen, so that each screen size shows its own arrangement.
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        prefix_ = QString("popups_%1x%2_").arg(screen.width()).arg(screen.height());
        smallScreen_ = screen.height() < 900;
        QVERIFY(home_.setSetting("windowInfo/width", screen.width()));
        QVERIFY(home_.setSetting("windowInfo/height", screen.height()));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(waitForLog(home_, "open camera success", kDeadlineMs));
        QVERIFY(waitFor("shareButton3", [](const ReportedItem& item) { return item.enabled; }));
        QVERIFY(waitGone("busyLoading"));
        window_ = mainWindowRect(program_.processId());
        QVERIFY2(window_.width() >= 528 && window_.height() >= 600, qPrintable(rectText(window_)));
    }

    // The camera page's list, with the first camera and then the last one chosen, and the
    // Mixer's two source lists: on a small screen eight cameras need a scroll bar, and it
    // never covers a checkmark.
    void theCameraListsKeepTheirCheckmarksBesideTheScrollBars() {
        QVERIFY(checkmarksClearOfScrollBars(1));
        waitForPicture();
        screenshot("camera_list.png");
        // The last camera, reached as a user reaches it: the wheel over the list, then a click.
        const auto list = program_test::reportedItem(home_, "pickerRow0");
        QVERIFY(list);
        const QPointF over = list->rect.center();
        QVERIFY(program_test::xdotool({"mousemove", "--sync", QString::number(qRound(over.x())),
                                       QString::number(qRound(over.y())), "click", "5"}));
        QVERIFY(clickItem("pickerRow7"));
        QVERIFY(waitFor("pickerRow7", [](const ReportedItem& item) { return item.checked; }));
        QVERIFY(checkmarksClearOfScrollBars(1));
        waitForPicture();
        screenshot("camera_list_last.png");

        QVERIFY(clickItem("navTab_studio"));
        QVERIFY(waitFor("studioPage"));
        QVERIFY(checkmarksClearOfScrollBars(2));
        screenshot("studio_sources.png");
        QVERIFY(clickItem("navTab_cameraSetting"));
        QVERIFY(waitFor("cameraSettingPage"));
    }

    // A picture added through "Add new" and the file dialog, with its path typed; the delete
    // question of its tile, the last one, opens inside the window with its close button.
    void theDeleteQuestionOfTheLastTileSitsInsideTheWindow() {
        const QString picture = home_.filePath("beach.png");
        QImage image(640, 360, QImage::Format_RGB32);
        image.fill(QColor("#3a7bd5"));
        QVERIFY(image.save(picture));

        QVERIFY(scrollIntoView("addBackgroundTile"));
        QVERIFY(clickItem("addBackgroundTile"));
        QVERIFY(waitFor("button:Open"));
        // The dialog's path field (Ctrl+L), the file's path typed, Enter.
        QVERIFY(program_test::xdotool({"key", "ctrl+l"}));
        QVERIFY(program_test::typeText(picture));
        QVERIFY(program_test::xdotool({"key", "Return"}));
        QVERIFY(waitGone("button:Open"));
        // Its tile comes after the seven built-in ones and "Add new" moves on.
        QVERIFY(waitFor("backgroundTile7"));
        // Without the segmentation model the effect says so; the message is answered first.
        if (program_test::waitForItem(home_, "alertContent", 5000, [](const ReportedItem&) { return true; })) {
            QVERIFY(program_test::xdotool({"key", "Escape"}));
            QVERIFY(waitGone("alertContent"));
        }

        QVERIFY(scrollIntoView("backgroundTile7"));
        const auto tile = program_test::reportedItem(home_, "backgroundTile7");
        QVERIFY(tile);
        QVERIFY(program_test::xdotool({"mousemove", "--sync", QString::number(qRound(tile->rect.center().x())),
                                       QString::number(qRound(tile->rect.center().y()))}));
        QVERIFY(clickItem("deleteBadge"));
        QVERIFY(waitFor("alertPopupFrame"));
        QVERIFY(waitResting("alertPopupFrame"));
        for (const char* name : {"alertPopupFrame", "alertCloseButton", "alertAffirmativeButton"}) {
            const auto item = program_test::reportedItem(home_, name);
            QVERIFY2(item, name);
            QVERIFY2(
                QRectF(window_).contains(item->rect),
                qPrintable(QString("%1 at %2, the window at %3").arg(name, rectText(item->rect), rectText(window_))));
        }
        screenshot("delete_question.png");
        QVERIFY(clickItem("alertCloseButton"));
        QVERIFY(waitGone("alertPopupFrame"));
        QVERIFY(program_test::reportedItem(home_, "backgroundTile7"));
    }

    // Escape in "Stop and Save recording?" does what its Cancel does: the question goes and
    // the recording stays paused, neither saved nor deleted.
    void escapeAnswersTheStopQuestionAsCancel() {
        QVERIFY(scrollIntoView("shareButton3"));
        QVERIFY(clickItem("shareButton3"));
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 1; }));
        QVERIFY(scrollIntoView("recordStopButton"));
        QVERIFY(clickItem("recordStopButton"));
        QVERIFY(waitFor("videoConfirmNegativeButton"));
        QVERIFY(waitResting("videoConfirmNegativeButton"));
        screenshot("stop_question.png");
        QVERIFY(program_test::xdotool({"key", "Escape"}));
        QVERIFY(waitGone("videoConfirmNegativeButton"));
        QVERIFY(
            waitFor("recordingStateText", [](const ReportedItem& item) { return item.text.startsWith("Paused.."); }));
        QVERIFY(QDir(home_.filePath("Videos")).entryList(QDir::Files).isEmpty());
        // Ended as a user ends it: stop, Save.
        QVERIFY(scrollIntoView("recordStopButton"));
        QVERIFY(clickItem("recordStopButton"));
        QVERIFY(clickItem("videoConfirmAffirmativeButton"));
        QVERIFY(waitGone("recordingPill"));
    }

    // An empty URL and one with spaces are refused under the field; nothing connects.
    void theLiveStreamWindowRefusesEmptyAndSpacedUrls() {
        QVERIFY(scrollIntoView("shareButton4"));
        QVERIFY(clickItem("shareButton4"));
        QVERIFY(waitFor("liveUrlField"));
        QVERIFY(clickItem("liveStartButton"));
        QVERIFY(waitFor("liveUrlProblemText",
                        [](const ReportedItem& item) { return item.text == "Enter the Stream URL"; }));
        QVERIFY(underTheField());
        screenshot("live_empty.png");

        QVERIFY(clickItem("liveUrlField"));
        QVERIFY(program_test::typeText("rtmp://my server/live app"));
        QVERIFY(waitGone("liveUrlProblemText"));
        QVERIFY(clickItem("liveStartButton"));
        QVERIFY(waitFor("liveUrlProblemText", [](const ReportedItem& item) {
            return item.text == "The Stream URL must not contain spaces";
        }));
        QVERIFY(underTheField());
        screenshot("live_spaces.png");
        // Not tried: no busy picture, the status line still asks for a server.
        QVERIFY(!program_test::reportedItem(home_, "liveStartingPicture"));
        const auto status = program_test::reportedItem(home_, "liveStatusText");
        QVERIFY(status);
        QCOMPARE(status->text, QString("Connect a RTMP Server"));
        QVERIFY(program_test::xdotool({"key", "Escape"}));
        QVERIFY(waitGone("liveUrlField"));
        QVERIFY(waitFor("shareButton4"));
    }

    void cleanupTestCase() {
        if (program_.state() == QProcess::NotRunning)
            return; // ended by a failed case, or never started
        const QString problem = program_test::endProgramCleanly(program_);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    template <typename Condition> bool waitFor(const QString& name, Condition condition) {
        return program_test::waitForItem(home_, name, kDeadlineMs, condition);
    }
    bool waitFor(const QString& name) {
        return waitFor(name, [](const ReportedItem&) { return true; });
    }
    bool waitGone(const QString& name) { return program_test::waitGone(home_, name, kDeadlineMs); }
    bool clickItem(const QString& name) { return program_test::clickWhenResting(home_, name, kDeadlineMs); }

    // Waits until the item stays in one place (a popup grows into place as it opens).
    // The same place over a second and more: a slow program (a sanitizer build) may not have
    // written a new report between two reads close together.
    bool waitResting(const QString& name) {
        constexpr int kSameReads = 5;
        std::optional<ReportedItem> last;
        int same = 0;
        for (QDeadlineTimer deadline(kDeadlineMs); !deadline.hasExpired(); QTest::qWait(300)) {
            const auto item = program_test::reportedItem(home_, name);
            same = item && last && item->rect == last->rect ? same + 1 : 0;
            if (same >= kSameReads)
                return true;
            last = item;
        }
        return false;
    }

    // The camera page scrolls under its navigation bar: the wheel over the page until the
    // item lies wholly inside the page's shown area.
    bool scrollIntoView(const QString& name) {
        for (int step = 0; step < 40; ++step) {
            const auto item = program_test::reportedItem(home_, name);
            const auto drawer = program_test::reportedItem(home_, "cameraSettingDrawer");
            if (!item || !drawer)
                return program_test::toldWithLog(false, home_, "no " + name + " on the camera page");
            if (drawer->rect.contains(item->rect))
                return true;
            const QPointF at(drawer->rect.center().x(), drawer->rect.bottom() - 40);
            const QString button = item->rect.top() < drawer->rect.top() ? "4" : "5";
            if (!program_test::xdotool({"mousemove", "--sync", QString::number(qRound(at.x())),
                                        QString::number(qRound(at.y())), "click", button}))
                return false;
            QTest::qWait(300);
        }
        return program_test::toldWithLog(false, home_, name + " not scrolled into view");
    }

    // `lists` lists are shown, each with a scroll bar on a screen too small for eight rows,
    // and no shown checkmark lies under a scroll bar. Read once the layout has come to rest.
    bool checkmarksClearOfScrollBars(std::size_t lists) {
        const std::size_t barsNeeded = smallScreen_ ? lists : 0;
        std::vector<QRectF> marks;
        std::vector<QRectF> bars;
        bool resting = false;
        for (QDeadlineTimer deadline(kDeadlineMs); !deadline.hasExpired() && !resting; QTest::qWait(300)) {
            const std::vector<QRectF> lastMarks = marks;
            const std::vector<QRectF> lastBars = bars;
            marks = reportedRects(home_, "pickerCheckmark");
            bars = reportedRects(home_, "pickerScrollBar");
            resting = marks.size() >= lists && bars.size() >= barsNeeded && marks == lastMarks && bars == lastBars;
        }
        if (!resting)
            return program_test::toldWithLog(
                false, home_, QString("%1 checkmarks and %2 scroll bars shown").arg(marks.size()).arg(bars.size()));
        for (const QRectF& mark : marks) {
            for (const QRectF& bar : bars) {
                if (mark.intersects(bar)) {
                    qWarning().noquote() << "checkmark at" << rectText(mark) << "under the scroll bar at"
                                         << rectText(bar);
                    return false;
                }
            }
        }
        return true;
    }

    // The refusal sits right under the URL field, inside the window. A message that has
    // just appeared is placed by its column on the next layout pass, so a report written
    // in between shows it at the column's top: the place is awaited, and told if it never comes.
    bool underTheField() {
        for (QDeadlineTimer deadline(kDeadlineMs); !deadline.hasExpired(); QTest::qWait(300)) {
            if (placedUnderTheField(false))
                return true;
        }
        return placedUnderTheField(true);
    }
    bool placedUnderTheField(bool tell) {
        const auto field = program_test::reportedItem(home_, "liveUrlField");
        const auto problem = program_test::reportedItem(home_, "liveUrlProblemText");
        const auto start = program_test::reportedItem(home_, "liveStartButton");
        const bool ok = field && problem && start && problem->rect.top() >= field->rect.bottom() &&
                        problem->rect.top() < field->rect.bottom() + 12 && problem->rect.bottom() < start->rect.top() &&
                        QRectF(window_).contains(problem->rect);
        if (!ok && tell && field && problem)
            qWarning().noquote() << "field at" << rectText(field->rect) << "message at" << rectText(problem->rect);
        return ok;
    }

    // The camera's picture drawn on the screen (a camera just chosen opens first).
    static void waitForPicture() {
        QDeadlineTimer drawn(kDeadlineMs);
        while (program_test::colourfulShare(program_test::grabScreen()) < 0.05 && !drawn.hasExpired())
            QTest::qWait(200);
    }

    void screenshot(const QString& name) {
        QVERIFY(program_test::saveScreenshot(QString(SCREENSHOT_DIR) + "/" + prefix_ + name));
    }

    program_test::ProgramHome home_;
    QProcess program_;
    QRect window_;
    QString prefix_;
    bool smallScreen_ = true;
};

QTEST_MAIN(PopupsProgramTest)
#include "popups_program_test.moc"
