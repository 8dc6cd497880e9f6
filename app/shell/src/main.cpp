// LumoraVideo: start-up, the event loop and shutdown.
#include "lumora/base/app_log.h"
#include "lumora/base/data_paths.h"
#include "lumora/base/env_manager.h"
#include "lumora/base/launch_mode.h"
#include "lumora/registration/qml_registration.h"
#include "lumora/shell/app_theme.h"
#include "lumora/shell/feature_flag.h"
#include "lumora/shell/first_launch_handler.h"
#include "lumora/shell/item_geometry_report.h"
#include "lumora/shell/message_handler.h"
#include "lumora/shell/mini_dump.h"
#include "lumora/shell/narrator_manager.h"
#include "lumora/shell/process_helpers.h"
#include "lumora/shell/process_manager.h"
#include "lumora/shell/system_info.h"
#include "lumora/shell/system_tray.h"
#include "lumora/shell/termination_signals.h"
#include "lumora/shell/translation_loader.h"

#include "lumora/analytics/tq_analytics.h"
#include "lumora/background/background_image_tool.h"
#include "lumora/cameras/video_source_manager.h"
#include "lumora/controller/multi_camera.h"

#include <lutransforms/opencv_threads.h>

#include <plog/Log.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kDisplayName = "TQ Lumora Video";
constexpr const char* kOrganisationName = "VE Rud";
constexpr const char* kOrganisationDomain = "lumora.example";
constexpr const char* kSharedMemoryKey = "TQLV Standalone Shared Memory";
constexpr const char* kAppIcon = ":/src/resources/app_icon_df.ico";

TQAnalytics& analytics() {
    static TQAnalytics instance;
    return instance;
}

void onCrash() {
    emit EnvManager::getInstance()->appCrashed();
    analytics().collectEvent({{"EventName", "AppCrash"}});
}

void setUpSettings() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(location);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir(location).absolutePath());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    checkQSettingVersion();
}

void installTranslation(QTranslator& translator, const QString& currentLang,
                        std::vector<std::unique_ptr<QTranslator>>& qtTranslators) {
    const QString folder = QCoreApplication::applicationDirPath() + QDir::separator() + "language" + QDir::separator();
    if (!loadTranslation(translator, folder, currentLang, QLocale::system().uiLanguages()))
        return;
    QCoreApplication::installTranslator(&translator);
    // Qt's own texts (file dialogs, standard buttons, file errors) in the same language.
    qtTranslators = loadQtTranslations(translator.language(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const auto& qtTranslator : qtTranslators)
        QCoreApplication::installTranslator(qtTranslator.get());
}

QString timeText(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs).toString("yyyy-MM-dd hh:mm:ss.zzz");
}

// Every way of quitting asks the canvas, which ends a running recording or stream in
// order and then exits.
void requestQuit() {
    PLOGI << "quit requested";
    emit MultiCamera::getInstance()->quitRequest();
}

// A stop from the session or a service manager quits the same way, but never hangs on
// it: a second signal, or a recorder that does not end in time, exits at once.
constexpr int kOrderlyQuitMs = 10000;
void onTerminationSignal() {
    static bool asked = false;
    if (asked) {
        PLOGI << "termination signal again: exiting now";
        QCoreApplication::exit(0);
        return;
    }
    asked = true;
    QTimer::singleShot(kOrderlyQuitMs, qApp, [] {
        PLOGW << "the recording or stream did not end in time: exiting now";
        QCoreApplication::exit(0);
    });
    requestQuit();
}

// Runs from the event loop once the root file has been turned into objects.
void onRootObjectCreated(QObject* object, const QUrl& url, const QUrl& rootUrl, qint64 t1, QQmlContext* context,
                         ProcessManager& processManager, std::unique_ptr<MessageHandler>& messageHandler,
                         std::unique_ptr<SystemTray>& tray) {
    PLOGI << "object created from the root qml";
    const qint64 t2 = QDateTime::currentMSecsSinceEpoch();
    PLOGI << "****** load qml duration: " << (t2 - t1) << "ms";
    context->setContextProperty("endLoadingQMLTimestamp", t2);
    if (!object) {
        if (url == rootUrl) {
            PLOGE << "error occured QQmlApplicationEngine::objectCreated";
            QCoreApplication::exit(-1);
        }
        return;
    }
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window)
        return;
    // Started by the virtual camera or at log-on: the program waits in the tray.
    if (!LaunchMode::isActiveLaunch())
        window->hide();
    messageHandler = std::make_unique<MessageHandler>();
    tray = std::make_unique<SystemTray>(window);
    // Where no tray exists, closing the window only minimises it.
    window->setProperty("hasSystemTray", QSystemTrayIcon::isSystemTrayAvailable());
    QObject::connect(tray.get(), &SystemTray::quitRequest, qApp, &requestQuit);
    QObject::connect(&processManager, &ProcessManager::processActived, tray.get(), &SystemTray::showActiveWindow);
    context->setContextProperty("loadQMLStatus", 1);
    processManager.processActive(LaunchMode::isActiveLaunch());
    if (LaunchMode::isActiveLaunch())
        utils::bringWindowToTop(window);
}

} // namespace

namespace {

int runProgram(int argc, char* argv[]) {
    const qint64 t0 = QDateTime::currentMSecsSinceEpoch();
    tqlu::qlm::runOpenCvLoopsInCallingThread();
    if (tqlu::qlm::reportOpenCvThreadsWhenAsked())
        return 0;

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    ProcessManager processManager(kDisplayName, kSharedMemoryKey);
    if (processManager.isAlreadyRunning()) {
        utils::Log::InitLogging("tqlv_temp.log");
        PLOGI << "TQ Lumora Video is running!";
        // Only a start by the user brings the running instance forward.
        if (LaunchMode::fromArguments(arguments) == LaunchMode::Normal)
            processManager.processActive(true);
        return 0;
    }

    // Owner-only on this platform: the folder holds logs and dumps of this user alone.
    utils::createProgramDataPath();
    utils::Log::InitLogging("tqlv.log");
    installQmlLog();
    utils::MiniDump::InitMinDump();
    utils::MiniDump::setCrashHook(&onCrash);

    // Taken once the log exists, so that its line is kept.
    const bool rightToLeft = QLocale::system().textDirection() == Qt::RightToLeft;
    if (rightToLeft) {
        PLOGI << "layout setting : right to left";
    }

    const int mode = LaunchMode::fromArguments(arguments);
    if (mode == LaunchMode::Passive) {
        PLOGI << "passive";
    } else if (mode == LaunchMode::AutoStartWithSystem) {
        PLOGI << "autoStartWithSystem";
    }
    LaunchMode::setLaunchMode(mode);

    std::thread(&utils::PrintSystemInfo).detach();

    QApplication app(argc, argv);
    const int titleBarHeight = app.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationName(kDisplayName);
    QApplication::setWindowIcon(QIcon(kAppIcon));

    setUpSettings();
    TQAnalytics* analyticsObject = &analytics();
    std::thread([analyticsObject] { analyticsObject->init(); }).detach();

    // The resource holds DejaVu Sans under the name the interface's font file keeps.
    QFontDatabase::addApplicationFont(":/src/resources/font/FormaDJRMicro-Regular.ttf");
    QFont font;
    font.setFamily("DejaVu Sans");
    QApplication::setFont(font);

    QTranslator translator;
    std::vector<std::unique_ptr<QTranslator>> qtTranslators;
    installTranslation(translator, EnvManager::getInstance()->getCurrentLang(), qtTranslators);

    const bool lightTheme = EnvManager::getInstance()->isUseLightTheme();
    PLOGI << "isLightTheme=" << (lightTheme ? 1 : 0);
    QObject::connect(EnvManager::getInstance(), &EnvManager::themeWillChange, &AppTheme::getInstance(),
                     &AppTheme::themeChange);

    QQuickStyle::setStyle("Material");

    // The session's or a service manager's stop ends the program like the tray's quit.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &app, &onTerminationSignal);

    lumora::registration::Singletons singletons;
    singletons.analytics = analyticsObject;
    singletons.featureFlag = &TQXFeatureFlag::getInstance();
    singletons.firstLaunchHandler = FirstLaunchHandler::getInstance();
    lumora::registration::registerNativeTypes(singletons);
    // Held so that shutdown can take the QML scene, with its camera items, down first.
    auto engineHolder = std::make_unique<QQmlApplicationEngine>();
    QQmlApplicationEngine& engine = *engineHolder;
    // Owned here and gone before the engine: the QML loses it at shutdown, never dangles.
    auto backgroundTool = std::make_unique<BackgroundImageTool>();
    lumora::registration::registerEngineTypes(backgroundTool.get());
    // The interface's own modules (stores, actions) are folders of its resources.
    engine.addImportPath(QStringLiteral("qrc:/src/qml"));
    std::unique_ptr<MessageHandler> messageHandler;
    std::unique_ptr<SystemTray> tray;

    // The camera list, the feature flags and the first-launch work run on threads of
    // their own while the rest starts up; the interface hears of them through signals.
    VideoSourceManager::getInstance().updateCameraListAsync();
    TQXFeatureFlag::getInstance().initFeatureFlagAsync();
    FirstLaunchHandler::getInstance()->initialize(SupQmlEnums::Global);

    QQmlContext* context = engine.rootContext();
    lumora::registration::StartValues startValues;
    startValues.rightToLeft = rightToLeft;
    startValues.titleBarHeight = titleBarHeight;
    startValues.activeLaunch = LaunchMode::isActiveLaunch();
    startValues.lightTheme = lightTheme;
    startValues.startTimestamp = t0;
    startValues.narrator = NarratorManager::getInstance();
    lumora::registration::setContextProperties(context, startValues);
    PLOGI << "****** appStartTimestamp: " << timeText(t0).toStdString();
    const qint64 t1 = QDateTime::currentMSecsSinceEpoch();
    PLOGI << "****** before loading qml used time: " << (t1 - t0) << "ms";
    lumora::registration::setLateContextProperties(context, startValues);

    const QUrl rootUrl("qrc:/main.qml");
    PLOGI << "connect QQmlApplicationEngine::objectCreated signal";
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [&](QObject* object, const QUrl& url) {
            onRootObjectCreated(object, url, rootUrl, t1, context, processManager, messageHandler, tray);
        },
        Qt::QueuedConnection);
    PLOGI << "load url:" << rootUrl.toString().toStdString();
    engine.load(rootUrl);

    int exitCode = -1;
    if (engine.rootObjects().isEmpty()) {
        PLOGE << "failed to load item, please check qml";
        std::fprintf(stderr, "LumoraVideo: the user interface %s failed to load\n", qPrintable(rootUrl.toString()));
    } else {
        QObject* root = engine.rootObjects().first();
        if (auto* filter = root->findChild<QObject*>("filterEvent"))
            root->installEventFilter(filter);
        const auto geometryReport = ItemGeometryReport::fromEnvironment();
        PLOGI << "start app main event loop";
        exitCode = app.exec();
        PLOGI << "exit app";
    }
    QObject::disconnect(EnvManager::getInstance(), &EnvManager::themeWillChange, &AppTheme::getInstance(),
                        &AppTheme::themeChange);
    messageHandler.reset();
    tray.reset();
    // The QML scene goes first: each camera item stops its capture and processing as
    // it is destroyed. Then the recorders finish their files and the virtual camera
    // closes, while the application still exists.
    backgroundTool.reset();
    engineHolder.reset();
    PLOGI << "shutdown: cameras stopped";
    MultiCamera::getInstance()->shutdown();
    PLOGI << "shutdown: done, exit code " << exitCode;
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    const int exitCode = runProgram(argc, argv);
    // Everything is closed and saved by now. Behind a desktop bus that never answered,
    // Qt's bus thread is still stuck opening it, and Qt would wait for it at exit for good.
    if (MessageHandler::desktopBusLeftStuck()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
