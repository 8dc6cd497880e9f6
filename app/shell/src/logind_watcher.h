// Follows the login manager of the system bus: our session's lock state and the
// machine's sleep, and holds the delay lock that lets the cameras stop before a sleep.
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusPendingCallWatcher;

class LogindWatcher : public QObject {
    Q_OBJECT
public:
    // Starts asking at once; every answer arrives later on this object's thread.
    explicit LogindWatcher(QDBusConnection bus, QObject* parent = nullptr);

    // Takes the delay lock when none is held; releases it, letting the sleep go on.
    void takeSleepDelay();
    void releaseSleepDelay();
    bool holdsSleepDelay() const { return sleepDelay_.isValid(); }

signals:
    void lockedChanged(bool locked);
    void sleepChanged(bool sleeping);
    // The delay lock was taken (true) or let go (false).
    void sleepDelayChanged(bool held);

private slots:
    void onLock();
    void onUnlock();
    void onPrepareForSleep(bool sleeping);
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);

private:
    void onSessionFound(QDBusPendingCallWatcher* call);
    void readLockedHint();

    QDBusConnection bus_;
    QString sessionPath_;
    QDBusUnixFileDescriptor sleepDelay_;
    bool takingSleepDelay_ = false;
};
