#include "lumora/shell/first_launch_handler.h"

#include <plog/Log.h>

FirstLaunchHandler* FirstLaunchHandler::getInstance() {
    static FirstLaunchHandler instance;
    return &instance;
}

bool FirstLaunchHandler::initialize(SupQmlEnums::TransformInitType type) {
    PLOGW << "first-launch work not available, kind " << int(type);
    return false;
}

bool FirstLaunchHandler::addAutoLauncherWithStartup() {
    PLOGW << "auto-start at log-on not available";
    return false;
}

bool FirstLaunchHandler::removeAutoLauncherWithStartup() {
    PLOGW << "auto-start at log-on not available";
    return false;
}

bool FirstLaunchHandler::updateAutoLauncherWithStartup() {
    PLOGW << "auto-start at log-on not available";
    return false;
}
