// Turns the desktop's session, power and appearance messages into the program's
// reactions: the cameras stop while the session is locked, the machine sleeps or the
// display is off, and start again when none of these holds any more; colour-scheme and
// contrast changes become signals of the environment manager.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class EnvManager;
struct MessageHandlerBusRelay;

// What the handler stands on; tests give their own buses, cameras and times.
struct MessageHandlerSeams {
    // Opened on the handler's bus thread, where the desktop's messages are followed: a
    // bus that is slow to answer, or never answers, does not hold up the interface.
    // Unset: there is no such bus.
    std::function<QDBusConnection()> systemBus;
    std::function<QDBusConnection()> sessionBus;
    std::function<void()> suspendCameras;
    std::function<void()> resumeCameras;
    EnvManager* env = nullptr;
    // Lock and display changes are acted on at the next tick; a sleep at once.
    std::chrono::milliseconds tick{1000};
    // How long the cameras stay stopped after the last condition ended.
    std::chrono::milliseconds resumeDelay{1000};
    // How long the cameras get to close before the machine may sleep.
    std::chrono::milliseconds sleepSettle{2000};

    static MessageHandlerSeams program();
};

// The three reasons to keep the cameras stopped, kept apart so that the end of one
// (a wake-up, say) never hides another (the lock).
struct SessionConditions {
    bool locked = false;
    bool sleeping = false;
    bool displayOff = false;

    bool camerasMayRun() const { return !locked && !sleeping && !displayOff; }
};

class MessageHandler : public QObject {
    Q_OBJECT
public:
    explicit MessageHandler(MessageHandlerSeams seams = MessageHandlerSeams::program(), QObject* parent = nullptr);
    ~MessageHandler() override;

    // The events, from any thread: each is handed to the handler's own thread.
    void setSessionLocked(bool locked);
    void setSleeping(bool sleeping);
    void setDisplayOff(bool off);
    void setLightTheme(bool light);
    void setHighContrast(bool highContrast);

    SessionConditions conditions() const { return conditions_; }
    bool holdsSleepDelay() const;

    // A handler ended while its bus thread was still stuck on a bus that never answered.
    static bool desktopBusLeftStuck();

public slots:
    // Acts on the conditions once they differ from what was last acted on.
    void timeout();

private:
    void onSessionLocked(bool locked);
    void onSleeping(bool sleeping);
    void onDisplayOff(bool off);
    void onLightTheme(bool light);
    void onHighContrast(bool highContrast);
    void releaseSleepDelay();

    MessageHandlerSeams seams_;
    SessionConditions conditions_;
    bool camerasRunning_ = true;
    std::optional<bool> lightTheme_;
    bool highContrast_ = false;
    QTimer tick_;
    QTimer resume_;
    QTimer settle_;
    // The watchers live on the bus thread; the relay hands their news to this handler
    // for as long as it exists, and this handler's requests to the login manager's watcher.
    std::shared_ptr<MessageHandlerBusRelay> relay_;
    std::future<void> busThreadEnded_;
};
