/*
 * Checks the handler that runs the first-launch steps on a worker thread, with a scripted FakeWork
 * in place of the real steps. A case sets switches in the shared record, makes a handler, asks for
 * a kind with initialize and waits for that kind's signal. initialize answers true only when the
 * kind is ready; false means that it is under way or has failed, and the signal's argument tells
 * which. Making a handler also touches the auto-start entry, so the config folder is pointed at a
 * temporary one before the first case.
 */
#include "lumora/shell/autostart_entry.h"
#include "lumora/shell/first_launch_handler.h"
#include "lumora/testing/temp_dir.h"

#include <QtTest>

#include <QSignalSpy>

#include <mutex>
#include <stdexcept>

using SupQmlEnums::TransformInitType;

namespace {

// Scripted steps: records what ran on which thread; a step can be held until released,
// so a test can ask again while the work still runs.
struct FakeWork : FirstLaunchWork {
    // The handler owns the FakeWork, so the test keeps this part through a shared pointer and can
    // still read it. The worker writes steps, threads and algoSettings under the mutex; the
    // switches are set before the work is asked for.
    struct Shared {
        std::mutex mutex;
        QStringList steps;
        QList<Qt::HANDLE> threads;
        bool useOpenCL = false;
        bool throwOnAlgo = false;
        QSet<int> readyCaches;
        tqlu::qlm::TransformSettings algoSettings;
        // Starts with nothing to acquire, so a held step blocks until the test releases it once.
        QSemaphore gate{0};
        bool holdGlobal = false;
    };
    explicit FakeWork(std::shared_ptr<Shared> shared) : s(std::move(shared)) {}

    // Takes the mutex itself, so a caller must not hold it already: std::mutex cannot be locked
    // twice by one thread.
    void record(const QString& step) {
        std::lock_guard lock(s->mutex);
        s->steps << step;
        s->threads << QThread::currentThreadId();
    }
    void initGlobal(tqlu::qlm::TransformSettings& settings) override {
        // Waits before recording, so "global" enters the list only after the release.
        if (s->holdGlobal)
            s->gate.acquire();
        record("global");
        // Written into the handler's own settings, this decides whether the caches are needed at
        // all.
        settings.sysInfo.bUseOpenCL = s->useOpenCL;
    }
    void algoInitGlobal(const tqlu::qlm::TransformSettings& settings) override {
        record("algo");
        // Locked only after record has let go of the mutex. The settings are stored before the
        // throw, and the guard unlocks as the exception leaves.
        std::lock_guard lock(s->mutex);
        s->algoSettings = settings;
        if (s->throwOnAlgo)
            throw std::runtime_error("no algorithm library");
    }
    // Does not add the type to readyCaches, so a later true from initialize for that type has to
    // come from what the handler remembers.
    void preGenerateCache(TransformInitType type, tqlu::qlm::TransformSettings&) override {
        record("cache " + QString::number(int(type)));
    }
    // Leaves no step behind: the list shows work done, not questions asked.
    bool isCacheReady(TransformInitType type, const tqlu::qlm::TransformSettings&) override {
        std::lock_guard lock(s->mutex);
        return s->readyCaches.contains(int(type));
    }
    std::shared_ptr<Shared> s;
};

// Returns a copy taken under the lock, so the comparison does not read a list the worker may still
// be adding to. Do not call it with the mutex held.
QStringList steps(FakeWork::Shared& s) {
    std::lock_guard lock(s.mutex);
    return s.steps;
}

} // namespace

class FirstLaunchHandlerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_.file("config"))); }
    // Gives each case a fresh record with all switches off. revised_ is not reset here and keeps
    // what an earlier case put in it.
    void init() { shared_ = std::make_shared<FakeWork::Shared>(); }

    void globalRunsOnceOnTheWorkerAndAnswersAgainWhileRunning() {
        shared_->holdGlobal = true;
        auto handler = makeHandler();
        QSignalSpy ready(handler.get(), &FirstLaunchHandler::globalReady);
        QVERIFY(!handler->initialize(SupQmlEnums::Global));
        QVERIFY(!handler->initialize(SupQmlEnums::Global)); // still running: no second job
        // Must come before the wait, as the worker stands at the gate and would not report
        // otherwise.
        shared_->gate.release();
        QVERIFY(ready.wait());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().toBool(), true);
        QVERIFY(handler->initialize(SupQmlEnums::Global));
        QCOMPARE(steps(*shared_), QStringList{"global"});
        QVERIFY(shared_->threads.first() != QThread::currentThreadId());
    }

    void withoutOpenCLTheCachesAreReadyAtOnce() {
        auto handler = makeHandler();
        QSignalSpy ready(handler.get(), &FirstLaunchHandler::globalReady);
        QVERIFY(!handler->initialize(SupQmlEnums::Global));
        QVERIFY(ready.wait());
        // useOpenCL is left false, so all four kinds answer true straight away and the list still
        // holds nothing but "global".
        for (auto kind : {SupQmlEnums::FaceDA, SupQmlEnums::Background, SupQmlEnums::FaceSeg, SupQmlEnums::Keystone})
            QVERIFY(handler->initialize(kind));
        QCOMPARE(steps(*shared_), QStringList{"global"});
    }

    // The start-up chain asks for the caches one after the other, each after the last one's
    // signal; each kind reports once, and the work ran in that order.
    void withOpenCLEachMissingCacheIsMadeAndReportedOnce() {
        shared_->useOpenCL = true;
        shared_->readyCaches = {int(SupQmlEnums::FaceSeg)};
        auto handler = makeHandler();
        QSignalSpy global(handler.get(), &FirstLaunchHandler::globalReady);
        QVERIFY(!handler->initialize(SupQmlEnums::Global));
        QVERIFY(global.wait());
        QCoreApplication::processEvents(); // the queued OpenCL report follows the result

        QSignalSpy faceDA(handler.get(), &FirstLaunchHandler::faceDAReady);
        QSignalSpy background(handler.get(), &FirstLaunchHandler::backgroundReady);
        QSignalSpy faceSeg(handler.get(), &FirstLaunchHandler::faceSegReady);
        QSignalSpy keystone(handler.get(), &FirstLaunchHandler::keystoneReady);
        QVERIFY(!handler->initialize(SupQmlEnums::FaceDA));
        QVERIFY(faceDA.wait());
        QVERIFY(!handler->initialize(SupQmlEnums::Background));
        QVERIFY(background.wait());
        QVERIFY(handler->initialize(SupQmlEnums::FaceSeg)); // its cache was there already
        QVERIFY(!handler->initialize(SupQmlEnums::Keystone));
        QVERIFY(keystone.wait());
        QVERIFY(handler->initialize(SupQmlEnums::FaceDA));
        QCoreApplication::processEvents();

        // The numbers are the enum values in the order asked: FaceDA 2, Background 1, Keystone 4.
        // FaceSeg has no entry because its cache counted as ready.
        QCOMPARE(steps(*shared_), (QStringList{"global", "cache 2", "cache 1", "cache 4"}));
        // Each of the three waits above saw at least one signal, so a sum of 3 means exactly one
        // from each.
        QCOMPARE(faceDA.count() + background.count() + keystone.count(), 3);
        QCOMPARE(faceSeg.count(), 0);
    }

    void algoTakesTheNpuSwitchesFromTheRevisedFlags() {
        // Three forms of value are tried: a true, the text "true", which also counts as on, and a
        // false. The fourth switch is left out and must come out off.
        revised_ = {{"quillet-amdnpuautoframe", true},
                    {"quillet-amdnpubackgroundblur", "true"},
                    {"quillet-intelnpubackgroundblur", false}};
        auto handler = makeHandler();
        QSignalSpy ready(handler.get(), &FirstLaunchHandler::algoReady);
        QVERIFY(!handler->initialize(SupQmlEnums::Algo));
        QVERIFY(ready.wait());
        QCOMPARE(ready.first().first().toBool(), true);
        std::lock_guard lock(shared_->mutex);
        QVERIFY(shared_->algoSettings.amdNpuAutoFrame);
        QVERIFY(shared_->algoSettings.amdNpuBackgroundBlur);
        QVERIFY(!shared_->algoSettings.intelNpuBackgroundBlur);
        QVERIFY(!shared_->algoSettings.intelNpuAutoFrame); // absent
    }

    void aFailingStepIsReportedAndTheKindStaysNotReady() {
        shared_->throwOnAlgo = true;
        auto handler = makeHandler();
        QSignalSpy ready(handler.get(), &FirstLaunchHandler::algoReady);
        QVERIFY(!handler->initialize(SupQmlEnums::Algo));
        QVERIFY(ready.wait());
        // The exception thrown on the worker arrives here as a signal with false, so whoever waits
        // for the step is not left waiting.
        QCOMPARE(ready.first().first().toBool(), false);
        QVERIFY(!handler->initialize(SupQmlEnums::Algo));
        QCOMPARE(steps(*shared_), QStringList{"algo"});
    }

    void startingRewritesAnExistingAutoStartEntry() {
        const QString config = QString::fromStdString(dir_.file("config"));
        // The entry names a program at another place; making the handler must replace that with
        // the path of the running one.
        QVERIFY(autostart::add(config, "/where/the program/was"));
        auto handler = makeHandler();
        QFile file(autostart::entryPath(config));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(autostart::execLine(QCoreApplication::applicationFilePath()).toUtf8()));
        file.close();
        QVERIFY(handler->removeAutoLauncherWithStartup());
        QVERIFY(!QFileInfo::exists(autostart::entryPath(config)));
        // With no entry, a start leaves it off.
        handler = makeHandler();
        QVERIFY(!QFileInfo::exists(autostart::entryPath(config)));
        // The entry is still there when the case ends, in a config folder that all cases share. A
        // case added after this one would start with it.
        QVERIFY(handler->addAutoLauncherWithStartup());
        QVERIFY(QFileInfo::exists(autostart::entryPath(config)));
    }

private:
    std::unique_ptr<FirstLaunchHandler> makeHandler() {
        // The flags are handed over as a function that reads revised_ when called, not as a copy
        // made here.
        return std::make_unique<FirstLaunchHandler>(std::make_unique<FakeWork>(shared_), [this] { return revised_; });
    }

    lumora::test::TempDir dir_;
    std::shared_ptr<FakeWork::Shared> shared_;
    QVariantMap revised_;
};

QTEST_GUILESS_MAIN(FirstLaunchHandlerTest)
#include "first_launch_handler_test.moc"
