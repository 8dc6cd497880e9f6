/*
 * Names and creates the application's data folder, and resets the stored settings when they belong
 * to a different settings version.
 */
#include "lumora/base/data_paths.h"

#include "lumora/crashdump/crash_handler.h"

#include <plog/Log.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace utils {

QString getProgramDataPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QDir::separator() + "TQ" + QDir::separator() + "LumoraVideo";
}

QString createProgramDataPath() {
    const QString path = QDir(getProgramDataPath()).absolutePath();
    const auto folder = lumora::crashdump::ensurePrivateFolder(path.toStdString());
    if (!folder)
        return {};
    return path;
}

} // namespace utils

void checkQSettingVersion() {
    QSettings settings;
    const QVariant stored = settings.value("version");
    PLOGI << "QSetting verison: " << kSettingsVersion << "; ini version:" << stored.toString();
    // The test is for equality, so a newer stored version is reset just like an older one.
    if (stored == QVariant(QString(kSettingsVersion))) {
        PLOGI << "QSetting version matching.";
        return;
    }
    PLOGI << "QSetting version mismatch. reinitialize!";
    // clear() removes the old version too, so the new one is written after it; otherwise the next
    // start would reset again.
    settings.clear();
    settings.setValue("version", QString(kSettingsVersion));
    settings.sync();
}
