/*
 * Hands the native side to QML in steps: types and instance singletons by import name, then
 * start-up values as properties of a context. The type registrations are process-wide, while the
 * context properties reach just the context they are given and its children. Optional objects that
 * are null are left out instead of being registered as null.
 */
#include "lumora/registration/qml_registration.h"

#include "lumora/analytics/tq_analytics.h"
#include "lumora/background/background_image_tool.h"
#include "lumora/base/env_manager.h"
#include "lumora/cameras/video_source_manager.h"
#include "lumora/controller/multi_camera.h"
#include "lumora/items/ai_camera.h"
#include "lumora/items/auto_camera.h"
#include "lumora/items/base_camera.h"
#include "lumora/pipeline/frame_data.h"
#include "lumora/registration/filter_event.h"
#include "lumora/registration/sup_qml_enums.h"

#include <plog/Log.h>

#include <opencv2/core.hpp>

#include <QMetaType>
#include <QQmlContext>
#include <QUrl>
#include <QVideoFrame>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuickFluxPlugin)

namespace lumora::registration {

void registerNativeTypes(const Singletons& singletons) {
    // Queued signals between the camera, processing and output threads carry these.
    qRegisterMetaType<cv::Mat>("cv::Mat");
    // A queued connection copies its arguments into an event, which works for a custom type only
    // when the meta-type system knows it.
    qRegisterMetaType<QVideoFrame>("QVideoFrame");
    qRegisterMetaType<FrameData>("FrameData");
    // QML can read the enum values, as in TransformInitType.Global, but not create the type; the
    // last argument is the error text it gets when it tries.
    qmlRegisterUncreatableMetaObject(SupQmlEnums::staticMetaObject, "SupQmlEnums", 1, 0, "TransformInitType",
                                     QStringLiteral("Cache type enums"));
    PLOGI << "register native classes to qml";
    qmlRegisterType<FilterEvent>("FilterEvent", 1, 0, "FilterEvent");
    qmlRegisterType<AICamera>("AICamera", 1, 0, "AICamera");
    qmlRegisterType<BaseCamera>("BaseCamera", 1, 0, "BaseCamera");
    qmlRegisterType<AutoCamera>("AutoCamera", 1, 0, "AutoCamera");
    // These names stand for the very objects passed in, so the objects have to live on the
    // engine's thread.
    qmlRegisterSingletonInstance("MultiCamera", 1, 0, "MultiCamera", MultiCamera::getInstance());
    qmlRegisterSingletonInstance("EnvManager", 1, 0, "EnvManager", EnvManager::getInstance());
    qmlRegisterSingletonInstance("VideoSourceManager", 1, 0, "VideoSourceManager", &VideoSourceManager::getInstance());
    // With a null pointer the module name is not registered here, so QML that imports it does not
    // load.
    if (singletons.featureFlag)
        qmlRegisterSingletonInstance("FeatureFlag", 1, 0, "FeatureFlag", singletons.featureFlag);
    if (singletons.firstLaunchHandler)
        qmlRegisterSingletonInstance("FirstLaunchHandler", 1, 0, "FirstLaunchHandler", singletons.firstLaunchHandler);
    if (singletons.analytics)
        qmlRegisterSingletonInstance("TQAnalytics", 1, 0, "TQAnalytics", singletons.analytics);
}

void registerEngineTypes(BackgroundImageTool* backgroundTool) {
    if (backgroundTool)
        qmlRegisterSingletonInstance("BGModule", 1, 0, "BGTool", backgroundTool);
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/src/qml/theme/AppTheme.qml")), "Theme", 1, 0, "AppTheme");
    // The action framework ("QuickFlux" 1.0 and 1.1) registers its types with its own
    // plug-in, imported above; its version marks keep the 1.1 additions out of 1.0.
}

void setContextProperties(QQmlContext* context, const StartValues& values) {
    context->setContextProperty(QStringLiteral("layoutRight2Left"), values.rightToLeft);
    context->setContextProperty(QStringLiteral("titleBarHeight"), values.titleBarHeight);
    context->setContextProperty(QStringLiteral("tqLumoraEnv"), QStringLiteral("prod"));
    context->setContextProperty(QStringLiteral("activeLaunch"), values.activeLaunch);
    context->setContextProperty(QStringLiteral("isLightThemeLocal"), values.lightTheme);
    // A typed null pointer makes the name exist and read as null; without it, QML using the name
    // would raise a ReferenceError.
    context->setContextProperty(QStringLiteral("loadQMLStatus"), QVariant::fromValue<QObject*>(nullptr));
}

void setLateContextProperties(QQmlContext* context, const StartValues& values) {
    context->setContextProperty(QStringLiteral("appStartTimestamp"), values.startTimestamp);
    // The context does not take ownership of the narrator; when it is null, the name still
    // resolves and reads as null.
    context->setContextProperty(QStringLiteral("NarratorManager"), values.narrator);
}

} // namespace lumora::registration
