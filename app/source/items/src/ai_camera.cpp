/*
 * Runs one camera from choosing its id to closing it. Setting an id looks the device up and starts
 * a discovery thread for its hardware features; update() then opens the source, whose frames are
 * queued to the processing object on its own thread, and the results come back through direct
 * connections on the thread that emits them. Settings, share record and configuration are shared
 * with the processing object under its inputs lock, while the monitor, night mode and effect state
 * are under hardwareMutex. release() stops the processing thread before it closes the source, and
 * the destructor joins the discovery before it calls release().
 */
#include "lumora/items/ai_camera.h"

#include "lumora/base/env_manager.h"
#include "lumora/cameras/device_utils.h"
#include "lumora/cameras/pattern_cameras.h"
#include "lumora/cameras/video_source_manager.h"
#include "lumora/capture/pattern_camera.h"
#include "lumora/items/address_text.h"
#include "lumora/items/brb_mode.h"
#include "lumora/items/feature_switches.h"
#include "lumora/items/keystone_info.h"

#include <QDebug>
#include <QMediaDevices>
#include <QSettings>

#include <plog/Log.h>

#include <algorithm>
#include <set>
#include <sstream>

using lumora::items::addressText;

namespace {

// Counted from the last successful opening: update() restarts the one-shot timer and release()
// stops it.
constexpr int kAvailabilityCheckMs = 5000;

std::string threadIdText() {
    std::ostringstream text;
    text << std::this_thread::get_id();
    return text.str();
}

// Whether the application's camera list holds `id`: a pattern camera of an earlier run's
// settings stays closed when this run was not started with it.
bool isListed(const QString& id) {
    const QVariantList cameras = VideoSourceManager::getInstance().getCameraList();
    return std::any_of(cameras.cbegin(), cameras.cend(),
                       [&id](const QVariant& camera) { return camera.toMap().value("id").toString() == id; });
}

// The capture's system seams, with its cameras looked up in the application's camera
// list; the pattern cameras of the list capture their pattern instead of a device.
NativeCameraVideoSource::Seams captureSeams() {
    NativeCameraVideoSource::Seams seams = NativeCameraVideoSource::systemSeams();
    seams.lookup = [](const QString& id) -> std::optional<CaptureDevice> {
        // Both conditions must hold. A pattern id that is not in the list falls through to the
        // device lookup below and ends as no device if nothing is found there.
        if (const auto pattern = lumora::camera::findPatternCamera(id); pattern && isListed(id)) {
            CaptureDevice device = lumora::capture::patternCameraDevice(pattern->size, pattern->fps, pattern->id);
            device.description = pattern->description;
            return device;
        }
        const QCameraDevice device = VideoSourceManager::getInstance().findCameraDevice(id);
        if (device.isNull()) {
            return std::nullopt;
        }
        return CaptureDevice::fromQt(device);
    };
    // The capture copies the system's session maker before the assignment replaces it. Calling
    // seams.session from inside the new function instead would not reach the system's maker any
    // more.
    seams.session = [deviceSession = seams.session](const CaptureDevice& device, int format,
                                                    NativeCameraVideoSource& source) {
        if (const auto pattern = lumora::camera::findPatternCamera(device.id)) {
            return lumora::capture::makePatternCameraSession(pattern->size, pattern->fps, source, pattern->id);
        }
        return deviceSession(device, format, source);
    };
    return seams;
}

} // namespace

AICamera::Seams AICamera::systemSeams() {
    // The values fill the Seams fields in their order of declaration, so a field added in the
    // middle must be added here too. The last one, processQuitWaitMs, is left out and keeps its
    // default of 5000.
    return {captureSeams(),
            lumora::camera::openVideoDeviceController,
            lumora::camera::createControlMonitor,
            lumora::camera::captureDeviceLinks,
            [] {
                EnvManager* env = EnvManager::getInstance();
                return lumora::items::PowerFacts{env->isHaveBattery(), env->isPowerAC()};
            },
            [] {
                const QSettings settings;
                return lumora::items::runtimeFps(settings);
            }};
}

AICamera::AICamera(QQuickItem* parent) : AICamera(systemSeams(), parent) {}

// The parameter hides the member of the same name and is moved from first, so the later
// initialisers have to read this->seams. That works because seams is declared before source,
// hardware and procAmp, and members are initialised in declaration order.
AICamera::AICamera(Seams seams, QQuickItem* parent)
    : BaseCamera(parent), seams(std::move(seams)),
      source(std::make_shared<NativeCameraVideoSource>(this->seams.capture)), process(std::make_shared<VideoProcess>()),
      availabilityTimer(std::make_shared<QTimer>(this)), hardware(this->seams.controller),
      procAmp(this->seams.controller) {
    registerPipelineMetaTypes();
    settings.autoCameraPeriod = 1;
    settings.appInfo = tqlu::qlm::Transformer::getAppInfo();
    tqlu::qlm::Transformer::UpdateSettingsBySysInfo(settings);

    connect(availabilityTimer.get(), &QTimer::timeout, this, &AICamera::checkCameraAvailablity);
    // QThread emits started and finished from the new thread, and an automatic connection picks
    // its thread at the time of emission. Both slots therefore run on the processing thread,
    // although moveToThread comes later.
    connect(processThread.get(), &QThread::started, process.get(), &VideoProcess::start);
    connect(processThread.get(), &QThread::finished, process.get(), &VideoProcess::release);
    // Direct connections run imageReceived and imageMatReady on the emitting thread, without a
    // trip through the interface's event queue. Whatever those two slots touch must be fit for use
    // off the GUI thread.
    connect(process.get(), &VideoProcess::imageReady, this, &AICamera::imageReceived, Qt::DirectConnection);
    connect(process.get(), &VideoProcess::imageMatReady, this, &AICamera::imageMatReady, Qt::DirectConnection);
    connect(this, &AICamera::fpsChanged, process.get(), &VideoProcess::changeFps);
    // Queued onto the item's thread, where the interface hears of it.
    connect(
        process.get(), &VideoProcess::transformStartFailed, this,
        [this](const QString& transform, const QStringList& missing, const QString& picture) {
            emit effectStartFailed(transform, missing, picture);
        },
        Qt::QueuedConnection);
    connect(source.get(), &VideoSource::cameraUnplugged, this, &AICamera::cameraUnplugged);
    connect(source.get(), &VideoSource::cameraErrorOccurred, this, &AICamera::cameraOpenFailed);
    // Queued, so that the frame is handled by the processing thread's event loop whichever thread
    // the capture delivers it on.
    connect(source.get(), &VideoSource::readyReadQt, process.get(), &VideoProcess::frameReady, Qt::QueuedConnection);
    // Queued to the processing thread, which ends its stream while the mode is on.
    const lumora::items::BrbModeSwitch& brbSwitch = lumora::items::BrbModeSwitch::instance();
    connect(&brbSwitch, &lumora::items::BrbModeSwitch::started, process.get(), &VideoProcess::brbModeStart);
    connect(&brbSwitch, &lumora::items::BrbModeSwitch::stopped, process.get(), &VideoProcess::brbModeStop);

    process->moveToThread(processThread.get());
    // The processing object gets pointers to members of this item. They must not go while it still
    // uses them, which is why the destructor either has the thread ended or calls unbind().
    process->setInputs(&settings, &share, &config, &gate);
    PLOGI << "AICamera constructed " << addressText(this);
}

AICamera::~AICamera() {
    retire();
    disconnect(this, nullptr, this, nullptr);
    // The discovery thread works on this item; it must be done before anything goes.
    joinDiscovery();
    // Comes after the join because the discovery may still be creating the monitor that release()
    // stops. The call can block for up to processQuitWaitMs.
    release();
    if (processThread->isRunning()) {
        // Its frame is stuck in the transforms. Unbound, it works on its own copies
        // only; the thread and the processing object are let go of and go once the
        // thread ends by itself, or with the process.
        PLOGE << "processing thread still busy, left to end by itself";
        process->unbind();
        disconnect(process.get(), nullptr, this, nullptr);
        // Destroying a QThread that is still running aborts the program, so the unique_ptr gives
        // it up. The lambda's copy of the shared pointer keeps the processing object alive after
        // this item's own pointer has gone.
        QThread* thread = processThread.release();
        connect(thread, &QThread::finished, thread, [thread, keep = process] { thread->deleteLater(); });
    } else {
        // Covers an item whose thread was never started and so never sent finished. After a normal
        // run this is a second call, which VideoProcess::release has to accept.
        process->release();
    }
    {
        std::lock_guard lock(hardwareMutex);
        monitor.reset();
    }
    PLOGI << "AICamera destructed " << addressText(this);
}

QString AICamera::deviceId() const {
    return config.deviceId;
}

void AICamera::setDeviceId(const QString& id) {
    if (id.isEmpty()) {
        if (!config.deviceId.isEmpty()) {
            PLOGI << "release ai camera: " << addressText(this)
                  << ", video source: " << config.deviceName.toStdString();
            // The inputs lock is taken after this call, not before. release() waits for the
            // processing thread, which needs that lock for its frames, so holding it here could
            // use up the whole wait.
            release();
            std::lock_guard lock(process->inputsMutex());
            config.deviceId.clear();
        }
        return;
    }
    if (id == config.deviceId) {
        PLOGI << "camera has been opened: " << config.deviceName.toStdString();
        return;
    }
    // An id that cannot be looked up changes nothing: the earlier id stays set and its camera is
    // not closed.
    const std::optional<CaptureDevice> device = seams.capture.lookup ? seams.capture.lookup(id) : std::nullopt;
    if (!device)
        return;
    PLOGI << "set deviceId: " << id.toStdString() << " and deviceName: " << device->description.toStdString()
          << " to AICamera " << addressText(this) << ": current deviceId: " << config.deviceId.toStdString()
          << " and current deviceName: " << config.deviceName.toStdString();
    {
        std::lock_guard lock(process->inputsMutex());
        config.deviceId = id;
        config.deviceName = device->description;
    }
    // The discovery begins by asking mepCapable(), which reads the hardware control, so this has
    // to be initialised before the thread starts.
    initMep(id);
    // Joined rather than detached: the discovery runs on this item, which may go first.
    joinDiscovery();
    // Assigning to a std::thread that is still joinable ends the program, which the join above
    // also prevents. The id is captured by value because the thread goes on after this call
    // returns. The camera itself is not opened here; that is left to update().
    discovery = std::thread([this, id] { initCameraHardwareFeature(id); });
}

void AICamera::joinDiscovery() {
    if (discovery.joinable())
        discovery.join();
}

bool AICamera::initMep(QString deviceId) {
    const bool done = hardware.init(deviceId.toStdString());
    PLOGI << "Hardware feature control init " << (done ? "succeed." : "failed.");
    return done;
}

bool AICamera::mepCapable() const {
    return hardware.hasCapability(BACKGROUNDSEGMENTATION_BLUR);
}

bool AICamera::nightModeOffered() const {
    return nightMode.capabilities().count(IACameraFunctionControl::kNightMode) != 0;
}

void AICamera::initCameraHardwareFeature(QString id) {
    PLOGI << "initCameraHardwareFeature check begin";
    const std::wstring wideId = id.toStdWString();
    const lumora::camera::DeviceFd handle = utils::getCameraHandle(wideId);
    const bool mep = mepCapable();
    bool night = false;
    {
        // The block ends before createMonitor(), which locks the same mutex; std::mutex is not
        // recursive, so calling it from inside would deadlock.
        std::lock_guard lock(hardwareMutex);
        nightMode.init(wideId, handle, true);
        night = nightModeOffered();
    }
    int antiFlicker = -1;
    procAmp.GetValue(wideId, antiFlicker);
    // The monitor exists before the answer goes out: the user interface opens the
    // camera on it, and the opening starts the monitor.
    if (mep)
        createMonitor(id);
    // Emitted on the discovery thread, so a receiver living on the GUI thread gets it queued under
    // an automatic connection. The antiflicker entry is -1 if GetValue left the variable alone.
    emit hardwareFunctionSpport({{"mep", mep}, {"nightMode", night}, {"antifliker", antiFlicker}});
    PLOGI << "initCameraHardwareFeature check finished";
}

void AICamera::createMonitor(const QString& id) {
    std::lock_guard lock(hardwareMutex);
    if (monitor)
        return;
    monitor = std::make_unique<CameraMonitor>(seams.monitor, seams.deviceLinks);
    // Set before the subscription, so that no notification meets a half-set callback.
    monitor->callback = [this](const lumora::camera::Guid& controlSet, std::uint32_t controlId) {
        callbackForCameraMonitor(controlSet, controlId);
    };
    monitor->init(id);
}

QSize AICamera::size() const {
    return config.size;
}

void AICamera::storeSize(QSize size) {
    std::lock_guard lock(process->inputsMutex());
    config.size = size;
}

void AICamera::setSize(QSize size) {
    // The height alone decides on reopening. Going from 1280x720 to 960x720 just stores the size,
    // while 1280x720 to 1920x1080 stores it and calls update() if a device is set.
    if (size.height() == config.size.height()) {
        storeSize(size);
        return;
    }
    PLOGI << "set new size, width:" << size.width() << " height:" << size.height();
    storeSize(size);
    if (!config.deviceId.isEmpty()) {
        qDebug() << "========================= set size update";
        update();
    }
}

bool AICamera::setSize(QSize size, bool ratioNormal) {
    // Unlike the other overload, a changed ratioNormal reopens the camera even at the same height.
    if (ratioNormal == config.ratioNormal && size.height() == config.size.height()) {
        storeSize(size);
        return false;
    }
    {
        std::lock_guard lock(process->inputsMutex());
        config.size = size;
        config.ratioNormal = ratioNormal;
    }
    PLOGI << "set new size, width:" << size.width() << " height:" << size.height();
    if (config.deviceId.isEmpty())
        return false;
    qDebug() << "========================= set size update";
    // Called with the inputs lock given back, since update() takes it itself. The true returned
    // below says that an opening was tried, not that it succeeded; a failure is reported by
    // cameraOpenFailed.
    update();
    return true;
}

bool AICamera::isWorking() {
    return source && source->isOpened();
}

QVariantMap AICamera::switches() {
    std::lock_guard lock(process->inputsMutex());
    return lumora::items::readSwitches(settings);
}

void AICamera::setSwitches(const QVariantMap& map) {
    const bool mep = mepCapable();
    const BudgetFacts facts = budgetFacts();
    std::vector<int> codes;
    std::optional<bool> night;
    {
        // The processing thread reads the settings for every frame under the same lock.
        std::scoped_lock lock(process->inputsMutex(), hardwareMutex);
        const lumora::items::SwitchWrite write =
            lumora::items::writeSwitches(map, settings, effects.choice, {mep, nightModeOffered()});
        // The requests must be in place before changedCodes(), which derives the codes from them
        // and stores them as applied. Writing the same map twice therefore yields no codes the
        // second time.
        effects.requests = write.requests;
        if (mep)
            codes = effects.changedCodes();
        night = write.nightMode;
        // Has to follow writeSwitches, because the budget is worked out from the settings just
        // written.
        applyFrameBudget(facts);
    }
    // The camera is addressed after both locks are given back, so a slow device does not hold up
    // the processing thread, which waits on the inputs lock.
    if (night) {
        std::lock_guard lock(hardwareMutex);
        nightMode.setNightMode(*night);
    }
    if (!codes.empty())
        hardware.applyEffects(codes);
}

void AICamera::updateFrameBudget() {
    const BudgetFacts facts = budgetFacts();
    std::lock_guard lock(process->inputsMutex());
    applyFrameBudget(facts);
}

AICamera::BudgetFacts AICamera::budgetFacts() const {
    // Without these seams the item counts as mains powered, with no battery and 30 frames per
    // second.
    return {seams.power ? seams.power() : lumora::items::PowerFacts{}, seams.runtimeFps ? seams.runtimeFps() : 30};
}

void AICamera::applyFrameBudget(const BudgetFacts& facts) {
    const lumora::items::FrameBudget budget = lumora::items::frameBudget(settings, facts.runtimeFps, facts.power);
    config.transformsNeeded = budget.transformsNeeded;
    if (config.targetFps != budget.fps)
        config.targetFps = budget.fps;
}

void AICamera::setAutoCamera(bool on) {
    const BudgetFacts facts = budgetFacts();
    std::lock_guard lock(process->inputsMutex());
    // imageReceived reads this flag without the lock, so it is loaded atomically there; the
    // settings flag below is covered by the lock. The budget is computed again because it depends
    // on the settings.
    gate.inAutoCamera = on;
    settings.autoCameraSwitch = on;
    applyFrameBudget(facts);
}

void AICamera::enterAutoCamera() {
    setAutoCamera(true);
}

void AICamera::leaveAutoCamera() {
    setAutoCamera(false);
}

double AICamera::autoCameraScore() {
    std::lock_guard lock(process->inputsMutex());
    return share.autoCameraScore;
}

tqlu::qlm::TransformSettings AICamera::settingsSnapshot() {
    std::lock_guard lock(process->inputsMutex());
    return settings;
}

QVariantMap AICamera::ksInfo() {
    std::lock_guard lock(process->inputsMutex());
    return lumora::items::keystoneInfo(share);
}

void AICamera::setKsInfo(const QVariantMap& info) {
    std::lock_guard lock(process->inputsMutex());
    lumora::items::writeKeystoneCorners(info, share);
}

void AICamera::clearKSInfo() {
    std::lock_guard lock(process->inputsMutex());
    share.keystoneCorners.clear();
}

QVariantList AICamera::resolutionList() const {
    static const std::set<std::pair<int, int>> standard = {{640, 480},   {1280, 720},  {1920, 1080}, {2560, 1440},
                                                           {2592, 1944}, {3840, 2160}, {7680, 4320}};
    // The set drops repeats and sorts by width, then height: 1280x720 offered in two pixel formats
    // appears once, 800x600 is left out as not standard, and 2560x1440 comes before 2592x1944. An
    // id unknown to QMediaDevices gives an empty list.
    std::set<std::pair<int, int>> found;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (QString::fromUtf8(device.id()) != config.deviceId)
            continue;
        for (const QCameraFormat& format : device.videoFormats()) {
            const std::pair<int, int> size{format.resolution().width(), format.resolution().height()};
            if (standard.count(size) != 0)
                found.insert(size);
        }
    }
    QVariantList list;
    for (const auto& [width, height] : found)
        list << QVariantMap{{"width", width}, {"height", height}};
    return list;
}

bool AICamera::getSupportMep() {
    return mepCapable();
}

// The key is ignored here and in the setter, as both work on the one value procAmp handles. The
// result is -1 if GetValue does not write to it.
int AICamera::getKSVideoProAmpValue(int key) {
    Q_UNUSED(key)
    int value = -1;
    procAmp.GetValue(config.deviceId.toStdWString(), value);
    return value;
}

bool AICamera::setKSVideoProAmpValue(int key, int value) {
    Q_UNUSED(key)
    return procAmp.SetValue(config.deviceId.toStdWString(), value);
}

bool AICamera::getSupportLowLight() {
    std::lock_guard lock(hardwareMutex);
    return nightModeOffered();
}

void AICamera::clearVideoSinkListFrame() {
    showOnSinks(QVideoFrame());
    emit cvMatReady(FrameData(), this);
}

void AICamera::applyAllHardwareEffects() {
    std::vector<int> codes;
    {
        std::lock_guard lock(hardwareMutex);
        // All codes are sent, changed or not, because a newly opened camera may not hold what was
        // applied before. They are collected under the lock and sent after it, since a control
        // notification takes the same mutex in callbackForCameraMonitor.
        codes = effects.allCodes();
    }
    for (int code : codes)
        hardware.applyEffect(code);
}

void AICamera::update() {
    PLOGI << "try to open camera:" << config.deviceName.toStdString();
    // Set when release() ran out of time. Starting a QThread that is still running does nothing,
    // so the opening is refused until the old run has ended.
    if (processThreadStuck && processThread->isRunning()) {
        PLOGE << "open camera failed: " << config.deviceName.toStdString()
              << ", its processing thread has not ended yet";
        emit cameraOpenFailed();
        return;
    }
    processThreadStuck = false;
    if (mepCapable()) {
        PLOGI << "open mep camera monitor";
        applyAllHardwareEffects();
        std::lock_guard lock(hardwareMutex);
        if (monitor)
            monitor->startMonitor();
    }
    const int fps = seams.runtimeFps ? seams.runtimeFps() : 30;
    {
        std::lock_guard lock(process->inputsMutex());
        config.runtimeFps = fps;
    }
    if (!source->open(cameraConfigFields(config))) {
        PLOGE << "open camera failed: " << config.deviceName.toStdString();
        emit cameraOpenFailed();
        return;
    }
    {
        std::lock_guard lock(process->inputsMutex());
        // A camera opened at 15 frames per second brings a target of 30 down to 15, while a target
        // of 10 stays. A rate of 0 or less leaves the target as it is.
        if (config.cameraFps > 0)
            config.targetFps = std::min(config.targetFps, config.cameraFps);
    }
    PLOGI << "open camera success: " << config.deviceName.toStdString();
    // The posted call waits in the processing object's queue until its thread runs an event loop.
    // A thread already running hears of the mode through the switch's own signal.
    if (lumora::items::brbModeOn() && !processThread->isRunning()) {
        // Switched on before this camera opened: its first frame is the last it emits.
        QMetaObject::invokeMethod(process.get(), &VideoProcess::brbModeStart, Qt::QueuedConnection);
    }
    // Has no effect on a running thread, so update() can reopen the camera at another size without
    // a release() first.
    processThread->start(QThread::InheritPriority);
    availabilityTimer->setSingleShot(true);
    availabilityTimer->start(kAvailabilityCheckMs);
    // Reports the size and rate the camera was opened with, which can differ from those asked for.
    emit sizeChanged(config.openedSize, config.cameraFps);
}

void AICamera::checkCameraAvailablity() {
    if (!source)
        return;
    if (source->isOpened()) {
        emit cameraAvailable();
        return;
    }
    PLOGI << config.deviceId.toStdString() << " camera is not available";
    emit cameraNotAvailable();
}

void AICamera::release() {
    // Stopped first, so that a camera closed within the five seconds is not reported as
    // unavailable.
    availabilityTimer->stop();
    if (processThread->isRunning()) {
        // Cooperative: the frame under way ends its pacing wait or transition early and
        // no further frame starts. A thread killed inside the transforms would leave
        // their locks and state broken, so a thread that does not end is left to end
        // by itself (it releases its transformer then), or with the process.
        process->requestStop();
        // quit() ends the event loop once control returns to it, which is after the frame in
        // progress; requestStop() is what shortens that frame.
        processThread->quit();
        if (!processThread->wait(seams.processQuitWaitMs)) {
            PLOGE << "Process Thread quit failed: " << threadIdText();
            processThreadStuck = true;
        }
    }
    // Done even when the thread did not end, so the device is let go in either case. The device id
    // stays in the configuration, and a later update() can open the camera again.
    source->release();
    if (mepCapable()) {
        std::lock_guard lock(hardwareMutex);
        if (monitor) {
            PLOGI << "close mep camera monitor";
            monitor->stopMonitor();
        }
    }
}

void AICamera::changeParent(QQuickItem* parent) {
    Q_UNUSED(parent)
}

void AICamera::imageReceived(QVideoFrame frame) {
    // Kept before the branch, so the be-right-back mode has its last frame whether or not the
    // camera belongs to an automatic camera.
    keepLastFrame(frame);
    // As a member, the camera hands its frame on through videoFrameReady and leaves its own sinks
    // alone. Otherwise the sinks get it and videoFrameReady stays silent.
    if (gate.inAutoCamera.load()) {
        emit videoFrameReady(frame);
        return;
    }
    showOnSinks(frame);
    emit videoFrameChanged();
}

void AICamera::imageMatReady(FrameData matFrame) {
    keepLastImage(matFrame.image);
    // Sent in both modes, without looking at the gate, so receivers have to choose by the camera
    // passed along.
    emit cvMatReady(matFrame, this);
}

void AICamera::callbackForCameraMonitor(const lumora::camera::Guid& controlSet, quint32 controlId) {
    PLOGI << "callbackForCameraMonitor:{" << controlSet.text() << "} controlId:" << controlId;
    // Control sets other than the extended one are ignored, as codeForControl knows the effects by
    // extended control ids.
    if (!mepCapable() || !(controlSet == lumora::camera::kExtendedCameraControl))
        return;
    std::optional<int> code;
    {
        std::lock_guard lock(hardwareMutex);
        // If the user wants hardware blur, blurCode() is 1; when somebody else changes that
        // control, code 1 comes back here and is sent again. Controls of other effects give no
        // code, and nothing is sent.
        code = effects.codeForControl(controlId);
    }
    if (code)
        hardware.applyEffect(*code);
}
