#include "lumora/sysinfo/power.h"
#include "rinvo/system_status.h"

namespace Rinvo {
namespace {

constexpr std::uint32_t kUnknownTime = 0xFFFFFFFF;

std::uint8_t batteryFlag(const lumora::sysinfo::PowerState& state) {
    if (!state.hasBattery)
        return 128;
    if (!state.percent)
        return 255;
    int percent = *state.percent;
    std::uint8_t flag = percent > 66 ? 1 : percent < 5 ? 4 : percent < 33 ? 2 : 0;
    if (state.battery == lumora::sysinfo::BatteryState::Charging)
        flag |= 8;
    return flag;
}

} // namespace

PowerStatus getPowerStatus() {
    using lumora::sysinfo::AcState;
    const auto state = lumora::sysinfo::powerState();
    PowerStatus status;
    status.acLineStatus = state.ac == AcState::Online ? 1 : state.ac == AcState::Offline ? 0 : 255;
    status.batteryFlag = batteryFlag(state);
    status.batteryLifePercent = state.hasBattery && state.percent ? static_cast<std::uint8_t>(*state.percent) : 255;
    status.systemStatusFlag = 0;
    status.batteryLifeTime = state.secondsLeft.value_or(kUnknownTime);
    status.batteryFullLifeTime = state.secondsFull.value_or(kUnknownTime);
    return status;
}

bool isOnACPower() {
    return getPowerStatus().acLineStatus == 1;
}

} // namespace Rinvo
