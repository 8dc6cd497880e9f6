// The real LumoraVideo on an X server with two pattern cameras, driven only through its
// window with the X server's pointer and keys: a recording started and saved from the
// preview lands in the Videos folder and plays about as long as it ran; a live stream,
// its scheme in either case, reaches a local RTMP server; a stream to a port where nothing listens shows its failure,
// and then hiding the window stops the cameras.
// Screenshots of the picture-in-picture preview, the recording pill and the failed stream
// go to the build's screenshots folder.
#include "local_rtmp_server.h"
#include "program_test_support.h"

#include <QtTest>

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTcpServer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
// The recording is named by its start: year-month-day hour-minute-second.
const QRegularExpression kRecordingName(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}\.mp4$)"));

} // namespace

class RecordStreamProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.prepare(2));
        // The studio page with its first layout: picture in picture.
        QVERIFY(home_.setSetting("cameraSettings/curPageId", "studio"));
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(waitForLog(home_, "open camera success", kDeadlineMs));
        QVERIFY(waitFor("shareButton3", [](const ReportedItem& item) { return item.enabled; }));
    }

    void recordsThreeSecondsIntoTheVideosFolder() {
        // Both tiles show their camera, and the screen has drawn them.
        QVERIFY(waitGone("busyLoading"));
        QVERIFY(waitGone("noCameraView"));
        QDeadlineTimer drawn(kDeadlineMs);
        while (program_test::colourfulShare(program_test::grabScreen()) < 0.05 && !drawn.hasExpired())
            QTest::qWait(200);
        screenshot("program_picture_in_picture.png");
        QVERIFY(clickItem("shareButton3"));
        // The program counts the recording's seconds itself; the pill shows them.
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 3; }));
        screenshot("program_recording_pill.png");
        QVERIFY(clickItem("recordStopButton"));
        QVERIFY(waitFor("videoConfirmAffirmativeButton"));
        QVERIFY(clickItem("videoConfirmAffirmativeButton"));

        const QDir videos(home_.filePath("Videos"));
        QStringList saved;
        QDeadlineTimer deadline(kDeadlineMs);
        while (!deadline.hasExpired() && (saved = videos.entryList(QDir::Files)).isEmpty())
            QTest::qWait(200);
        QVERIFY(toldWithLog(saved.size() == 1, home_, "saved: [" + saved.join(", ") + "]"));
        QVERIFY2(kRecordingName.match(saved[0]).hasMatch(), qPrintable(saved[0]));
        // Renamed whole from the temporary folder once the recorder has finished it.
        QVERIFY(QDir(home_.filePath("tmp")).entryList({"*_temp.mp4"}, QDir::Files).isEmpty());
        QVERIFY(waitGone("recordingPill"));

        const QJsonObject probe = program_test::probeStreams(videos.filePath(saved[0]));
        const QJsonArray streams = probe.value("streams").toArray();
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams[0].toObject().value("codec_type").toString(), QString("video"));
        const double seconds = streams[0].toObject().value("duration").toString().toDouble();
        QVERIFY2(seconds > 2.5 && seconds < 4.5, qPrintable(QString("%1 s").arg(seconds)));
    }

    void streamsToALocalServer_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("key");
        QTest::newRow("lower case") << "rtmp"
                                    << "lumora";
        // The scheme has no case; the key has, and reaches the server as typed.
        QTest::newRow("capitals") << "RTMP"
                                  << "LumoraKey";
    }
    void streamsToALocalServer() {
        QFETCH(QString, scheme);
        QFETCH(QString, key);
        lumora::recorder::test::LocalRtmpServer server;
        QVERIFY(server.start());
        QVERIFY(startStream(QString("%1://127.0.0.1:%2/live").arg(scheme).arg(server.port()), key));
        QVERIFY(waitFor("livingMarker"));
        QVERIFY(waitGone("liveStartButton"));
        // The server records what it receives.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(server.recordingOf(key)).size() > 0, kDeadlineMs);
        QVERIFY(clickItem("shareButton8"));
        QVERIFY(waitGone("livingMarker"));
        QVERIFY(waitFor("shareButton4"));
    }

    void aStreamToNothingShowsItsFailure() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(startStream(QString("rtmp://127.0.0.1:%1/live").arg(port), "lumora"));
        QVERIFY(waitFor("liveStatusText", [](const ReportedItem& item) { return item.text == "Connection failed"; }));
        QVERIFY(waitFor("liveStartButton"));
        screenshot("program_stream_failed.png");
        QVERIFY(clickItem("liveCloseButton"));
        QVERIFY(waitGone("liveStatusText"));
    }

    // The stream that never connected no longer holds the cameras: a hidden window stops them.
    void hidingTheWindowAfterAFailedStreamStopsTheCameras() {
        const int stopsBefore = int(home_.readLog().count("video process stop"));
        QVERIFY(closeWindowsOf(program_.processId()));
        QVERIFY(waitForLog(home_, "video process stop", kDeadlineMs, stopsBefore + 2));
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

    bool startStream(const QString& url, const QString& key) {
        return clickItem("shareButton4") && clickItem("liveUrlField") && program_test::typeText(url) &&
               clickItem("liveKeyField") && program_test::typeText(key) && clickItem("liveStartButton");
    }

    // What a window manager's close button does: the program's shown windows are asked to
    // close (this X server has no window manager, so no frame with such a button).
    static bool closeWindowsOf(qint64 pid) {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return false;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        int asked = 0;
        XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &value) != Success ||
                value == nullptr)
                continue;
            const bool ours = items == 1 && qint64(*reinterpret_cast<unsigned long*>(value)) == pid;
            XFree(value);
            if (!ours)
                continue;
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &event);
            ++asked;
        }
        if (children != nullptr)
            XFree(children);
        XCloseDisplay(display);
        return asked > 0;
    }

    void screenshot(const QString& name) {
        QVERIFY(program_test::saveScreenshot(QString(SCREENSHOT_DIR) + "/" + name));
    }

    program_test::ProgramHome home_;
    QProcess program_;
};

QTEST_MAIN(RecordStreamProgramTest)
#include "record_stream_program_test.moc"
