/*
 * Reads text aloud while a screen reader is on, away from the caller's thread. The object lives on
 * its own thread_, so the speakStarted signal that speak() emits is queued and onSpeakStarted runs
 * there. That slot checks for a screen reader, calls the speaker and reports the outcome through
 * spoken.
 */
#include "lumora/shell/narrator_manager.h"

#include "lumora/base/registry_helpers.h"
#include "lumora/base/tagged_log.h"
#include "lumora/shell/process_helpers.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QTextToSpeech>

namespace {

constexpr const char* kTag = "NarratorManager::onSpeakStarted";
const std::wstring kNarratorKey = L"Software\\Microsoft\\Narrator\\NoRoam";
const std::wstring kNarratorAtKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Accessibility\\ATs\\Narrator";
const std::wstring kDefaultScreenReader = L"orca";

// The desktop's accessibility bus says whether a screen reader is on.
bool busSaysScreenReaderOn() {
    QDBusInterface status("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          QDBusConnection::sessionBus());
    // No accessibility bus counts as "off", and the caller goes on to look for a process.
    if (!status.isValid())
        return false;
    const QDBusReply<QDBusVariant> reply = status.call("Get", "org.a11y.Status", "ScreenReaderEnabled");
    return reply.isValid() && reply.value().variant().toBool();
}

// Speaks through the default speech engine and waits until the text has been said.
bool speakWithEngine(const QString& text) {
    QTextToSpeech speech;
    if (speech.state() == QTextToSpeech::Error) {
        TAGGED_LOG(plog::error, kTag) << "CoCreateInstance(CLSID_SpVoice) failed.";
        return false;
    }
    QEventLoop loop;
    bool ok = true;
    QObject::connect(&speech, &QTextToSpeech::stateChanged, &loop, [&](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) {
            ok = state == QTextToSpeech::Ready;
            loop.quit();
        }
    });
    speech.say(text);
    // Wait only while speech is under way: if say() has already failed or finished, no further
    // state change would come to end the loop.
    if (speech.state() == QTextToSpeech::Speaking)
        loop.exec();
    else
        ok = speech.state() != QTextToSpeech::Error;
    if (!ok) {
        TAGGED_LOG(plog::error, kTag) << "Speak failed.";
    }
    return ok;
}

} // namespace

NarratorManager* NarratorManager::getInstance() {
    static NarratorManager* instance = new NarratorManager();
    return instance;
}

NarratorManager::NarratorManager(QObject* parent) : NarratorManager(&speakWithEngine, parent) {}

// Qt does not move an object that has a parent, so pass none if the slot is to run on thread_.
NarratorManager::NarratorManager(Speaker speaker, QObject* parent) : QObject(parent), speaker_(std::move(speaker)) {
    connect(this, &NarratorManager::speakStarted, this, &NarratorManager::onSpeakStarted);
    thread_.start();
    moveToThread(&thread_);
}

NarratorManager::~NarratorManager() {
    // quit() ends the thread's event loop; wait() then blocks until a running onSpeakStarted has
    // returned, so the slot never works on a destroyed object.
    thread_.quit();
    thread_.wait();
}

void NarratorManager::speak(const QString& text) {
    emit speakStarted(text);
}

// Asks three sources in turn. A readable RunningState decides alone: 1 means on, and any other
// value means off without a look at the bus or the processes.
bool NarratorManager::isScreenReaderRunning() {
    std::uint32_t running = 0;
    if (utils::readRegistryDword(utils::RegistryRoot::CurrentUser, kNarratorKey, L"RunningState", running))
        return running == 1;
    if (busSaysScreenReaderOn())
        return true;
    std::wstring executable;
    if (!utils::readRegistryString(utils::RegistryRoot::LocalMachine, kNarratorAtKey, L"ATExe", executable))
        executable = kDefaultScreenReader;
    return utils::isProcessRunning(QString::fromStdWString(executable));
}

bool NarratorManager::onSpeakStarted(const QString& text) {
    // Without a screen reader the speaker is not called, yet spoken is still emitted, with false.
    const bool ok = isScreenReaderRunning() && speaker_(text);
    emit spoken(text, ok);
    return ok;
}
