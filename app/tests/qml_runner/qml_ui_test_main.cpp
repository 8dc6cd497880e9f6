// Qt Quick Test runner of the QML user interface. Besides what Qt Quick Test checks,
// any warning of a QML engine (binding loop, type error in a binding, failed assignment)
// fails the run, and the settings go into a folder of their own.
#include "native_rules.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuickFluxPlugin)

namespace {

// Files for tests to write whole, such as a damaged settings file (a request of the QML
// engine to write a file does not always land).
class TestFiles : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool write(const QString& path, const QString& text) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0 && file.flush();
    }
};

class Setup : public QObject {
    Q_OBJECT
public:
    int warningCount() const { return warnings_; }

public slots:
    void applicationAvailable() {
        // The same identity and format as the program, so the file is the program's settings file.
        QCoreApplication::setOrganizationName(QStringLiteral("VE Rud"));
        QCoreApplication::setApplicationName(QStringLiteral("TQ Lumora Video"));
        const QString fixedDir = qEnvironmentVariable("LUMORA_TEST_SETTINGS_DIR");
        if (fixedDir.isEmpty()) {
            settingsDir_ = std::make_unique<QTemporaryDir>();
            settingsPath_ = settingsDir_->path();
        } else {
            settingsPath_ = fixedDir;
            QDir().mkpath(settingsPath_);
        }
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsPath_);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        if (qEnvironmentVariableIsSet("LUMORA_TEST_FRESH_SETTINGS"))
            QFile::remove(settingsFile());

        const QString lang = qEnvironmentVariable("LUMORA_TEST_LANG");
        if (!lang.isEmpty()) {
            const QString name = QStringLiteral("quillet_") + lang;
            if (translator_.load(name, QStringLiteral(LUMORA_TEST_LANGUAGE_DIR)))
                QCoreApplication::installTranslator(&translator_);
            else
                std::fprintf(stderr, "cannot load %s from %s\n", qPrintable(name), LUMORA_TEST_LANGUAGE_DIR);
        }
        // The program registers the theme file as a singleton of its own module.
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/src/qml/theme/AppTheme.qml")), "Theme", 1, 0, "AppTheme");
        registerNativeRules();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/lumora/mock"));
        // The interface's own folders, as the program adds them.
        engine->addImportPath(QStringLiteral("qrc:/src/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("testTempDir"), scratch_.path());
        // What the shell hands the root window, for a normal start in the left-to-right layout.
        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("activeLaunch"), !qEnvironmentVariableIsSet("LUMORA_TEST_PASSIVE"));
        context->setContextProperty(QStringLiteral("layoutRight2Left"), false);
        context->setContextProperty(QStringLiteral("titleBarHeight"), QVariant(0));
        context->setContextProperty(QStringLiteral("tqLumoraEnv"), QStringLiteral("test"));
        context->setContextProperty(QStringLiteral("isLightThemeLocal"),
                                    !qEnvironmentVariableIsSet("LUMORA_TEST_DARK"));
        context->setContextProperty(QStringLiteral("loadQMLStatus"), QVariant::fromValue<QObject*>(nullptr));
        context->setContextProperty(QStringLiteral("appStartTimestamp"), QVariant(qint64(0)));
        context->setContextProperty(QStringLiteral("endLoadingQMLTimestamp"), QVariant(qint64(0)));
        engine->rootContext()->setContextProperty(QStringLiteral("testSettingsFile"), settingsFile());
        engine->rootContext()->setContextProperty(QStringLiteral("testFiles"), &files_);
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                std::fprintf(stderr, "FAIL! QML warning: %s\n", qPrintable(error.toString()));
            warnings_ += int(errors.size());
        });
    }

private:
    QString settingsFile() const { return settingsPath_ + QStringLiteral("/VE Rud/TQ Lumora Video.ini"); }

    std::unique_ptr<QTemporaryDir> settingsDir_;
    QTemporaryDir scratch_;
    QString settingsPath_;
    QTranslator translator_;
    TestFiles files_;
    int warnings_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    Setup setup;
    const int result = quick_test_main_with_setup(argc, argv, "lumora_qml_ui", QUICK_TEST_SOURCE_DIR, &setup);
    if (setup.warningCount() > 0) {
        std::fprintf(stderr, "%d QML warning(s): the run fails\n", setup.warningCount());
        return result != 0 ? result : 1;
    }
    return result;
}

#include "qml_ui_test_main.moc"
