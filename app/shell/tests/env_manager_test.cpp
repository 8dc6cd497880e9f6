#include "lumora/base/env_manager.h"
#include "lumora/base/registry_helpers.h"
#include "lumora/shell/process_manager.h"

#include "lumora/sysinfo/sysroot.h"

#include <QtTest>

#include <QTemporaryDir>

#include <stdexcept>

using utils::RegistryRoot;

namespace {
const std::wstring kDesktop = L"Control Panel\\Desktop";
const std::wstring kPersonalize = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const std::wstring kAccessibility = L"SOFTWARE\\Microsoft\\Accessibility";

std::function<QStringList()> answers(QStringList list) {
    return [list] { return list; };
}
std::function<QStringList()> fails() {
    return []() -> QStringList { throw std::runtime_error("no service"); };
}
} // namespace

class EnvManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("LUMORA_REGISTRY_DIR", home_.filePath("registry").toUtf8());
        qputenv("LUMORA_RUNTIME_DIR", home_.filePath("run").toUtf8());
        // The guard's shared value is named by a file in the temporary folder: a private
        // one keeps other runs of these tests out.
        QVERIFY(QDir().mkpath(home_.filePath("tmp")));
        qputenv("TMPDIR", home_.filePath("tmp").toUtf8());
    }
    void init() {
        utils::deleteRegistryTree(RegistryRoot::CurrentUser, L"Control Panel");
        utils::deleteRegistryTree(RegistryRoot::CurrentUser, L"SOFTWARE");
    }

    void languageComesFromTheFirstSourceThatAnswers_data() {
        QTest::addColumn<int>("preferences"); // 0 empty, 1 answers, 2 throws
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("language");
        QTest::newRow("preferences") << 1 << QStringList{"fr-FR"} << QStringList{} << 1 << "de-DE";
        QTest::newRow("pending before current") << 0 << QStringList{"fr-FR"} << QStringList{"it-IT"} << 1 << "fr-FR";
        QTest::newRow("current") << 0 << QStringList{} << QStringList{"it-IT", "en-GB"} << 1 << "it-IT";
        QTest::newRow("failing preferences fall through") << 2 << QStringList{} << QStringList{"it-IT"} << 1 << "it-IT";
        QTest::newRow("system languages") << 2 << QStringList{} << QStringList{} << 1 << "pt-BR";
        QTest::newRow("nothing answers") << 0 << QStringList{} << QStringList{} << 2 << "en-US";
    }
    void languageComesFromTheFirstSourceThatAnswers() {
        QFETCH(int, preferences);
        QFETCH(QStringList, pending);
        QFETCH(QStringList, current);
        QFETCH(int, system);
        QFETCH(QString, language);
        auto write = [](const wchar_t* name, const QStringList& list) {
            std::vector<std::wstring> values;
            for (const QString& text : list)
                values.push_back(text.toStdWString());
            if (!list.isEmpty())
                QVERIFY(utils::writeRegistryMultiString(RegistryRoot::CurrentUser, kDesktop, name, values));
        };
        write(L"PreferredUILanguagesPending", pending);
        write(L"PreferredUILanguages", current);
        EnvManager env;
        const auto source = [](int kind, const QStringList& list) {
            return kind == 1 ? answers(list) : kind == 2 ? fails() : answers({});
        };
        env.setLanguageSources({source(preferences, {"de-DE"}), source(system, {"pt-BR"})});
        QCOMPARE(env.getCurrentLang(), language);
    }

    void themeAndFontFromTheRegistry() {
        EnvManager env;
        QCOMPARE(env.isUseLightTheme(), false);
        QCOMPARE(env.getFontSize(), 100);
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kPersonalize, L"SystemUsesLightTheme", 1));
        QCOMPARE(env.isUseLightTheme(), true);
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kPersonalize, L"AppsUseLightTheme", 0));
        QCOMPARE(env.isUseLightTheme(), false);
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kAccessibility, L"TextScaleFactor", 125));
        QCOMPARE(env.getFontSize(), 125);
        // Once the desktop has told its colour scheme, that answer wins over the stored one.
        env.setDesktopLightTheme(true);
        QCOMPARE(env.isUseLightTheme(), true);
        env.setDesktopLightTheme(false);
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kPersonalize, L"AppsUseLightTheme", 1));
        QCOMPARE(env.isUseLightTheme(), false);
    }

    void machineWithoutPowerSupplyIsOnMains() {
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath("sys/class/power_supply")));
        lumora::sysinfo::setSysRoot(root.path().toStdString());
        EnvManager env;
        QVERIFY(env.isPowerAC());
        QVERIFY(!env.isHaveBattery());
        lumora::sysinfo::setSysRoot({});
    }

    void changeThemePassesTheIdOn() {
        EnvManager env;
        QSignalSpy spy(&env, &EnvManager::themeWillChange);
        env.changeTheme(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), 2);
    }

    void restartReleasesTheGuardThenStartsAgain() {
        ProcessManager guard("TQ Lumora Video restart", "TQLV restart memory");
        QVERIFY(!guard.isAlreadyRunning());
        QStringList started;
        EnvManager::getInstance()->setLauncher([&](const QString&, const QStringList& arguments) {
            started = arguments;
            started.prepend("started");
            return true;
        });
        EnvManager::getInstance()->restartApp({"passive"});
        // Released at once: a new start is the first instance before the old one quits.
        ProcessManager next("TQ Lumora Video restart", "TQLV restart memory");
        QVERIFY(!next.isAlreadyRunning());
        QTRY_COMPARE(started, (QStringList{"started", "passive"}));
    }

private:
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(EnvManagerTest)
#include "env_manager_test.moc"
