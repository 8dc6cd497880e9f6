// The caller's side of one call in flight: a synchronous caller waiting with a
// bounded wait, or an asynchronous operation to finish.
#pragma once

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/error.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace lumora::rpc::detail {

class PendingCall {
public:
    virtual ~PendingCall() = default;
    virtual void progress(const std::string& text) = 0;
    virtual void answer(std::int32_t status, std::string reply) = 0;
    virtual void fail(winrt::Error error) = 0;
};

class SyncCall final : public PendingCall {
public:
    explicit SyncCall(TQRpcClient_Native::ProgressCallback progress) : progress_(std::move(progress)) {}

    void progress(const std::string& text) override;
    void answer(std::int32_t status, std::string reply) override;
    void fail(winrt::Error error) override;

    // The status, with the reply in `reply`; throws the call's failure, or
    // hresult::timeout when no answer came within `limit`.
    std::int32_t wait(std::chrono::milliseconds limit, const std::string& endpoint, std::string& reply);

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    bool done_ = false;
    std::int32_t status_ = 0;
    std::string reply_;
    std::optional<winrt::Error> error_;

    // Held while the caller's callback runs, so it never runs after the caller left.
    std::mutex progressMutex_;
    bool callerGone_ = false;
    TQRpcClient_Native::ProgressCallback progress_;
};

class AsyncCall final : public PendingCall {
public:
    AsyncCall(TQRpcClient_Native::ProgressCallback progress, std::string& reply)
        : progress_(std::move(progress)), reply_(reply) {}

    winrt::AsyncOperation<std::int32_t> operation() const { return source_.operation(); }

    void progress(const std::string& text) override;
    void answer(std::int32_t status, std::string reply) override;
    void fail(winrt::Error error) override;

private:
    std::mutex mutex_;
    bool done_ = false;
    TQRpcClient_Native::ProgressCallback progress_;
    std::string& reply_;
    winrt::AsyncCompletionSource<std::int32_t> source_;
};

} // namespace lumora::rpc::detail
