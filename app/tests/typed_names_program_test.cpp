// The real LumoraVideo in German on an X server with two pattern cameras: names typed into
// the save dialogs with the X server's keyboard, as a user types them, are the files written.
// A photo under a name with a space and an umlaut and no extension lands in the Pictures
// folder with ".jpg"; the same name again asks before replacing, Cancel keeps the first file
// byte for byte and brings the dialog back, Replace writes the new one; a recording saved as
// a typed name lands in the Videos folder and plays. Screenshots of the dialogs and the
// question go to the build's screenshots folder.
#include "program_test_support.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <X11/Xlib.h>
#include <X11/keysym.h>

using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
const QString kPhotoName = QStringLiteral("Urlaub Bär");
const QString kClipName = QStringLiteral("Mein Clip");
// The German captions of the dialogs' buttons.
const QString kSave = QStringLiteral("button:Speichern");

// The test server's keyboard gets a key for "ä" before the program starts, as a German
// keyboard has one: xdotool would otherwise remap a spare key for each such character while
// typing, and the program sometimes read the character before it learnt the new map.
bool addUmlautKey() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    int spare = 0;
    for (int code = maxCode; code >= minCode && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - minCode) * perCode + i] == NoSymbol;
        spare = empty ? code : 0;
    }
    XFree(map);
    KeySym symbols[2] = {XK_adiaeresis, XK_Adiaeresis};
    if (spare != 0)
        XChangeKeyboardMapping(display, spare, 2, symbols, 1);
    XSync(display, False);
    XCloseDisplay(display);
    return spare != 0;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TypedNamesProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.prepare(2));
        QVERIFY(home_.setSetting("cameraSettings/curPageId", "studio"));
        home_.setEnvironment("LANGUAGE", "de");
        home_.setEnvironment("LANG", "de_DE.UTF-8");
        home_.setEnvironment("LC_ALL", "de_DE.UTF-8");
        QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
        QVERIFY(addUmlautKey());
        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(waitForLog(home_, "open camera success", kDeadlineMs));
        QVERIFY(waitFor("shareButton2", [](const ReportedItem& item) { return item.enabled; }));
        QVERIFY(waitGone("busyLoading"));
        QDeadlineTimer drawn(kDeadlineMs);
        while (program_test::colourfulShare(program_test::grabScreen()) < 0.05 && !drawn.hasExpired())
            QTest::qWait(200);
    }

    void aTypedPhotoNameGetsItsExtensionInThePicturesFolder() {
        QVERIFY(openDialog("shareButton2"));
        screenshot("program_typed_name_dialog.png");
        // A name that is no file in the folder shown: the user is told, nothing is written, the
        // dialog is back. (Qt's dialog itself cuts a typed path down to its last part.)
        QVERIFY(typeName(".."));
        QVERIFY(clickItem(kSave));
        QVERIFY(waitFor("toastText", [](const ReportedItem& item) { return item.text.contains("Dateinamen ohne"); }));
        QVERIFY(waitFor("fileNameTextField"));
        QTest::qWait(500);
        screenshot("program_typed_name_refused.png");
        // The notice is seen over the dialog that came back: its dark box, not the dialog's white.
        const auto toast = program_test::reportedItem(home_, "toastText");
        QVERIFY(toast);
        const QColor atToast(
            program_test::grabScreen().pixel(qRound(toast->rect.left() + 4), qRound(toast->rect.center().y())));
        QVERIFY2(atToast.lightness() < 80, qPrintable(atToast.name()));
        QVERIFY(QDir(home_.filePath("Pictures")).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(home_.path()).entryList({"Urlaub*"}, QDir::Files).isEmpty());
        QVERIFY(typeName(kPhotoName));
        screenshot("program_typed_name_typed.png");
        QVERIFY(clickUntilGone(kSave));
        const QString photo = home_.filePath("Pictures/" + kPhotoName + ".jpg");
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(photo).startsWith(QByteArray("\xFF\xD8\xFF", 3)), kDeadlineMs);
        QCOMPARE(QDir(home_.filePath("Pictures")).entryList(QDir::Files), QStringList{kPhotoName + ".jpg"});
        // Nothing beside the program or in its home under a bare extension.
        QVERIFY(!QFileInfo::exists(home_.filePath(".jpg")));
        first_ = fileBytes(photo);
    }

    void theSameNameAsksFirstAndCancelKeepsTheFile() {
        const QString photo = home_.filePath("Pictures/" + kPhotoName + ".jpg");
        QVERIFY(openDialog("shareButton2"));
        QVERIFY(typeName(kPhotoName));
        QVERIFY(clickUntilGone(kSave));
        QVERIFY(waitFor("alertNegativeButton", [](const ReportedItem& item) { return item.text == "Abbrechen"; }));
        QVERIFY(waitFor("alertAffirmativeButton", [](const ReportedItem& item) { return item.text == "Ersetzen"; }));
        QVERIFY(
            waitFor("alertContent", [](const ReportedItem& item) { return item.text.contains(kPhotoName + ".jpg"); }));
        screenshot("program_replace_question.png");
        QVERIFY(clickUntilGone("alertNegativeButton"));
        // The still stays pending: its dialog is back with the name, the first file as it was.
        QVERIFY(
            waitFor("fileNameTextField", [](const ReportedItem& item) { return item.text == kPhotoName + ".jpg"; }));
        QCOMPARE(fileBytes(photo), first_);
        screenshot("program_replace_cancelled_dialog.png");

        QVERIFY(clickUntilGone(kSave));
        QVERIFY(waitFor("alertAffirmativeButton"));
        QVERIFY(clickUntilGone("alertAffirmativeButton"));
        QVERIFY(waitForLog(home_, "snapshot saved to JPEG file " + photo, kDeadlineMs, 2));
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(photo).startsWith(QByteArray("\xFF\xD8\xFF", 3)), kDeadlineMs);
        QVERIFY(fileBytes(photo) != first_);
        QCOMPARE(QDir(home_.filePath("Pictures")).entryList(QDir::Files), QStringList{kPhotoName + ".jpg"});
    }

    void aRecordingSavedAsATypedNamePlays() {
        QVERIFY(clickItem("shareButton3"));
        QVERIFY(waitFor("recordingStateText",
                        [](const ReportedItem& item) { return program_test::recordedSeconds(item) >= 2; }));
        QVERIFY(clickItem("recordStopButton"));
        QVERIFY(waitFor("videoConfirmSaveAsButton"));
        screenshot("program_stop_question.png");
        QVERIFY(openDialog("videoConfirmSaveAsButton"));
        // The dialog lists the new, empty Videos folder it names, not the program's working folder.
        QTest::qWait(1000);
        QVERIFY(!program_test::reportedItem(home_, "fileDialogDelegate0"));
        QVERIFY(typeName(kClipName));
        screenshot("program_typed_recording_name.png");
        QVERIFY(clickUntilGone(kSave));

        const QString clip = home_.filePath("Videos/" + kClipName + ".mp4");
        QVERIFY(waitGone("recordingPill"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(clip).size() > 0, kDeadlineMs);
        QVERIFY(QDir(home_.filePath("tmp")).entryList({"*_temp.mp4"}, QDir::Files).isEmpty());
        const QJsonArray streams = program_test::probeStreams(clip).value("streams").toArray();
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams[0].toObject().value("codec_type").toString(), QString("video"));
        const double seconds = streams[0].toObject().value("duration").toString().toDouble();
        QVERIFY2(seconds > 1.5, qPrintable(QString("%1 s").arg(seconds)));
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

    // A button pressed until the save dialog shows its name field: a busy machine may deliver
    // the first press before the window, or a popup still growing into place, takes input.
    bool openDialog(const QString& button) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!clickItem(button))
                return false;
            if (program_test::waitForItem(home_, "fileNameTextField", 5000, [](const ReportedItem&) { return true; }))
                return true;
        }
        return false;
    }
    // The name typed into the dialog's field with the keyboard; true once the field shows it
    // exactly, umlaut included.
    bool typeName(const QString& name) {
        return clickItem("fileNameTextField") && program_test::typeText(name) &&
               waitFor("fileNameTextField", [&](const ReportedItem& item) { return item.text == name; });
    }
    // Pressed again while it is still there, for the same reason.
    bool clickUntilGone(const QString& name) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!clickItem(name))
                return false;
            if (program_test::waitGone(home_, name, 3000))
                return true;
        }
        return false;
    }

    void screenshot(const QString& name) {
        QVERIFY(program_test::saveScreenshot(QString(SCREENSHOT_DIR) + "/" + name));
    }

    program_test::ProgramHome home_;
    QProcess program_;
    QByteArray first_;
};

QTEST_MAIN(TypedNamesProgramTest)
#include "typed_names_program_test.moc"
