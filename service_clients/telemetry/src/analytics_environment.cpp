#include "telemetry_native_sdk/analytics_environment.h"

#include "environment_access.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

namespace TelemetryNativeSDK {
namespace {

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::uint64_t millisecondsSinceStart() {
    // The monotonic clock counts from system start.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A random (version 4) UUID.
std::string randomUuid() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        auto word = source();
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// The Windows version lives in a registry key this system does not have; the
// envelope then carries "Unknown", as it does where the key cannot be read.
std::string osVersion() {
    return "Unknown";
}

struct Holder {
    std::mutex mutex;
    AnalyticsEnvironment environment = systemAnalyticsEnvironment();
};

Holder& holder() {
    static auto* instance = new Holder;
    return *instance;
}

} // namespace

AnalyticsEnvironment systemAnalyticsEnvironment() {
    return {localNow, millisecondsSinceStart, randomUuid, osVersion};
}

void setAnalyticsEnvironment(AnalyticsEnvironment environment) {
    std::lock_guard lock(holder().mutex);
    holder().environment = std::move(environment);
}

namespace detail {

AnalyticsEnvironment environment() {
    std::lock_guard lock(holder().mutex);
    return holder().environment;
}

} // namespace detail
} // namespace TelemetryNativeSDK
