/*
 * Runs the body of the bus thread: it opens the system bus, then the session bus, hangs a watcher
 * on each and spins an event loop until the handler closes. News travels from a watcher's signal
 * through the relay to the handler's setters, and the relay drops it once the handler is gone. The
 * relay's mutex guards the pointers both threads use.
 */
#include "desktop_bus_thread.h"

#include "logind_watcher.h"
#include "portal_settings_watcher.h"

#include "lumora/shell/message_handler.h"

#include <QEventLoop>

#include <optional>

namespace {

// Opening a bus waits for its answer; a handler that closed meanwhile wants nothing of it.
std::optional<QDBusConnection> open(const std::function<QDBusConnection()>& bus, MessageHandlerBusRelay& relay) {
    // An unset bus still yields a connection object, because nullopt is kept for a closing
    // handler.
    QDBusConnection connection = bus ? bus() : QDBusConnection(QString());
    if (relay.isClosing())
        return std::nullopt;
    return connection;
}

} // namespace

void followTheDesktop(const std::shared_ptr<MessageHandlerBusRelay>& relay,
                      const std::function<QDBusConnection()>& systemBus,
                      const std::function<QDBusConnection()>& sessionBus) {
    QObject side; // the watchers' parent: they go with it, on this thread
    QEventLoop loop;
    const std::optional<QDBusConnection> system = open(systemBus, *relay);
    if (!system)
        return;
    // Connected before the first answer can arrive: answers come in this thread's loop.
    auto* logind = new LogindWatcher(*system, &side);
    QObject::connect(logind, &LogindWatcher::lockedChanged, &side, [relay](bool locked) {
        relay->toHandler([locked](MessageHandler& handler) { handler.setSessionLocked(locked); });
    });
    QObject::connect(logind, &LogindWatcher::sleepChanged, &side, [relay](bool sleeping) {
        relay->toHandler([sleeping](MessageHandler& handler) { handler.setSleeping(sleeping); });
    });
    QObject::connect(logind, &LogindWatcher::sleepDelayChanged, &side,
                     [relay](bool held) { relay->holdsSleepDelay = held; });
    {
        // Published only after the signals are connected; from here on toLogind can queue
        // requests, which run once this thread's loop does.
        const std::lock_guard lock(relay->mutex);
        relay->logind = logind;
    }
    // No early return when this is empty: relay->logind is already set and must be cleared below
    // before side deletes the watcher.
    const std::optional<QDBusConnection> session = open(sessionBus, *relay);
    if (session) {
        auto* portal = new PortalSettingsWatcher(*session, &side);
        QObject::connect(portal, &PortalSettingsWatcher::lightThemeChanged, &side, [relay](bool light) {
            relay->toHandler([light](MessageHandler& handler) { handler.setLightTheme(light); });
        });
        QObject::connect(portal, &PortalSettingsWatcher::highContrastChanged, &side, [relay](bool highContrast) {
            relay->toHandler([highContrast](MessageHandler& handler) { handler.setHighContrast(highContrast); });
        });
    }
    bool run = false;
    {
        const std::lock_guard lock(relay->mutex);
        // Checking closing and publishing the loop under one lock means a closing handler is
        // either noticed here or finds a loop to end.
        run = !relay->closing;
        if (run)
            relay->loop = &loop;
    }
    if (run)
        loop.exec();
    // Cleared under the lock while the loop and the watcher still exist, so the handler's side
    // cannot reach a destroyed object.
    const std::lock_guard lock(relay->mutex);
    relay->loop = nullptr;
    relay->logind = nullptr;
}
