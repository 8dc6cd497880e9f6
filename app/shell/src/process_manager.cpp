#include "lumora/shell/process_manager.h"

#include "lumora/base/env_manager.h"
#include "lumora/shell/shared_memory.h"

#include <plog/Log.h>

ProcessManager::ProcessManager(const QString& mutexName, const QString& sharedMemoryKey, QObject* parent,
                               int pollIntervalMs)
    : QObject(parent) {
    // Taking the lock is atomic, so of two starts at once exactly one is the first.
    mutex_ = lumora::mutex::NamedMutex::tryAcquire(mutexName.toStdString());
    alreadyRunning_ = !mutex_ && lumora::mutex::exists(mutexName.toStdString());
    memory_ = std::make_shared<SharedMemory>(sharedMemoryKey.isEmpty() ? mutexName : sharedMemoryKey, NoRequest);
    // Only the running instance answers show requests: a second start that polled too
    // could take its own request before the running instance saw it.
    if (!alreadyRunning_) {
        poll_.startFixedRate([this] { checkProcessActive(); }, pollIntervalMs);
    }
    connect(EnvManager::getInstance(), &EnvManager::appWillRestart, this, &ProcessManager::processStop);
}

ProcessManager::~ProcessManager() {
    poll_.stop();
    mutex_.reset();
    memory_.reset();
}

bool ProcessManager::isAlreadyRunning() {
    if (alreadyRunning_)
        return true;
    const qint64 value = memory_->getValue();
    if (value == NoRequest)
        return false;
    // The mutex is ours, so no other instance runs: a broken shared value must not
    // make the only instance exit.
    if (value < 0 && mutex_) {
        PLOGE << "Shared memory unusable, running without start requests";
        return false;
    }
    PLOGI << "Process already running.";
    memory_->updateValue(ShowRequest);
    alreadyRunning_ = true;
    return true;
}

void ProcessManager::processActive(bool active) {
    PLOGI << "Process active: " << (active ? 1 : 0);
    memory_->updateValue(active ? ShowRequest : Idle);
}

void ProcessManager::processStop() {
    PLOGI << "Process need stop.";
    poll_.stop();
    mutex_.reset();
    memory_->detach();
}

void ProcessManager::checkProcessActive() {
    // The request is taken before the window is shown: one that a later start makes
    // meanwhile stays for the next poll instead of being overwritten.
    if (memory_->replaceValue(ShowRequest, Idle))
        emit processActived();
}
