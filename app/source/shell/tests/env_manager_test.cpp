/*
 * Checks the battery and AC answers against power-supply files written into a fake system tree.
 */
#include "lumora/shell/env_manager.h"

#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

namespace {

using lumora::sysinfo::testing::FakeSysroot;

TEST(EnvManager, ADesktopHasNoBatteryAndRunsOnAc) {
    // No supply is written here; the AC answer rests on isPowerAC() taking every state but Offline
    // as AC.
    FakeSysroot tree;
    EXPECT_FALSE(EnvManager::getInstance().isHaveBattery());
    EXPECT_TRUE(EnvManager::getInstance().isPowerAC());
}

TEST(EnvManager, ADischargingLaptop) {
    FakeSysroot tree;
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
    tree.write("/sys/class/power_supply/BAT0/status", "Discharging\n");
    tree.write("/sys/class/power_supply/AC/type", "Mains\n");
    tree.write("/sys/class/power_supply/AC/online", "0\n");
    EXPECT_TRUE(EnvManager::getInstance().isHaveBattery());
    EXPECT_FALSE(EnvManager::getInstance().isPowerAC());
}

} // namespace
