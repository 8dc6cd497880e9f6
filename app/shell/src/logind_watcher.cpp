/*
 * Turns logind's D-Bus signals and replies into Qt signals about session lock and sleep, and holds
 * an inhibitor that delays sleep. The constructor subscribes to sleep and asks for the session;
 * the answer leads to the lock subscriptions, a first read of the lock state and the first request
 * for the delay. Calls are asynchronous, so results arrive through the event loop of the object's
 * thread. After a sleep the owner calls takeSleepDelay() again, since nothing here renews the
 * delay by itself.
 */
#include "logind_watcher.h"

#include <plog/Log.h>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");

} // namespace

LogindWatcher::LogindWatcher(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) {
        PLOGI << "No system bus: session lock and sleep are not followed";
        return;
    }
    // This signal belongs to the manager, not to a session, so sleep is followed even if the
    // session lookup fails.
    bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(onPrepareForSleep(bool)));
    // "auto" is the session of this process, or else the user's display session.
    QDBusMessage request =
        QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface, QStringLiteral("GetSession"));
    request << QStringLiteral("auto");
    // Being a child of this object, the pending watcher is deleted with it, and no answer reaches
    // a destroyed LogindWatcher.
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &LogindWatcher::onSessionFound);
}

void LogindWatcher::onSessionFound(QDBusPendingCallWatcher* call) {
    // Deletion is deferred because the watcher is still emitting its signal and its reply is read
    // just below.
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        // Without the service there is nobody to grant a delay, so this case returns early. Any
        // other error costs only the lock state and still goes on to takeSleepDelay().
        if (reply.error().type() == QDBusError::ServiceUnknown) {
            PLOGI << "logind is not on the system bus: session lock and sleep are not followed";
            return;
        }
        PLOGI << "logind knows no session of this process, session lock is not followed: "
              << reply.error().message().toStdString();
    } else {
        sessionPath_ = reply.value().path();
        PLOGI << "Following the session " << sessionPath_.toStdString();
        bus_.connect(kService, sessionPath_, kSessionInterface, QStringLiteral("Lock"), this, SLOT(onLock()));
        bus_.connect(kService, sessionPath_, kSessionInterface, QStringLiteral("Unlock"), this, SLOT(onUnlock()));
        bus_.connect(kService, sessionPath_, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
        // Read after subscribing: a change that falls between the two steps still arrives as a
        // signal instead of being lost.
        readLockedHint();
    }
    takeSleepDelay();
}

// Needs sessionPath_, so it runs only once the session has been found. It serves both the first
// read and a change announced without its value.
void LogindWatcher::readLockedHint() {
    QDBusMessage request =
        QDBusMessage::createMethodCall(kService, sessionPath_, kPropertiesInterface, QStringLiteral("Get"));
    request << kSessionInterface << kLockedHint;
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Properties.Get wraps its result in a D-Bus variant, hence the QDBusVariant and the
        // second unwrapping below.
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (reply.isError()) {
            PLOGW << "Cannot read the session's lock state: " << reply.error().message().toStdString();
            return;
        }
        // A program started in a locked session keeps its cameras stopped.
        emit lockedChanged(reply.value().variant().toBool());
    });
}

void LogindWatcher::takeSleepDelay() {
    // Does nothing while a delay is held or a request is on its way. Without takingSleepDelay_,
    // two calls before the first answer would both ask logind for an inhibitor.
    if (sleepDelay_.isValid() || takingSleepDelay_ || !bus_.isConnected())
        return;
    takingSleepDelay_ = true;
    QDBusMessage request =
        QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface, QStringLiteral("Inhibit"));
    // Inhibit takes what to hold up, who asks, why, and the mode. "delay" only postpones the
    // sleep, up to a limit set in logind, whereas "block" would forbid it.
    request << QStringLiteral("sleep") << QStringLiteral("Lumora Video") << QStringLiteral("Stopping the cameras")
            << QStringLiteral("delay");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Cleared before the error check, so that a later call can try again after a refusal.
        takingSleepDelay_ = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *done;
        if (reply.isError()) {
            PLOGW << "No delay before sleep: " << reply.error().message().toStdString();
            return;
        }
        // The inhibitor lasts as long as its descriptor stays open; this member keeps it open
        // after the watcher and its reply are gone.
        sleepDelay_ = reply.value();
        emit sleepDelayChanged(true);
    });
}

void LogindWatcher::releaseSleepDelay() {
    if (!sleepDelay_.isValid())
        return;
    // Emitted while the descriptor is still open, so directly connected slots run before the sleep
    // can proceed, and holdsSleepDelay() still answers true to them.
    emit sleepDelayChanged(false);
    // Closing our copy of the descriptor is what lets the sleep proceed.
    sleepDelay_ = QDBusUnixFileDescriptor();
}

void LogindWatcher::onLock() {
    // A lock may be announced here and again through LockedHint, so receivers must accept the same
    // state twice.
    emit lockedChanged(true);
}

void LogindWatcher::onUnlock() {
    emit lockedChanged(false);
}

// logind sends true just before the sleep and false after waking.
void LogindWatcher::onPrepareForSleep(bool sleeping) {
    emit sleepChanged(sleeping);
}

void LogindWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated) {
    // PropertiesChanged covers every interface of the session's object path, so others are
    // filtered out.
    if (interface != kSessionInterface)
        return;
    // A change arrives either with its new value or only as a name in the invalidated list; in the
    // second case the value has to be fetched.
    if (const auto hint = changed.constFind(kLockedHint); hint != changed.constEnd())
        emit lockedChanged(hint->toBool());
    else if (invalidated.contains(kLockedHint))
        readLockedHint();
}
