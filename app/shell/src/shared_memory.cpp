/*
 * Keeps one 64-bit value in shared memory for several processes of the same user. Each access
 * first takes threads_ against other threads of this process, then the segment's own lock against
 * other processes. ensureAttached() runs before each access, so an object whose first attach
 * failed, or that was detached, tries again on its next use.
 */
#include "lumora/shell/shared_memory.h"

#include "lumora/base/tagged_log.h"

#include <cstring>

#include <unistd.h>

namespace {
constexpr const char* kConstructTag = "SharedMemory::SharedMemory";
constexpr const char* kGetTag = "SharedMemory::getValue";
constexpr const char* kUpdateTag = "SharedMemory::updateValue";
constexpr qsizetype kSize = sizeof(quint64);
} // namespace

// The effective user id in the key gives each user a separate segment.
SharedMemory::SharedMemory(const QString& key, quint64 initialValue, QObject* parent)
    : QObject(parent), memory_(new QSharedMemory(key + "-" + QString::number(::geteuid()))) {
    if (memory_->create(kSize, QSharedMemory::ReadWrite)) {
        TAGGED_LOG(plog::info, kConstructTag) << "Created shared memoery with key: " << key.toStdString();
    } else if (memory_->error() == QSharedMemory::AlreadyExists) {
        TAGGED_LOG(plog::warning, kConstructTag) << "Shared memory already exists, try attach.";
    } else {
        TAGGED_LOG(plog::error, kConstructTag)
            << "Shared memory create failed: " << memory_->errorString().toStdString();
        memory_->detach();
        return;
    }
    if (!ensureAttached(kConstructTag))
        return;
    if (!memory_->lock()) {
        TAGGED_LOG(plog::error, kConstructTag) << "Shared memory lock failed";
        return;
    }
    // Also runs when the segment already existed, so a newly built object resets the value for
    // every process attached to it.
    std::memcpy(memory_->data(), &initialValue, kSize);
    memory_->unlock();
}

SharedMemory::~SharedMemory() {
    if (memory_) {
        if (memory_->isAttached())
            memory_->detach();
        memory_->deleteLater();
    }
}

// Callers outside the constructor hold threads_. `function` is the tag under which a failure is
// logged.
bool SharedMemory::ensureAttached(const char* function) {
    if (!memory_)
        return false;
    if (!memory_->isAttached() && !memory_->attach(QSharedMemory::ReadWrite)) {
        TAGGED_LOG(plog::error, function) << "Shared memory attach failed: " << memory_->errorString().toStdString();
        return false;
    }
    // A segment of that name made by something else may be smaller than the value.
    if (memory_->size() < kSize) {
        TAGGED_LOG(plog::error, function) << "Shared memory attach failed: segment of " << memory_->size() << " bytes";
        return false;
    }
    return true;
}

// Returns -1 on failure. A stored value above the signed 64-bit range would also read as negative,
// so callers should keep to small values.
qint64 SharedMemory::getValue() {
    const std::lock_guard guard(threads_);
    if (!ensureAttached(kGetTag))
        return -1;
    if (!memory_->lock()) {
        TAGGED_LOG(plog::error, kGetTag) << "Shared memory lock failed";
        return -1;
    }
    qint64 value = 0;
    std::memcpy(&value, memory_->constData(), kSize);
    memory_->unlock();
    return value;
}

bool SharedMemory::updateValue(quint64 value) {
    std::unique_lock guard(threads_);
    if (!ensureAttached(kUpdateTag))
        return false;
    if (!memory_->lock()) {
        TAGGED_LOG(plog::error, kUpdateTag) << "Shared memory lock failed";
        return false;
    }
    std::memcpy(memory_->data(), &value, kSize);
    memory_->unlock();
    // Released before the signal, so that a directly connected slot can call back into this
    // object.
    guard.unlock();
    emit valueChanged(value);
    return true;
}

// Compares and writes under one lock, so of several pollers that expect the same value only one
// gets true. With 1 stored, replaceValue(1, 0) stores 0 and returns true; a repeat finds 0 and
// returns false.
bool SharedMemory::replaceValue(quint64 expected, quint64 desired) {
    std::unique_lock guard(threads_);
    if (!ensureAttached(kGetTag))
        return false;
    if (!memory_->lock()) {
        TAGGED_LOG(plog::error, kGetTag) << "Shared memory lock failed";
        return false;
    }
    quint64 value = 0;
    std::memcpy(&value, memory_->constData(), kSize);
    const bool replaced = value == expected;
    if (replaced)
        std::memcpy(memory_->data(), &desired, kSize);
    memory_->unlock();
    guard.unlock();
    if (replaced)
        emit valueChanged(desired);
    return replaced;
}

void SharedMemory::detach() {
    const std::lock_guard guard(threads_);
    if (memory_ && memory_->isAttached())
        memory_->detach();
}
