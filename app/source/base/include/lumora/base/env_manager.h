// Answers the user interface's questions about the user's environment (language,
// text size, theme, power, version) and carries the environment events.
#pragma once

#include "lumora/base/env_version.h"

#include "lumora/sysinfo/power.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class EnvManager : public QObject {
    Q_OBJECT
public:
    enum ENV_TYPE { Debug = 0, Release = 1, Production = 2 };
    Q_ENUM(ENV_TYPE)

    // The sources of the user's language besides the registry; each answers an empty
    // list when it knows nothing and may throw, which passes on to the next source.
    struct LanguageSources {
        std::function<QStringList()> preferences;
        std::function<QStringList()> systemLanguages;
    };
    static LanguageSources systemLanguageSources();

    // Starts the new process of a restart; tests record the call instead.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static EnvManager* getInstance();
    explicit EnvManager(QObject* parent = nullptr);

    void setLanguageSources(LanguageSources sources) { languageSources_ = std::move(sources); }
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The desktop's own colour scheme, once known, answers isUseLightTheme instead of
    // the stored setting.
    void setDesktopLightTheme(bool light) { desktopLightTheme_ = light; }

    Q_INVOKABLE ENV_TYPE getCurrentEnv() const { return Release; }
    Q_INVOKABLE QString getAppVersion() const;
    Q_INVOKABLE bool isHaveBattery();
    Q_INVOKABLE bool isPowerAC();
    Q_INVOKABLE QString getCurrentLang() const;
    Q_INVOKABLE bool isUseLightTheme() const;
    Q_INVOKABLE int getFontSize() const;
    Q_INVOKABLE void changeTheme(int themeId);
    Q_INVOKABLE void restartApp(const QStringList& params);
    Q_INVOKABLE void restartApp() { restartApp(QStringList()); }

signals:
    void appCrashed();
    void appWillRestart();
    void themeWillChange(int themeId);
    void themeChanged();
    void fontChanged();
    void highContrastChanged(bool highContrast);

private:
    void refreshPower();

    std::shared_ptr<lumora::sysinfo::PowerState> power_;
    LanguageSources languageSources_;
    Launcher launcher_;
    std::optional<bool> desktopLightTheme_;
};
