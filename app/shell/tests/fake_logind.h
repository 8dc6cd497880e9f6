// A login manager on a test's bus: one session, its lock state, and delay locks
// whose holders the test can count.
#pragma once

#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumora::test {

inline const QString kLogind = QStringLiteral("org.freedesktop.login1");
inline const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");

// The login manager: hands out our session and delay locks, each the write end of a
// pipe whose read end tells whether the handler still holds it.
class FakeLogindManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogindManager() override;
    QStringList inhibitRequests;
    int inhibitorsHeld() const;
    int inhibitorsGiven() const { return static_cast<int>(readEnds_.size()); }

public slots:
    QDBusObjectPath GetSession(const QString& id);
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);

public:
    QString sessionAsked;

private:
    std::vector<int> readEnds_;
};

class FakeLogindSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)
public:
    bool lockedHint() const { return locked; }
    bool locked = false;
};

} // namespace lumora::test
