/*
 * Checks the startup report of system facts and the version comparison against a small fake system
 * tree. The first slot routes the log into memory, writes the fake files in a temporary folder and
 * points the sysinfo library at it. The later slots read facts through that setup, so it has to
 * run first.
 */
#include "lumora/shell/system_info.h"

#include "lumora/sysinfo/sysroot.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>

#include <QtTest>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

class MemoryAppender final : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        functions.push_back(record.getFunc());
        lines.push_back(QString::fromStdString(record.getMessage()));
    }
    std::vector<std::string> functions;
    QStringList lines;
};

// plog holds a bare pointer to it, so it lives for the whole process and not inside a test.
MemoryAppender appender;

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class SystemInfoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        plog::init(plog::debug, &appender);
        QVERIFY(root_.isValid());
        writeFile(root_.filePath("proc/meminfo"), "MemTotal: 8388608 kB\nMemAvailable: 4194304 kB\n");
        // Two processors with the same physical id and core id describe one core with two threads,
        // hence 1 physical and 2 logical below.
        writeFile(root_.filePath("proc/cpuinfo"), "processor\t: 0\nmodel name\t: Test CPU\ncpu MHz\t\t: 2400.000\n"
                                                  "physical id\t: 0\ncore id\t\t: 0\n\n"
                                                  "processor\t: 1\nmodel name\t: Test CPU\ncpu MHz\t\t: 2400.000\n"
                                                  "physical id\t: 0\ncore id\t\t: 0\n\n");
        writeFile(root_.filePath("etc/os-release"), "NAME=Test\nPRETTY_NAME=\"Test Linux 12\"\n");
        lumora::sysinfo::setSysRoot(root_.path().toStdString());
    }

    void reportHasTenLinesInOrder() {
        utils::PrintSystemInfo();
        const QStringList& lines = appender.lines;
        // The appender is never cleared, so this counts everything logged since setup. A failed
        // comparison leaves the slot, which keeps the indexing below in range.
        QCOMPARE(lines.size(), 10);
        for (const std::string& function : appender.functions)
            QCOMPARE(function, std::string("utils::PrintSystemInfo"));
        // No model facts in the tree: the line says so.
        QCOMPARE(lines[0], QString("System Model: --"));
        QCOMPARE(lines[1], QString("CPU Name: Test CPU"));
        QCOMPARE(lines[2], QString("CPU Speed: 2400"));
        QCOMPARE(lines[3], QString("Physical Cores: 1,Logical Cores: 2"));
        // The tree gives kB and the report MB: 8388608 / 1024 = 8192 and 4194304 / 1024 = 4096.
        QCOMPARE(lines[4], QString("Physical Memory: 8192 Total, 4096 Free"));
        // The text comes from PRETTY_NAME, without its quotes, and not from NAME.
        QCOMPARE(lines[5], QString("Windows Name: Test Linux 12"));
        // The numbers are not set by the fake tree, so only their shape is checked.
        QVERIFY(QRegularExpression(R"(^Windows Version: \d+\.\d+\(\d+\)$)").match(lines[6]).hasMatch());
        QVERIFY(lines[7].startsWith("Run as Administrator: "));
        QCOMPARE(lines[8], QString("Qt Version :%1 (runtime), %2(compiled)").arg(qVersion(), QT_VERSION_STR));
        QCOMPARE(lines[9], QString("TQLV Version: 1.0.0.0"));
    }

    void versionComparesMostSignificantFirst() {
        const utils::OsVersion now = utils::getWindowsVersion();
        // The running version counts as at least itself; one build more already does not.
        QVERIFY(utils::isWindowsVersionAtLeast(now.major, now.minor, now.build));
        QVERIFY(!utils::isWindowsVersionAtLeast(now.major, now.minor, now.build + 1));
        // A later minor wins over a smaller build number.
        QVERIFY(utils::isWindowsVersionAtLeast(now.major, now.minor - 1, now.build + 1000));
        QVERIFY(!utils::isWindowsVersionAtLeast(now.major + 1, 0, 0));
    }

private:
    QTemporaryDir root_;
};

QTEST_GUILESS_MAIN(SystemInfoTest)
#include "system_info_test.moc"
