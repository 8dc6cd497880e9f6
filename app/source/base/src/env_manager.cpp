/*
 * Answers questions about the machine and desktop (battery, language, theme, font size) and
 * carries out theme changes and restarts. The language, theme and font getters try their sources
 * in a fixed order and end in a built-in default, so a caller gets an answer even when the
 * registry has none. Power is read anew for each question. A theme change is only announced by
 * signal, while a restart is announced first and carried out after a short delay on the event
 * loop.
 */
#include "lumora/base/env_manager.h"

#include "lumora/base/registry_helpers.h"

#include <plog/Log.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTimer>

namespace {

constexpr int kRestartDelayMs = 100;
constexpr int kDefaultFontSize = 100;
const std::wstring kDesktopKey = L"Control Panel\\Desktop";
const std::wstring kAccessibilityKey = L"SOFTWARE\\Microsoft\\Accessibility";
const std::wstring kPersonalizeKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A locale name from the environment ("de_DE.UTF-8") as a language tag ("de-DE").
QString languageTag(QString name) {
    // The charset goes first and then the modifier, so "sr_RS@latin" becomes "sr-RS" and "C.UTF-8"
    // becomes "C", which the next test rejects.
    name = name.section('.', 0, 0).section('@', 0, 0);
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return {};
    return name.replace('_', '-');
}

// The desktop's ordered language preference (GNU LANGUAGE list).
QStringList desktopPreferences() {
    QStringList tags;
    // Entries without a language are skipped and the order is kept: "de_DE:C:en" gives "de-DE" and
    // "en".
    for (const QString& entry : qEnvironmentVariable("LANGUAGE").split(':', Qt::SkipEmptyParts))
        if (const QString tag = languageTag(entry); !tag.isEmpty())
            tags << tag;
    return tags;
}

// The locale the process runs in, from the usual variables in their order of precedence.
QStringList systemLanguages() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString tag = languageTag(qEnvironmentVariable(variable)); !tag.isEmpty())
            return {tag};
    return {};
}

// The first answer of a source that may fail; a failure counts as no answer.
QString firstOf(const std::function<QStringList()>& source, const char* name) {
    // Calling an empty std::function would throw; a source that was not set gives no answer and no
    // warning instead.
    if (!source)
        return {};
    try {
        const QStringList answer = source();
        return answer.isEmpty() ? QString() : answer.first();
    } catch (const std::exception& error) {
        PLOGW << name << " failed: " << error.what();
    } catch (...) {
        PLOGW << name << " failed";
    }
    return {};
}

} // namespace

EnvManager::LanguageSources EnvManager::systemLanguageSources() {
    return {&desktopPreferences, &systemLanguages};
}

EnvManager* EnvManager::getInstance() {
    static EnvManager instance;
    return &instance;
}

EnvManager::EnvManager(QObject* parent)
    : QObject(parent), power_(std::make_shared<lumora::sysinfo::PowerState>()),
      languageSources_(systemLanguageSources()), launcher_([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments, QString());
      }) {}

QString EnvManager::getAppVersion() const {
    return QString::fromStdString(utils::getVersion());
}

// Overwrites the shared state in place, so both power getters answer from a new reading and not
// from an earlier one.
void EnvManager::refreshPower() {
    *power_ = lumora::sysinfo::powerState();
}

bool EnvManager::isHaveBattery() {
    refreshPower();
    return power_->hasBattery;
}

bool EnvManager::isPowerAC() {
    refreshPower();
    // An unknown line state counts as mains power.
    return power_->ac != lumora::sysinfo::AcState::Offline;
}

// The order is the preference source, the pending registry list, the current registry list, the
// system source and finally en-US. The first one that answers ends the search, and a source that
// throws is logged and passed over.
QString EnvManager::getCurrentLang() const {
    if (const QString tag = firstOf(languageSources_.preferences, "language preferences"); !tag.isEmpty()) {
        PLOGI << "Get user language from winrt: " << QLocale(tag).nativeLanguageName().toStdString();
        return tag;
    }
    std::vector<std::wstring> languages;
    if (utils::readRegistryMultiString(utils::RegistryRoot::CurrentUser, kDesktopKey, L"PreferredUILanguagesPending",
                                       languages) ||
        utils::readRegistryMultiString(utils::RegistryRoot::CurrentUser, kDesktopKey, L"PreferredUILanguages",
                                       languages)) {
        // front() is valid because a successful multi-string read yields at least one entry, even
        // for an empty stored list.
        const QString tag = QString::fromStdWString(languages.front());
        PLOGI << "Get user language from registry: " << tag.toStdString();
        return tag;
    }
    if (const QString tag = firstOf(languageSources_.systemLanguages, "system languages"); !tag.isEmpty()) {
        PLOGI << "Get user language from win32: " << tag.toStdString();
        return tag;
    }
    PLOGW << "Unknown current language, assume default en-US";
    return "en-US";
}

bool EnvManager::isUseLightTheme() const {
    // A desktop setting, when there is one, overrides the registry.
    if (desktopLightTheme_)
        return *desktopLightTheme_;
    std::uint32_t value = 0;
    // The system value is read only when the application value is missing or is not a 32-bit
    // number. An application value of 0 therefore settles the answer as dark.
    if (utils::readRegistryDword(utils::RegistryRoot::CurrentUser, kPersonalizeKey, L"AppsUseLightTheme", value) ||
        utils::readRegistryDword(utils::RegistryRoot::CurrentUser, kPersonalizeKey, L"SystemUsesLightTheme", value))
        return value == 1;
    PLOGW << "Unable to query theme registry key, will use default false";
    return false;
}

int EnvManager::getFontSize() const {
    std::uint32_t value = 0;
    // A value of another type counts as missing and gives the default of 100.
    if (utils::readRegistryDword(utils::RegistryRoot::CurrentUser, kAccessibilityKey, L"TextScaleFactor", value))
        return static_cast<int>(value);
    PLOGW << "Unable to query font registry key, will return default " << kDefaultFontSize;
    return kDefaultFontSize;
}

void EnvManager::changeTheme(int themeId) {
    emit themeWillChange(themeId);
}

void EnvManager::restartApp(const QStringList& params) {
    PLOGI << "Restarting app";
    // The single-instance guard lets go now, so the new process becomes the first.
    emit appWillRestart();
    // The lambda runs after this method has returned, so it holds its own copy of params. It needs
    // a running event loop, and with this as context it is dropped if the manager is destroyed
    // first. The new process is launched before quit() is asked for.
    QTimer::singleShot(kRestartDelayMs, this, [this, params] {
        launcher_(QCoreApplication::applicationFilePath(), params);
        QCoreApplication::quit();
    });
}
