/*
 * Condenses the entries of /sys/class/power_supply into one `PowerState`. `powerState` sorts the
 * entries into batteries and adapters, `readBattery` loads each battery, and `summarise` merges
 * them into one charge state, percentage and remaining time. The adapter state is settled last,
 * because without an adapter reading it is inferred from the merged battery state.
 */
#include "lumora/sysinfo/power.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lumora::sysinfo {
namespace {

// One battery as read, before merging. An empty optional means that the file gave no number, which
// is different from a reading of 0.
struct Battery {
    BatteryState state = BatteryState::Unknown;
    std::optional<std::uint64_t> capacity;
    // Stored and full charge, and the present drain, all in one unit family:
    // µWh and µW, or µAh and µA.
    bool energyUnits = false;
    std::optional<std::uint64_t> now, full, rate;
    std::optional<std::uint64_t> timeToEmpty;
};

BatteryState parseState(const std::optional<std::string>& status) {
    if (!status)
        return BatteryState::Unknown;
    if (*status == "Charging")
        return BatteryState::Charging;
    if (*status == "Discharging")
        return BatteryState::Discharging;
    if (*status == "Full")
        return BatteryState::Full;
    if (*status == "Not charging")
        return BatteryState::NotCharging;
    return BatteryState::Unknown;
}

Battery readBattery(const std::filesystem::path& dir) {
    Battery battery;
    battery.state = parseState(readLine(dir / "status"));
    battery.capacity = readNumber(dir / "capacity");
    if (battery.capacity && *battery.capacity > 100)
        battery.capacity = 100;
    battery.timeToEmpty = readNumber(dir / "time_to_empty_now");
    // The presence of energy_now picks the unit family for all three readings, so that they can be
    // divided by each other later. Files of the other family are not consulted, even when
    // energy_full or power_now is missing.
    if (auto now = readNumber(dir / "energy_now"); now) {
        battery.energyUnits = true;
        battery.now = now;
        battery.full = readNumber(dir / "energy_full");
        battery.rate = readNumber(dir / "power_now");
    } else {
        battery.now = readNumber(dir / "charge_now");
        battery.full = readNumber(dir / "charge_full");
        battery.rate = readNumber(dir / "current_now");
    }
    return battery;
}

// One charging battery decides the result at once; after that, one discharging battery outweighs
// the rest. Full needs every battery to be full: Full with NotCharging gives NotCharging, and Full
// with Unknown gives Unknown.
BatteryState combinedState(const std::vector<Battery>& batteries) {
    bool allFull = true, discharging = false, notCharging = false;
    for (const auto& b : batteries) {
        if (b.state == BatteryState::Charging)
            return BatteryState::Charging;
        discharging |= b.state == BatteryState::Discharging;
        notCharging |= b.state == BatteryState::NotCharging;
        allFull &= b.state == BatteryState::Full;
    }
    if (discharging)
        return BatteryState::Discharging;
    if (allFull)
        return BatteryState::Full;
    return notCharging ? BatteryState::NotCharging : BatteryState::Unknown;
}

// Amount is per hour and rate is the drain, both in the same unit family: 30000000 µWh at 10000000
// µW gives 10800 seconds. A zero rate, a product that would overflow, or a result of 0xFFFFFFFF or
// more gives no value.
std::optional<std::uint32_t> toSeconds(std::uint64_t amount, std::uint64_t rate) {
    if (rate == 0 || amount > UINT64_MAX / 3600)
        return std::nullopt;
    std::uint64_t seconds = amount * 3600 / rate;
    if (seconds >= 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(seconds);
}

// Needs at least one battery, since it compares units with `batteries.front()`.
void summarise(const std::vector<Battery>& batteries, PowerState& state) {
    state.hasBattery = true;
    state.battery = combinedState(batteries);
    // Totals only when every battery reports its charge in the same unit family.
    bool totals = true;
    std::uint64_t now = 0, full = 0, rate = 0;
    for (const auto& b : batteries) {
        // One battery without a usable charge spoils the sums for all of them. The sums are then
        // incomplete, and the code below reads them only while `totals` holds.
        totals &= b.now && b.full && *b.full > 0 && b.energyUnits == batteries.front().energyUnits;
        if (!totals)
            break;
        now += *b.now;
        full += *b.full;
        rate += b.rate.value_or(0);
    }
    if (totals) {
        // Adding half of `full` rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67.
        // The cap covers a stored charge above the full mark.
        state.percent = static_cast<int>(std::min<std::uint64_t>(100, (now * 100 + full / 2) / full));
    } else {
        std::uint64_t sum = 0;
        int count = 0;
        for (const auto& b : batteries) {
            if (b.capacity) {
                sum += *b.capacity;
                ++count;
            }
        }
        // A plain average that ignores battery size and rounds down: 80 and 75 give 77. When no
        // battery has a capacity, the percentage is left untouched.
        if (count > 0)
            state.percent = static_cast<int>(sum / count);
    }
    // Remaining time is filled in only while the merged state is Discharging.
    if (state.battery != BatteryState::Discharging)
        return;
    if (totals && rate > 0) {
        state.secondsLeft = toSeconds(now, rate);
        state.secondsFull = toSeconds(full, rate);
    } else if (batteries.size() == 1 && batteries.front().timeToEmpty && *batteries.front().timeToEmpty < 0xFFFFFFFFu) {
        // The driver's own estimate covers a single battery, so it is not used when there are
        // several.
        state.secondsLeft = static_cast<std::uint32_t>(*batteries.front().timeToEmpty);
    }
}

AcState acFromBattery(BatteryState state) {
    switch (state) {
    case BatteryState::Discharging:
        return AcState::Offline;
    case BatteryState::Charging:
    case BatteryState::Full:
    case BatteryState::NotCharging:
        return AcState::Online;
    case BatteryState::Unknown:
        break;
    }
    return AcState::Unknown;
}

} // namespace

PowerState powerState() {
    const auto root = systemPath("/sys/class/power_supply");
    std::vector<Battery> batteries;
    bool anyAdapter = false, adapterOnline = false;
    for (const auto& name : listFolder(root)) {
        const auto dir = root / name;
        // Scope "Device" marks the supply of a peripheral, such as a wireless mouse, which does
        // not power the machine.
        if (readLine(dir / "scope").value_or("") == "Device")
            continue;
        const auto type = readLine(dir / "type").value_or("");
        if (type == "Battery") {
            // A battery without a "present" file counts as fitted; only an explicit 0 leaves it
            // out.
            if (readNumber(dir / "present").value_or(1) != 0)
                batteries.push_back(readBattery(dir));
        } else if (type != "UPS") {
            if (auto online = readNumber(dir / "online"); online) {
                anyAdapter = true;
                // One adapter online is enough, whatever the others report.
                adapterOnline |= *online != 0;
            }
        }
    }
    PowerState state;
    if (!batteries.empty())
        summarise(batteries, state);
    if (anyAdapter)
        state.ac = adapterOnline ? AcState::Online : AcState::Offline;
    else if (!batteries.empty())
        state.ac = acFromBattery(state.battery);
    return state;
}

} // namespace lumora::sysinfo
