/*
 * Describes power supplies as small sets of files and checks the state powerState derives from
 * them. Adapters decide whether the machine is on AC; without one the battery status does, and
 * with no system battery either the machine counts as a desktop on AC. Charge comes from totals
 * over the batteries or from their capacity values, and time estimates appear only while
 * discharging. Each scenario has a tree of its own, so supplies do not leak from one to the next.
 */
#include "lumora/sysinfo/power.h"
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumora::sysinfo;
namespace fixture = lumora::sysinfo::testing;

namespace {

// One folder below /sys/class/power_supply, with its files as pairs of name and value. Values
// carry no line end; write() adds it.
struct Supply {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
};

void write(fixture::FakeSysroot& tree, const std::vector<Supply>& supplies) {
    // Created up front so that an empty list still gives an existing, empty folder.
    tree.makeFolder("/sys/class/power_supply");
    for (const auto& supply : supplies) {
        for (const auto& [file, value] : supply.files)
            tree.write("/sys/class/power_supply/" + supply.name + "/" + file, value + "\n");
    }
}

} // namespace

TEST(Power, NoSupplyAtAllIsADesktopOnAc) {
    // A missing folder and an empty one have to give the same answer.
    for (bool folderExists : {false, true}) {
        fixture::FakeSysroot tree;
        if (folderExists)
            tree.makeFolder("/sys/class/power_supply");
        auto state = powerState();
        EXPECT_EQ(state.ac, AcState::Online);
        EXPECT_FALSE(state.hasBattery);
        EXPECT_EQ(state.percent, std::nullopt);
    }
}

TEST(Power, DischargingLaptopIsOffAcWithChargeAndTimeLeft) {
    fixture::FakeSysroot tree;
    fixture::buildLaptop(tree);
    auto state = powerState();
    EXPECT_EQ(state.ac, AcState::Offline);
    EXPECT_TRUE(state.hasBattery);
    EXPECT_EQ(state.battery, BatteryState::Discharging);
    EXPECT_EQ(state.percent, 57);
    EXPECT_EQ(state.secondsLeft, 10800u); // 28.5 Wh at 9.5 W
    // 50 / 9.5 * 3600 = 18947.4, with the fraction dropped.
    EXPECT_EQ(state.secondsFull, 18947u); // 50 Wh at 9.5 W
}

TEST(Power, AcStateFromAdaptersOrElseFromTheBattery) {
    struct Case {
        const char* what;
        std::vector<Supply> supplies;
        AcState ac;
        bool battery;
    };
    // Both use the name BAT0, so a case can hold one or the other but not both.
    const Supply charging{"BAT0", {{"type", "Battery"}, {"status", "Charging"}, {"capacity", "80"}}};
    const Supply discharging{"BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "80"}}};
    // The first case sets an online adapter against a discharging battery, and the adapter wins.
    // In the last two the battery does not count, because it powers a peripheral or its slot is
    // empty, so the result is that of a desktop.
    const std::vector<Case> cases = {
        {"adapter online wins", {{"AC", {{"type", "Mains"}, {"online", "1"}}}, discharging}, AcState::Online, true},
        {"USB-C adapter online", {{"ucsi", {{"type", "USB"}, {"online", "1"}}}, charging}, AcState::Online, true},
        {"adapter offline", {{"ADP1", {{"type", "Mains"}, {"online", "0"}}}}, AcState::Offline, false},
        {"charging, no adapter", {charging}, AcState::Online, true},
        {"discharging, no adapter", {discharging}, AcState::Offline, true},
        {"status unknown, no adapter",
         {{"BAT1", {{"type", "Battery"}, {"status", "Unknown"}}}},
         AcState::Unknown,
         true},
        {"peripheral battery only",
         {{"hid-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"status", "Discharging"}}}},
         AcState::Online,
         false},
        {"battery slot empty",
         {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"status", "Discharging"}}}},
         AcState::Online,
         false},
    };
    for (const auto& c : cases) {
        fixture::FakeSysroot tree;
        write(tree, c.supplies);
        auto state = powerState();
        EXPECT_EQ(state.ac, c.ac) << c.what;
        EXPECT_EQ(state.hasBattery, c.battery) << c.what;
    }
}

TEST(Power, ChargeOfSeveralBatteriesAndTimesOnlyWhileDischarging) {
    {
        fixture::FakeSysroot tree;
        // Energy totals weigh the batteries: (10 + 30) / (20 + 60) = 50 %.
        write(tree, {{"BAT0",
                      {{"type", "Battery"},
                       {"status", "Charging"},
                       {"capacity", "50"},
                       {"energy_now", "10"},
                       {"energy_full", "20"},
                       {"power_now", "5"}}},
                     {"BAT1",
                      {{"type", "Battery"},
                       {"status", "Full"},
                       {"capacity", "50"},
                       {"energy_now", "30"},
                       {"energy_full", "60"}}}});
        auto state = powerState();
        // One battery charging and one full make the whole charging.
        EXPECT_EQ(state.battery, BatteryState::Charging);
        EXPECT_EQ(state.percent, 50);
        // BAT0 reports a power of 5, yet no times are given, because that power is not a drain.
        EXPECT_EQ(state.secondsLeft, std::nullopt);
        EXPECT_EQ(state.secondsFull, std::nullopt);
    }
    {
        fixture::FakeSysroot tree;
        // Only capacities: their mean. Charge units (µAh, µA) work like energy ones.
        write(tree, {{"BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "40"}}},
                     {"BAT1", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "90"}}}});
        // Neither battery has energy or charge totals, so the result is (40 + 90) / 2 = 65.
        EXPECT_EQ(powerState().percent, 65);
    }
    {
        fixture::FakeSysroot tree;
        write(tree, {{"BAT0",
                      {{"type", "Battery"},
                       {"status", "Discharging"},
                       {"charge_now", "1000000"},
                       {"charge_full", "4000000"},
                       {"current_now", "0"},
                       {"time_to_empty_now", "0"}}}});
        auto state = powerState();
        // There is no capacity file; 1000000 / 4000000 gives the 25 %.
        EXPECT_EQ(state.percent, 25);
        // No drain: no estimate from the totals, the kernel's own estimate instead.
        EXPECT_EQ(state.secondsLeft, 0u);
    }
}
