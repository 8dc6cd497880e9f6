// The desktop's colour scheme and contrast, from a portal in a process of its own on a
// bus of the test's own. Nothing of D-Bus is used in this process before the handler.
#include "lumora/shell/message_handler.h"

#include "private_bus.h"

#include "lumora/base/env_manager.h"

#include <QtTest>

#include <QProcess>

#include <memory>

// Each row gets its own bus and portal process. The handler's answers are read from the signals
// and state of a real EnvManager.
class MessageHandlerAppearanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    QProcess portal_;

    // Returns once the portal has printed "ready", so the handler does not look for it too early.
    // The loop is needed because output may arrive before its line is complete.
    void startPortal(const QString& kind, uint colorScheme, uint contrast) {
        portal_.start(FAKE_PORTAL, {bus_->address(), kind, QString::number(colorScheme), QString::number(contrast)});
        QVERIFY(portal_.waitForStarted(30000));
        while (!portal_.canReadLine())
            QVERIFY2(portal_.waitForReadyRead(30000), "the fake portal did not start");
        QCOMPARE(portal_.readLine().trimmed(), QByteArray("ready"));
    }
    // Sends one line such as "color-scheme 2" to the portal's standard input.
    void change(const QByteArray& key, uint value) { portal_.write(key + ' ' + QByteArray::number(value) + '\n'); }

private slots:
    void init() { bus_ = std::make_unique<PrivateBus>(); }
    // The portal is given the end of its input and time to finish, and is killed only if it does
    // not. The bus it is connected to goes last.
    void cleanup() {
        portal_.closeWriteChannel();
        if (!portal_.waitForFinished(30000))
            portal_.kill();
        bus_.reset();
    }

    void desktopAppearanceReachesTheEnvironmentManager_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ReadOne") << "readone";
        QTest::newRow("Read only") << "read";
    }
    void desktopAppearanceReachesTheEnvironmentManager() {
        QFETCH(QString, kind);
        startPortal(kind, 1, 0);
        EnvManager env;
        QSignalSpy theme(&env, &EnvManager::themeChanged);
        QSignalSpy contrast(&env, &EnvManager::highContrastChanged);
        MessageHandlerSeams seams;
        const QString address = bus_->address();
        // Qt hands back an existing connection when a name is used again. The kind in the name
        // keeps the second row off the first row's bus.
        seams.systemBus = [address, kind] { return QDBusConnection::connectToBus(address, "system-" + kind); };
        seams.sessionBus = [address, kind] { return QDBusConnection::connectToBus(address, "session-" + kind); };
        seams.env = &env;
        MessageHandler handler(std::move(seams));

        // The portal starts with colour scheme 1, dark, which must give one theme signal.
        QTRY_COMPARE_WITH_TIMEOUT(theme.size(), 1, 20000);
        QCOMPARE(env.isUseLightTheme(), false);

        change("color-scheme", 2);
        QTRY_COMPARE_WITH_TIMEOUT(theme.size(), 2, 20000);
        QCOMPARE(env.isUseLightTheme(), true);

        // Several messages with the same contrast give one signal.
        change("contrast", 1);
        change("contrast", 1);
        change("color-scheme", 0); // no preference: light, as before
        change("contrast", 0);
        // The second contrast signal belongs to the last change sent, after the colour scheme 0,
        // so the theme count below is checked with that message already sent.
        QTRY_COMPARE_WITH_TIMEOUT(contrast.size(), 2, 20000);
        QCOMPARE(contrast.at(0).at(0).toBool(), true);
        QCOMPARE(contrast.at(1).at(0).toBool(), false);
        QCOMPARE(theme.size(), 2);
    }
};

QTEST_GUILESS_MAIN(MessageHandlerAppearanceTest)
#include "message_handler_appearance_test.moc"
