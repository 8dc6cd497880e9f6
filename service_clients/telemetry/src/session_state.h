// The component's process-wide session: the values of the last session start,
// its two RPC clients and the protocol flags. Commands work on a copy taken under
// the lock, so a client that a new session start replaces stays alive for the
// commands still running on it.
#pragma once

#include "lumora/rpc/rpc_client.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace TelemetryNativeSDK::detail {

struct SessionState {
    std::string appName; // empty: no session started
    std::string appVersion;
    std::string userId;
    std::string sessionId;
    std::uint64_t startMilliseconds = 0;
    std::shared_ptr<TQRpcClient_Native::IRpcClient> systemClient;
    bool systemClientConnected = false;
    std::shared_ptr<TQRpcClient_Native::IRpcClient> analyticsClient;
    bool analyticsClientConnected = false;
    bool useTokenForEvents = false;
    bool useTokenForConsent = false;

    bool started() const { return !appName.empty(); }
};

SessionState currentSession();
void storeSession(SessionState state);

// One session start at a time; held for the whole start.
std::mutex& sessionStartMutex();

} // namespace TelemetryNativeSDK::detail
