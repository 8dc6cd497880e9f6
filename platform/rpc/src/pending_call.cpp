#include "pending_call.h"

namespace lumora::rpc::detail {

void SyncCall::progress(const std::string& text) {
    std::lock_guard lock(progressMutex_);
    if (!callerGone_ && progress_)
        progress_(text);
}

void SyncCall::answer(std::int32_t status, std::string reply) {
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        done_ = true;
        status_ = status;
        reply_ = std::move(reply);
    }
    answered_.notify_all();
}

void SyncCall::fail(winrt::Error error) {
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        done_ = true;
        error_ = std::move(error);
    }
    answered_.notify_all();
}

std::int32_t SyncCall::wait(std::chrono::milliseconds limit, const std::string& endpoint, std::string& reply) {
    bool inTime;
    {
        std::unique_lock lock(mutex_);
        inTime = answered_.wait_for(lock, limit, [this] { return done_; });
    }
    {
        std::lock_guard lock(progressMutex_);
        callerGone_ = true;
    }
    std::lock_guard lock(mutex_);
    if (!inTime)
        throw winrt::Error(winrt::hresult::timeout, "no answer from RPC endpoint \"" + endpoint + "\" in time");
    if (error_)
        throw *error_;
    reply = std::move(reply_);
    return status_;
}

void AsyncCall::progress(const std::string& text) {
    TQRpcClient_Native::ProgressCallback callback;
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        callback = progress_;
    }
    if (callback)
        callback(text);
}

void AsyncCall::answer(std::int32_t status, std::string reply) {
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        done_ = true;
        // Written before the operation finishes: whoever awaits it reads the reply next.
        reply_ = std::move(reply);
    }
    source_.complete(status);
}

void AsyncCall::fail(winrt::Error error) {
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        done_ = true;
    }
    source_.fail(std::move(error));
}

} // namespace lumora::rpc::detail
