#pragma once

#include "lumora/recorder/recording_time.h"

#include <QObject>

#include <mutex>

class QTimer;

namespace lumora::recorder {

// Counts recorded time in 10 ms timer ticks on the clock thread. It counts ticks, not
// wall time, so it stands still while its thread is stopped and a pause leaves no gap.
class TimeCounter : public QObject {
    Q_OBJECT
public:
    // Without its own timer the counter moves only when tick() is called (tests).
    explicit TimeCounter(Time& time, bool ownTimer = true);

    // One 10 ms step, counted only between start() and finish(); safe from any thread.
    void tick();

signals:
    void timePassed(lumora::recorder::Time time);

public slots:
    void start();
    void finish();

private slots:
    void timePassed();

private:
    Time& time_;
    bool ownTimer_;
    QTimer* timer_ = nullptr;
    std::mutex runLock_;
    bool running_ = false;
};

} // namespace lumora::recorder
