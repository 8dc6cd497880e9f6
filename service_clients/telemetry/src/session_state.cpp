#include "session_state.h"

namespace TelemetryNativeSDK::detail {
namespace {

struct Shared {
    std::mutex mutex;
    SessionState state;
};

// Never destroyed: commands may still run while the process ends.
Shared& shared() {
    static auto* instance = new Shared;
    return *instance;
}

} // namespace

SessionState currentSession() {
    auto& holder = shared();
    std::lock_guard lock(holder.mutex);
    return holder.state;
}

void storeSession(SessionState state) {
    auto& holder = shared();
    std::lock_guard lock(holder.mutex);
    holder.state = std::move(state);
}

std::mutex& sessionStartMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

} // namespace TelemetryNativeSDK::detail
