/*
 * Runs the slow start-up steps one after another on a single worker thread and tells the interface
 * when each kind is ready. initialize either answers true at once or sends operate to the worker,
 * whose resultReady comes back to handleResults and goes out as that kind's own signal. Global
 * belongs first: it fills the settings and reports OpenCL, on which the cache kinds depend. The
 * revised feature flags are fetched only when the Algo step runs, so they must be set by then. The
 * constructor also refreshes an existing autostart entry.
 */
#include "lumora/shell/first_launch_handler.h"

#include "lumora/shell/autostart_entry.h"
#include "lumora/shell/feature_flag.h"

#include <plog/Log.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <exception>

namespace {

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

FirstLaunchWorker::FirstLaunchWorker(FirstLaunchWork* work, tqlu::qlm::TransformSettings* settings,
                                     std::function<QVariantMap()> revisedFlags)
    : m_work(work), m_settings(settings), m_revisedFlags(std::move(revisedFlags)) {}

void FirstLaunchWorker::doWork(SupQmlEnums::TransformInitType type) {
    bool result = false;
    try {
        result = run(type);
    } catch (const std::exception& e) {
        // A library that cannot start must not take the program down with it: the kind
        // stays not ready and says so.
        PLOGE << int(type) << " init failed: " << e.what();
        result = false;
    }
    // Sent after a caught failure too, so that whoever waits for this kind hears of it.
    emit resultReady(type, result);
}

bool FirstLaunchWorker::run(SupQmlEnums::TransformInitType type) {
    switch (type) {
    case SupQmlEnums::Global:
        m_work->initGlobal(*m_settings);
        // Emitted before resultReady; both are queued from this thread in order, so m_useOpenCL is
        // set by the time globalReady goes out.
        if (m_settings->sysInfo.bUseOpenCL)
            emit isUseOpenCL();
        return true;
    case SupQmlEnums::Algo:
        // Must come before algoInitGlobal, which takes the settings as const. Without a source of
        // flags the empty map switches all four NPU options off.
        applyNpuFlags(m_revisedFlags ? m_revisedFlags() : QVariantMap{}, *m_settings);
        m_work->algoInitGlobal(*m_settings);
        return true;
    case SupQmlEnums::Background:
    case SupQmlEnums::FaceDA:
    case SupQmlEnums::FaceSeg:
    case SupQmlEnums::Keystone:
        m_work->preGenerateCache(type, *m_settings);
        return true;
    }
    return false;
}

FirstLaunchHandler* FirstLaunchHandler::getInstance() {
    static FirstLaunchHandler instance(makeTransformLibraryWork(),
                                       [] { return TQXFeatureFlag::getInstance().revisedFeatureFlags(); });
    return &instance;
}

FirstLaunchHandler::FirstLaunchHandler(std::unique_ptr<FirstLaunchWork> work, std::function<QVariantMap()> revisedFlags)
    : m_work(std::move(work)) {
    qRegisterMetaType<SupQmlEnums::TransformInitType>("SupQmlEnums::TransformInitType");
    auto* worker = new FirstLaunchWorker(m_work.get(), &m_settings, std::move(revisedFlags));
    // The worker has no parent, since Qt does not move an object with a parent to another thread;
    // the finished connection deletes it instead.
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &FirstLaunchHandler::operate, worker, &FirstLaunchWorker::doWork);
    connect(worker, &FirstLaunchWorker::resultReady, this, &FirstLaunchHandler::handleResults);
    connect(worker, &FirstLaunchWorker::isUseOpenCL, this, &FirstLaunchHandler::setUseOpenCL);
    m_thread.start();
    updateAutoLauncherWithStartup();
}

FirstLaunchHandler::~FirstLaunchHandler() {
    // quit takes effect once the running step has returned, and wait blocks until then. The worker
    // holds plain pointers to m_work and m_settings, so its thread must end before they are
    // destroyed.
    m_thread.quit();
    m_thread.wait();
}

// True means ready now, and no signal follows; false means the answer comes later through the
// kind's ready signal.
bool FirstLaunchHandler::initialize(SupQmlEnums::TransformInitType type) {
    const int kind = int(type);
    const auto found = m_states.constFind(kind);
    if (found != m_states.constEnd()) {
        if (*found == Ready) {
            PLOGI << kind << " already initialized";
            return true;
        }
        PLOGI << kind << " initializing";
        return false;
    }
    // Entered before needsWork, so that a call for the same kind made during that check finds an
    // entry and does not start the work twice.
    m_states.insert(kind, Deciding);
    if (needsWork(type)) {
        PLOGI << kind << " initializing";
        emit operate(type);
        // The result is queued to the handler's thread, so when initialize is called on that
        // thread, Ready cannot arrive before this line and be overwritten.
        m_states.insert(kind, Initializing);
        return false;
    }
    m_states.insert(kind, Ready);
    PLOGI << kind << "Already initialized";
    return true;
}

bool FirstLaunchHandler::needsWork(SupQmlEnums::TransformInitType type) {
    switch (type) {
    case SupQmlEnums::Global:
    case SupQmlEnums::Algo:
        return true;
    case SupQmlEnums::Background:
    case SupQmlEnums::FaceDA:
    case SupQmlEnums::FaceSeg:
    case SupQmlEnums::Keystone:
        // Without OpenCL there are no compiled kernels to prepare. The settings are read
        // here only after the worker's global step, which the queued OpenCL report follows.
        return m_useOpenCL && !m_work->isCacheReady(type, m_settings);
    }
    return m_useOpenCL;
}

// A failed kind keeps its Initializing state: its signal carries false, and a later initialize
// returns false without running the step again.
void FirstLaunchHandler::handleResults(SupQmlEnums::TransformInitType type, bool result) {
    if (result)
        m_states.insert(int(type), Ready);
    else
        PLOGE << int(type) << " init error";
    switch (type) {
    case SupQmlEnums::Global:
        emit globalReady(result);
        break;
    case SupQmlEnums::Background:
        emit backgroundReady(result);
        break;
    case SupQmlEnums::FaceDA:
        emit faceDAReady(result);
        break;
    case SupQmlEnums::FaceSeg:
        emit faceSegReady(result);
        break;
    case SupQmlEnums::Keystone:
        emit keystoneReady(result);
        break;
    case SupQmlEnums::Algo:
        emit algoReady(result);
        break;
    }
}

void FirstLaunchHandler::setUseOpenCL() {
    m_useOpenCL = true;
}

bool FirstLaunchHandler::addAutoLauncherWithStartup() {
    return autostart::add(configFolder(), QCoreApplication::applicationFilePath());
}

bool FirstLaunchHandler::removeAutoLauncherWithStartup() {
    return autostart::remove(configFolder());
}

// False also when there is no entry to refresh, which is why the constructor ignores the result.
bool FirstLaunchHandler::updateAutoLauncherWithStartup() {
    return autostart::update(configFolder(), QCoreApplication::applicationFilePath());
}
