#include "lumora/shell/message_handler.h"

#include "desktop_bus_thread.h"
#include "logind_watcher.h"

#include "lumora/base/env_manager.h"
#include "lumora/controller/multi_camera.h"

#include <plog/Log.h>

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// How long a closing handler waits for the bus thread, which may be stuck on a bus.
constexpr auto kBusThreadStop = std::chrono::seconds(3);
std::atomic<bool> busLeftStuck{false};

} // namespace

MessageHandlerSeams MessageHandlerSeams::program() {
    MessageHandlerSeams seams;
    seams.systemBus = [] { return QDBusConnection::systemBus(); };
    seams.sessionBus = [] { return QDBusConnection::sessionBus(); };
    seams.suspendCameras = [] { MultiCamera::getInstance()->suspendCameras(); };
    seams.resumeCameras = [] { MultiCamera::getInstance()->resumeCameras(); };
    seams.env = EnvManager::getInstance();
    return seams;
}

MessageHandler::MessageHandler(MessageHandlerSeams seams, QObject* parent) : QObject(parent), seams_(std::move(seams)) {
    if (!seams_.env)
        seams_.env = EnvManager::getInstance();
    tick_.setInterval(seams_.tick);
    connect(&tick_, &QTimer::timeout, this, &MessageHandler::timeout);
    tick_.start();
    resume_.setSingleShot(true);
    resume_.setInterval(seams_.resumeDelay);
    connect(&resume_, &QTimer::timeout, this, [this] {
        PLOGI << "Resuming the cameras";
        if (seams_.resumeCameras)
            seams_.resumeCameras();
    });
    settle_.setSingleShot(true);
    settle_.setInterval(seams_.sleepSettle);
    connect(&settle_, &QTimer::timeout, this, &MessageHandler::releaseSleepDelay);

    // Opening a bus and subscribing to it wait for the bus's answers, so the watchers
    // live on a thread of their own, and Qt D-Bus delivers their messages there. The
    // thread holds nothing of the handler's but the relay: it may outlive the handler.
    relay_ = std::make_shared<MessageHandlerBusRelay>();
    relay_->handler = this;
    auto ended = std::make_shared<std::promise<void>>();
    busThreadEnded_ = ended->get_future();
    std::thread([relay = relay_, ended, systemBus = seams_.systemBus, sessionBus = seams_.sessionBus] {
        followTheDesktop(relay, systemBus, sessionBus);
        ended->set_value();
    }).detach();
}

MessageHandler::~MessageHandler() {
    tick_.stop();
    resume_.stop();
    settle_.stop();
    {
        const std::lock_guard lock(relay_->mutex);
        relay_->handler = nullptr;
        relay_->closing = true;
        if (relay_->loop)
            QMetaObject::invokeMethod(relay_->loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    // Behind a bus that is still being opened the thread ends once the bus has answered
    // or given up.
    if (busThreadEnded_.wait_for(kBusThreadStop) != std::future_status::ready) {
        PLOGW << "The desktop bus does not answer: its thread is left to end on its own";
        busLeftStuck = true;
    }
}

bool MessageHandler::desktopBusLeftStuck() {
    return busLeftStuck;
}

void MessageHandler::setSessionLocked(bool locked) {
    QMetaObject::invokeMethod(this, [this, locked] { onSessionLocked(locked); });
}

void MessageHandler::setSleeping(bool sleeping) {
    QMetaObject::invokeMethod(this, [this, sleeping] { onSleeping(sleeping); });
}

void MessageHandler::setDisplayOff(bool off) {
    QMetaObject::invokeMethod(this, [this, off] { onDisplayOff(off); });
}

void MessageHandler::setLightTheme(bool light) {
    QMetaObject::invokeMethod(this, [this, light] { onLightTheme(light); });
}

void MessageHandler::setHighContrast(bool highContrast) {
    QMetaObject::invokeMethod(this, [this, highContrast] { onHighContrast(highContrast); });
}

bool MessageHandler::holdsSleepDelay() const {
    return relay_->holdsSleepDelay;
}

void MessageHandler::onSessionLocked(bool locked) {
    if (conditions_.locked == locked)
        return;
    PLOGI << (locked ? "Session locked" : "Session unlocked");
    conditions_.locked = locked;
}

void MessageHandler::onDisplayOff(bool off) {
    if (conditions_.displayOff == off)
        return;
    PLOGI << "Display " << (off ? "off" : "on");
    conditions_.displayOff = off;
}

void MessageHandler::onSleeping(bool sleeping) {
    if (conditions_.sleeping == sleeping)
        return;
    conditions_.sleeping = sleeping;
    if (!sleeping) {
        PLOGI << "Woken from sleep";
        // A sleep called off before the cameras' time ran out keeps its delay lock for the
        // next one; otherwise a new one is taken.
        settle_.stop();
        relay_->toLogind([](LogindWatcher& logind) { logind.takeSleepDelay(); });
        return;
    }
    PLOGI << "Going to sleep";
    const bool wereRunning = camerasRunning_;
    // The machine is about to sleep: the cameras stop now, not at the next tick.
    timeout();
    if (wereRunning)
        settle_.start();
    else
        releaseSleepDelay();
}

void MessageHandler::releaseSleepDelay() {
    settle_.stop();
    relay_->toLogind([](LogindWatcher& logind) { logind.releaseSleepDelay(); });
}

void MessageHandler::timeout() {
    const bool mayRun = conditions_.camerasMayRun();
    if (mayRun == camerasRunning_)
        return;
    camerasRunning_ = mayRun;
    PLOGI << "Cameras " << (mayRun ? "may run" : "stop") << ": locked " << conditions_.locked << ", sleeping "
          << conditions_.sleeping << ", display off " << conditions_.displayOff;
    if (mayRun) {
        resume_.start();
        return;
    }
    resume_.stop();
    if (seams_.suspendCameras)
        seams_.suspendCameras();
}

void MessageHandler::onLightTheme(bool light) {
    if (lightTheme_ == light)
        return;
    lightTheme_ = light;
    PLOGI << "Theme Changed: " << (light ? "light" : "dark");
    seams_.env->setDesktopLightTheme(light);
    emit seams_.env->themeChanged();
}

void MessageHandler::onHighContrast(bool highContrast) {
    if (highContrast_ == highContrast)
        return;
    highContrast_ = highContrast;
    PLOGI << "High contrast changed to " << (highContrast ? "on" : "off");
    emit seams_.env->highContrastChanged(highContrast);
}
