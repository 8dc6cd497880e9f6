// The power state from /sys/class/power_supply.
//
// A machine without any power-supply entry (a desktop, a virtual machine) is taken to
// run on AC without a battery. Batteries of peripherals (scope "Device") are ignored.
#pragma once

#include <cstdint>
#include <optional>

namespace lumora::sysinfo {

enum class AcState { Online, Offline, Unknown };
enum class BatteryState { Charging, Discharging, Full, NotCharging, Unknown };

struct PowerState {
    AcState ac = AcState::Online;
    bool hasBattery = false;
    BatteryState battery = BatteryState::Unknown;
    std::optional<int> percent;               // charge of all system batteries, 0..100
    std::optional<std::uint32_t> secondsLeft; // while discharging
    std::optional<std::uint32_t> secondsFull; // a full charge at the present drain
};

PowerState powerState();

} // namespace lumora::sysinfo
