// One unsigned 64-bit value shared by the program's instances of one user.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedMemory>

#include <mutex>

class SharedMemory : public QObject {
    Q_OBJECT
public:
    // Creates the 8-byte segment or attaches to the existing one, then writes
    // `initialValue`. The key is suffixed with the user id: one user's instances
    // meet, other users' never collide with them.
    SharedMemory(const QString& key, quint64 initialValue, QObject* parent = nullptr);
    ~SharedMemory() override;

    // -1 when the segment cannot be attached or locked.
    qint64 getValue();
    bool updateValue(quint64 value);
    // Writes `desired` only while the value is `expected`, in one step under the
    // segment's lock, so no other process's write falls between the read and the
    // write. True when it wrote.
    bool replaceValue(quint64 expected, quint64 desired);
    void detach();

signals:
    void valueChanged(qulonglong value);

private:
    bool ensureAttached(const char* function);

    QPointer<QSharedMemory> memory_;
    // The segment's own lock orders processes; this one orders the threads of this
    // process, which attach and read through the same object.
    std::mutex threads_;
};
