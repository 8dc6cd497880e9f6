/*
 * Holds the launch mode for the whole process in one atomic; fromArguments only works a mode out,
 * and it takes effect through setLaunchMode.
 */
#include "lumora/base/launch_mode.h"

#include <atomic>

namespace {
std::atomic<int> mode{LaunchMode::Normal};
}

int LaunchMode::fromArguments(const QStringList& arguments) {
    // Entry 0 is the program itself.
    if (arguments.size() < 2)
        return Normal;
    if (arguments[1] == "passive")
        return Passive;
    if (arguments[1] == "autoStartWithSystem")
        return AutoStartWithSystem;
    return Normal;
}

void LaunchMode::setLaunchMode(int value) {
    mode.store(value);
}

int LaunchMode::launchMode() {
    return mode.load();
}

bool LaunchMode::isActiveLaunch() {
    return mode.load() == Normal;
}
