// How this process was started, set once from the first argument.
#pragma once

#include <QStringList>

class LaunchMode {
public:
    enum Mode { Normal = 0, Passive = 1, AutoStartWithSystem = 2 };

    // "passive" and "autoStartWithSystem" as the whole first argument, case-sensitive;
    // anything else is a normal start. Further arguments are ignored.
    static int fromArguments(const QStringList& arguments);

    static void setLaunchMode(int mode);
    static int launchMode();
    static bool isActiveLaunch();
};
