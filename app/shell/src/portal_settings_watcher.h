// Follows the desktop portal's appearance settings on the session bus: the colour
// scheme and the contrast the user chose for the desktop.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

class PortalSettingsWatcher : public QObject {
    Q_OBJECT
public:
    // Starts asking at once; every answer arrives later on this object's thread.
    explicit PortalSettingsWatcher(QDBusConnection bus, QObject* parent = nullptr);

signals:
    void lightThemeChanged(bool light);
    void highContrastChanged(bool highContrast);

private slots:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& key, bool olderInterface);
    void apply(const QString& key, const QVariant& value);

    QDBusConnection bus_;
    bool missingLogged_ = false;
};
