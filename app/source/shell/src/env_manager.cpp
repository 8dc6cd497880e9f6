#include "lumora/shell/env_manager.h"

#include "lumora/sysinfo/power.h"

EnvManager& EnvManager::getInstance() {
    static EnvManager instance;
    return instance;
}

bool EnvManager::isHaveBattery() const {
    return lumora::sysinfo::powerState().hasBattery;
}

bool EnvManager::isPowerAC() const {
    // An unknown line state counts as AC, as the system's "unknown" status word reads.
    return lumora::sysinfo::powerState().ac != lumora::sysinfo::AcState::Offline;
}
