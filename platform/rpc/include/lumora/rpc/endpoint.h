// Endpoints the RPC client reaches by name. No service runs on this system, so
// nothing is installed and every client meets "cannot connect"; tests install
// in-process endpoints that answer from scripts.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/error.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace lumora::rpc {

enum class CallKind {
    ExecuteCommand,
    ExecuteCommandNoProgress,
    ExecuteCommandWithEndpointAsync,
    ExecuteCommandWithEndpoint
};

struct Call {
    CallKind kind = CallKind::ExecuteCommand;
    std::string service;
    std::int32_t code = 0;
    std::string request;
    bool hasProgress = false;
};

namespace detail {
class PendingCall;
}

// The one answer to one call; may be kept and used later from any thread. A
// responder dropped without an answer fails the call, so no caller waits forever.
class LUMORA_API Responder {
public:
    explicit Responder(std::shared_ptr<detail::PendingCall> call);
    Responder(Responder&& other) noexcept = default;
    Responder& operator=(Responder&& other) noexcept;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    ~Responder();

    void progress(const std::string& text) const;
    void answer(std::int32_t status, std::string reply);
    void fail(winrt::Error error);

private:
    std::shared_ptr<detail::PendingCall> call_;
};

class LUMORA_API Endpoint {
public:
    virtual ~Endpoint() = default;
    // The connection state: 0 when the connection is accepted.
    virtual std::int32_t connect() = 0;
    virtual std::int32_t disconnect() { return 0; }
    // Replaces the information text of clients bound to this endpoint.
    virtual std::optional<std::string> clientInfo() { return std::nullopt; }
    virtual void execute(const Call& call, Responder responder) = 0;
};

// Keeps an endpoint installed while it lives.
class LUMORA_API EndpointRegistration {
public:
    EndpointRegistration() = default;
    explicit EndpointRegistration(std::uint64_t id) : id_(id) {}
    EndpointRegistration(EndpointRegistration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    EndpointRegistration& operator=(EndpointRegistration&& other) noexcept;
    EndpointRegistration(const EndpointRegistration&) = delete;
    EndpointRegistration& operator=(const EndpointRegistration&) = delete;
    ~EndpointRegistration();

private:
    std::uint64_t id_ = 0;
};

// Installs `endpoint` under `name`, in place of any endpoint installed there before.
[[nodiscard]] LUMORA_API EndpointRegistration installEndpoint(std::string name, std::shared_ptr<Endpoint> endpoint);

// How long a synchronous command waits for its answer before it fails with
// hresult::timeout (30 s unless set).
LUMORA_API void setSyncCallTimeout(std::chrono::milliseconds limit);

} // namespace lumora::rpc
