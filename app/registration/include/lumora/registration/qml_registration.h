// Everything the QML interface reaches of the native side is made known to the engine here.
#pragma once

#include <QtGlobal>

class BackgroundImageTool;
class QObject;
class QQmlContext;
class TQAnalytics;

namespace lumora::registration {

// The singletons that live above this module or are owned by the entry function; the
// engine only refers to them and never deletes them.
struct Singletons {
    TQAnalytics* analytics = nullptr;
    QObject* featureFlag = nullptr;
    QObject* firstLaunchHandler = nullptr;
};

// Metatypes, the enum namespace, the creatable types and the instance singletons: everything
// that must exist before the engine does.
void registerNativeTypes(const Singletons& singletons);

// The background tool (created right after the engine), the theme file singleton and the
// action framework, which registers its own versions.
void registerEngineTypes(BackgroundImageTool* backgroundTool);

// Start-up values the root window reads from its context.
struct StartValues {
    bool rightToLeft = false;
    int titleBarHeight = 0;
    bool activeLaunch = true;
    bool lightTheme = true;
    qint64 startTimestamp = 0;
    QObject* narrator = nullptr;
};

// Sets every context property but "appStartTimestamp" and "NarratorManager"
// (setLateContextProperties), so the start-up time can be taken between them.
void setContextProperties(QQmlContext* context, const StartValues& values);
void setLateContextProperties(QQmlContext* context, const StartValues& values);

} // namespace lumora::registration
