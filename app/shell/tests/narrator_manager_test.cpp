/*
 * Checks how a running screen reader is detected and how NarratorManager passes requests to the
 * function it is given. The registry is pointed at a temporary folder and cleared again and again,
 * so a test writes just the values its case needs. Outcomes come back through the spoken signal,
 * which watch() collects in results_, and the tests wait on that list.
 */
#include "lumora/base/registry_helpers.h"
#include "lumora/shell/narrator_manager.h"
#include "lumora/shell/process_helpers.h"

#include <QtTest>

#include <QTemporaryDir>

#include <atomic>

using utils::RegistryRoot;

namespace {
const std::wstring kNarratorKey = L"Software\\Microsoft\\Narrator\\NoRoam";
const std::wstring kAtKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Accessibility\\ATs\\Narrator";
} // namespace

class NarratorManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("LUMORA_REGISTRY_DIR", home_.path().toUtf8());
        // No desktop bus here: the registry and the process list decide.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }
    // Qt Test runs this before every data row too, so the RunningState written by one row cannot
    // decide the next.
    void init() {
        utils::deleteRegistryTree(RegistryRoot::CurrentUser, L"Software");
        utils::deleteRegistryTree(RegistryRoot::LocalMachine, L"SOFTWARE");
    }

    void processNamesCompareWithoutCase() {
        // The test's own executable is the one program sure to be running, so its file name serves
        // as the known process.
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(utils::isProcessRunning(self.toUpper()));
        QVERIFY(!utils::isProcessRunning("no-such-program-" + self));
    }

    void screenReaderDetection_data() {
        QTest::addColumn<int>("runningState"); // -1: value missing
        QTest::addColumn<QString>("atExe");    // empty: value missing
        QTest::addColumn<bool>("running");
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("state on") << 1 << QString() << true;
        // The named process does run here, so false can come only from the value 0.
        QTest::newRow("state off wins over the process") << 0 << self << false;
        QTest::newRow("no state: the process list decides") << -1 << self << true;
        QTest::newRow("no state, reader not running") << -1 << "no-such-reader" << false;
    }
    void screenReaderDetection() {
        QFETCH(int, runningState);
        QFETCH(QString, atExe);
        QFETCH(bool, running);
        // The -1 must not reach the cast, which would store 4294967295 instead of leaving the
        // value missing.
        if (runningState >= 0)
            QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kNarratorKey, L"RunningState",
                                              std::uint32_t(runningState)));
        if (!atExe.isEmpty())
            QVERIFY(utils::writeRegistryString(RegistryRoot::LocalMachine, kAtKey, L"ATExe", atExe.toStdWString()));
        QCOMPARE(NarratorManager::isScreenReaderRunning(), running);
    }

    void offMeansNothingIsSpoken() {
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kNarratorKey, L"RunningState", 0));
        std::atomic<int> calls{0};
        // Returns true whenever it is called, so a false result below cannot have come from here.
        NarratorManager narrator([&](const QString&) { return ++calls > 0; });
        const QList<QVariantList>& spoken = watch(narrator);
        narrator.speak("Background blur");
        // A skipped request still reports back; waiting for that report first gives the zero calls
        // below their meaning.
        QTRY_COMPARE(spoken.count(), 1);
        QCOMPARE(spoken[0][1].toBool(), false);
        QCOMPARE(calls.load(), 0);
    }

    void requestsAreSpokenOneAfterAnotherInOrder() {
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kNarratorKey, L"RunningState", 1));
        std::atomic<int> speaking{0};
        std::atomic<bool> overlapped{false};
        NarratorManager narrator([&](const QString&) {
            // fetch_add returns the count before the addition: 0 for a call on its own, 1 if
            // another is still inside.
            overlapped = overlapped || speaking.fetch_add(1) != 0;
            // Gives a second call, if there could be one, a chance to enter before the count
            // drops.
            QThread::yieldCurrentThread();
            speaking.fetch_sub(1);
            return true;
        });
        const QList<QVariantList>& spoken = watch(narrator);
        narrator.speak("first");
        narrator.speak("second");
        QTRY_COMPARE(spoken.count(), 2);
        QCOMPARE(spoken[0][0].toString(), QString("first"));
        QCOMPARE(spoken[1][0].toString(), QString("second"));
        QVERIFY(spoken[1][1].toBool());
        QVERIFY(!overlapped);
    }

private:
    // The results as the GUI thread receives them, queued from the worker.
    const QList<QVariantList>& watch(NarratorManager& narrator) {
        // One list serves all tests, so what an earlier test received is dropped first. Entries
        // hold the text at index 0 and the result at index 1.
        results_.clear();
        connect(
            &narrator, &NarratorManager::spoken, this,
            [this](const QString& text, bool ok) {
                results_.append({text, ok});
            },
            Qt::QueuedConnection);
        return results_;
    }

    QTemporaryDir home_;
    QList<QVariantList> results_;
};

QTEST_GUILESS_MAIN(NarratorManagerTest)
#include "narrator_manager_test.moc"
