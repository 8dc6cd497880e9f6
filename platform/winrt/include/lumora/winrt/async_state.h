// Shared state of one asynchronous operation: its outcome, the waiters, the
// completion handler and the continuations of coroutines awaiting it.
#pragma once

#include "lumora/winrt/error.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace lumora::winrt {

// Holds the outcome of one operation and hands it to whoever waits for it. The status leaves
// Started once, through finish, which complete, fail and cancel share: it stores the outcome under
// the mutex, then releases the mutex to wake blocked threads, resume continuations and call the
// handler. Latecomers do not wait: setHandler calls the handler itself, addContinuation returns
// false so that the caller carries on, and result returns or throws at once.
enum class AsyncStatus { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

template <typename T> class AsyncOperation;

namespace detail {

inline Error canceledError() {
    return Error(hresult::canceled, "The operation was canceled.");
}

// Must be owned by a shared_ptr, because invoke uses shared_from_this to give the handler an
// operation that shares this state.
template <typename T> class AsyncState : public std::enable_shared_from_this<AsyncState<T>> {
public:
    using Handler = std::function<void(const AsyncOperation<T>&, AsyncStatus)>;

    AsyncStatus status() const {
        std::lock_guard lock(mutex_);
        return status_;
    }

    std::int32_t errorCode() const {
        std::lock_guard lock(mutex_);
        if (status_ == AsyncStatus::Error)
            return error_->code();
        return status_ == AsyncStatus::Canceled ? hresult::canceled : hresult::ok;
    }

    // A request only: whoever produces the outcome decides whether to honour it.
    void requestCancel() {
        std::lock_guard lock(mutex_);
        if (status_ == AsyncStatus::Started)
            cancelRequested_ = true;
    }

    bool cancelRequested() const {
        std::lock_guard lock(mutex_);
        return cancelRequested_;
    }

    bool complete(T value) { return finish(AsyncStatus::Completed, std::move(value), std::nullopt); }
    bool fail(Error error) { return finish(AsyncStatus::Error, std::nullopt, std::move(error)); }
    bool cancel() { return finish(AsyncStatus::Canceled, std::nullopt, std::nullopt); }

    // Runs `resume` when the operation finishes; false, without running it, when it
    // has finished already.
    bool addContinuation(std::function<void()> resume) {
        std::lock_guard lock(mutex_);
        // The check and the push happen under the lock finish takes, so a continuation is either
        // in the list finish collects or refused here, never lost in between.
        if (status_ != AsyncStatus::Started)
            return false;
        continuations_.push_back(std::move(resume));
        return true;
    }

    // One handler per operation; on a finished operation it runs at once, here.
    void setHandler(Handler handler) {
        AsyncStatus finishedAs;
        {
            std::lock_guard lock(mutex_);
            // The flag is not reset when the handler runs, so a second handler is refused even
            // after the finish.
            if (handlerSet_)
                throw Error(hresult::illegalDelegateAssignment, "the completion handler is already set");
            handlerSet_ = true;
            if (status_ == AsyncStatus::Started) {
                handler_ = std::move(handler);
                return;
            }
            finishedAs = status_;
        }
        // Called with the mutex released, since a handler may call status or result, which lock it
        // again.
        invoke(handler, finishedAs);
    }

    void wait() const {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return status_ != AsyncStatus::Started; });
    }

    bool waitFor(std::chrono::nanoseconds limit) const {
        std::unique_lock lock(mutex_);
        return finished_.wait_for(lock, limit, [this] { return status_ != AsyncStatus::Started; });
    }

    // Blocks until finished, then returns the value or throws the failure.
    T result() const {
        // The mutex is free for a moment after wait, but the outcome cannot change there because
        // finish refuses a second one.
        wait();
        std::lock_guard lock(mutex_);
        if (status_ == AsyncStatus::Completed)
            return *value_;
        if (status_ == AsyncStatus::Error)
            throw *error_;
        throw canceledError();
    }

private:
    bool finish(AsyncStatus outcome, std::optional<T> value, std::optional<Error> error) {
        Handler handler;
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            // The first outcome wins: a cancel after a complete returns false and leaves the
            // stored value alone.
            if (status_ != AsyncStatus::Started)
                return false;
            status_ = outcome;
            value_ = std::move(value);
            error_ = std::move(error);
            // Both are moved to locals so that they can run after the lock is gone.
            handler = std::move(handler_);
            continuations = std::move(continuations_);
        }
        finished_.notify_all();
        // Continuations run on the finishing thread in the order they were added, and the handler
        // comes after them; a resumed coroutine holds up the rest until it suspends or ends.
        for (auto& resume : continuations)
            resume();
        if (handler)
            invoke(handler, outcome);
        return true;
    }

    // Defined beside AsyncOperation, which is only declared here and must be complete to be built
    // for the handler.
    void invoke(const Handler& handler, AsyncStatus outcome);

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    AsyncStatus status_ = AsyncStatus::Started;
    bool cancelRequested_ = false;
    std::optional<T> value_;
    std::optional<Error> error_;
    Handler handler_;
    bool handlerSet_ = false;
    std::vector<std::function<void()>> continuations_;
};

} // namespace detail
} // namespace lumora::winrt
