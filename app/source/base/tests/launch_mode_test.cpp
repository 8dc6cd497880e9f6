/*
 * Checks how the command line maps to a launch mode and that only Normal counts as an active
 * launch. The mapping tests leave the stored mode alone, since fromArguments returns its result
 * without storing it.
 */
#include "lumora/base/launch_mode.h"

#include <QtTest>

class LaunchModeTest : public QObject {
    Q_OBJECT
private slots:
    void firstArgumentDecides_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::newRow("no argument") << QStringList{"LumoraVideo"} << int(LaunchMode::Normal);
        QTest::newRow("passive") << QStringList{"LumoraVideo", "passive"} << int(LaunchMode::Passive);
        QTest::newRow("log-on") << QStringList{"LumoraVideo", "autoStartWithSystem"}
                                << int(LaunchMode::AutoStartWithSystem);
        // The comparison is exact, so a different case or a trailing blank falls back to Normal.
        QTest::newRow("letter case") << QStringList{"LumoraVideo", "Passive"} << int(LaunchMode::Normal);
        QTest::newRow("trailing blank") << QStringList{"LumoraVideo", "passive "} << int(LaunchMode::Normal);
        // An unknown first argument is not skipped in favour of a later one that would match.
        QTest::newRow("only the first counts") << QStringList{"LumoraVideo", "x", "passive"} << int(LaunchMode::Normal);
        QTest::newRow("further ignored") << QStringList{"LumoraVideo", "passive", "x"} << int(LaunchMode::Passive);
    }
    void firstArgumentDecides() {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QCOMPARE(LaunchMode::fromArguments(arguments), mode);
    }

    void activeOnlyForNormal() {
        // Relies on the mode being Normal before anything sets it.
        QVERIFY(LaunchMode::isActiveLaunch());
        LaunchMode::setLaunchMode(LaunchMode::Passive);
        QVERIFY(!LaunchMode::isActiveLaunch());
        // Also puts the process-wide mode back for whatever runs next.
        LaunchMode::setLaunchMode(LaunchMode::Normal);
        QVERIFY(LaunchMode::isActiveLaunch());
    }
};

QTEST_GUILESS_MAIN(LaunchModeTest)
#include "launch_mode_test.moc"
