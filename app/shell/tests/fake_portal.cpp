// A desktop portal for the appearance tests, in a process of its own so that nothing of
// it (the D-Bus types it registers, say) helps the program under test.
//   fake_portal <bus address> read|readone <color-scheme> <contrast>
// Prints "ready" once it owns its name; each line "<key> <value>" on its input is sent
// as a change of that appearance setting.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
} // namespace

// An older portal: only Read, which wraps its answer once more.
class Settings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QVariantMap values;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(lookUp(nameSpace, key))));
    }

protected:
    QVariant lookUp(const QString& nameSpace, const QString& key) const {
        return nameSpace == kAppearance ? values.value(key, 0u) : QVariant(0u);
    }
};

class SettingsWithReadOne : public Settings {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    QDBusVariant ReadOne(const QString& nameSpace, const QString& key) { return QDBusVariant(lookUp(nameSpace, key)); }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(argv[1]), "portal");
    Settings plain;
    SettingsWithReadOne newer;
    Settings& settings = QByteArray(argv[2]) == "readone" ? newer : plain;
    settings.values = {{"color-scheme", QByteArray(argv[3]).toUInt()}, {"contrast", QByteArray(argv[4]).toUInt()}};
    if (!bus.registerObject(kPath, &settings, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.portal.Desktop"))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(chunk, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> words = pending.left(end).simplified().split(' ');
            pending.remove(0, end + 1);
            if (words.size() != 2)
                continue;
            const QString key = QString::fromUtf8(words[0]);
            settings.values[key] = words[1].toUInt();
            QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "SettingChanged");
            signal << kAppearance << key << QVariant::fromValue(QDBusVariant(words[1].toUInt()));
            bus.send(signal);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_portal.moc"
