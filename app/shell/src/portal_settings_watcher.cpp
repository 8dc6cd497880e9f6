/*
 * Turns the desktop portal's colour scheme and contrast into two Qt signals. The constructor
 * subscribes to changes and then asks for both current values without blocking. Answers and later
 * changes meet in apply(), which checks the value and emits the matching signal.
 */
#include "portal_settings_watcher.h"

#include <plog/Log.h>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");
// Values of the two settings that mean something to us.
constexpr uint kPreferDark = 1;
constexpr uint kHighContrast = 1;

// The older Read answers a variant inside a variant.
QVariant unwrapped(QVariant value) {
    // Strips every layer, so that a plain number and one wrapped by the older method end up the
    // same.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalSettingsWatcher::PortalSettingsWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    // Without a bus the object stays idle and never emits its signals.
    if (!bus_.isConnected()) {
        PLOGI << "No session bus: the desktop's colour scheme and contrast are not followed";
        return;
    }
    // Qt D-Bus finds a slot's argument types by name, and it knows QDBusVariant's only once
    // it is registered.
    qRegisterMetaType<QDBusVariant>();
    if (!bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
        PLOGW << "Cannot follow the desktop portal's settings: " << bus_.lastError().message().toStdString();
    }
    // Asked after subscribing, so that a change made between the two steps is not missed.
    read(kColorScheme, false);
    read(kContrast, false);
}

// Tries ReadOne first and falls back to Read when the portal does not know that method. The flag
// limits this to one retry: a second UnknownMethod ends in the debug log.
void PortalSettingsWatcher::read(const QString& key, bool olderInterface) {
    QDBusMessage request = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, olderInterface ? QStringLiteral("Read") : QStringLiteral("ReadOne"));
    request << kAppearance << key;
    // Owned by this object, so a call still pending when the watcher is destroyed goes with it and
    // its lambda does not run.
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, key, olderInterface](QDBusPendingCallWatcher* done) {
        // The call object is the sender of the signal being handled, so it may be deleted only
        // once control is back in the event loop.
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (!reply.isError()) {
            apply(key, reply.value().variant());
            return;
        }
        const QDBusError::ErrorType error = reply.error().type();
        if (error == QDBusError::UnknownMethod && !olderInterface) {
            read(key, true);
        } else if (error == QDBusError::ServiceUnknown) {
            // Both settings are asked for separately and would both report the missing portal; the
            // flag keeps that to one line.
            if (!missingLogged_) {
                PLOGI << "The desktop portal is not on the session bus: colour scheme and contrast are not followed";
                missingLogged_ = true;
            }
        } else {
            // A desktop that does not know the setting simply has no preference.
            PLOGD << "The desktop portal has no " << key.toStdString() << ": " << reply.error().message().toStdString();
        }
    });
}

void PortalSettingsWatcher::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    // The portal announces changes in other namespaces through the same signal.
    if (nameSpace == kAppearance)
        apply(key, value.variant());
}

// Emits on each valid value, even if it equals the last one. For the colour scheme 1 gives light =
// false, while 0 and 2 give light = true; for contrast only 1 gives true. Unknown keys and values
// that are not numbers are dropped.
void PortalSettingsWatcher::apply(const QString& key, const QVariant& value) {
    bool isNumber = false;
    const uint number = unwrapped(value).toUInt(&isNumber);
    if (!isNumber)
        return;
    if (key == kColorScheme)
        emit lightThemeChanged(number != kPreferDark);
    else if (key == kContrast)
        emit highContrastChanged(number == kHighContrast);
}
