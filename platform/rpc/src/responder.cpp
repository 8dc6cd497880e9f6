#include "lumora/rpc/endpoint.h"
#include "pending_call.h"

namespace lumora::rpc {

Responder::Responder(std::shared_ptr<detail::PendingCall> call) : call_(std::move(call)) {}

Responder& Responder::operator=(Responder&& other) noexcept {
    if (this != &other) {
        Responder dropped(std::move(*this));
        call_ = std::move(other.call_);
    }
    return *this;
}

Responder::~Responder() {
    if (call_)
        call_->fail(winrt::Error(winrt::hresult::rpcCallFailed, "the RPC endpoint closed the call without an answer"));
}

void Responder::progress(const std::string& text) const {
    if (call_)
        call_->progress(text);
}

void Responder::answer(std::int32_t status, std::string reply) {
    if (auto call = std::exchange(call_, nullptr))
        call->answer(status, std::move(reply));
}

void Responder::fail(winrt::Error error) {
    if (auto call = std::exchange(call_, nullptr))
        call->fail(std::move(error));
}

} // namespace lumora::rpc
