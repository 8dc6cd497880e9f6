// An asynchronous operation yielding a T: completed, failed with an Error, or
// cancelled. A function returning AsyncOperation<T> may be a coroutine; it runs on
// the caller's thread until its first co_await of an unfinished operation and
// resumes on the thread that finishes that operation.
#pragma once

#include "lumora/winrt/async_state.h"
#include "lumora/winrt/error.h"

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace lumora::winrt {

template <typename T> class AsyncOperation {
public:
    using Handler = typename detail::AsyncState<T>::Handler;
    struct promise_type;

    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<detail::AsyncState<T>> state) : state_(std::move(state)) {}

    explicit operator bool() const { return state_ != nullptr; }

    AsyncStatus Status() const { return state_->status(); }
    // The failure's code, hresult::canceled when cancelled, else 0.
    std::int32_t ErrorCode() const { return state_->errorCode(); }

    // Asks the operation to end as cancelled. A coroutine ends so when it next
    // resumes or returns; an operation made by a completion source ends so only if
    // its producer honours the request.
    void Cancel() const { state_->requestCancel(); }

    // The handler runs once, on the thread that finishes the operation, or at once
    // on this thread when it has finished already. A second handler is refused.
    void Completed(Handler handler) const { state_->setHandler(std::move(handler)); }

    // Blocks until the operation finishes; returns its value or throws its Error
    // (hresult::canceled when cancelled).
    T get() const { return state_->result(); }

    // A bounded wait: true when the operation has finished.
    template <typename Rep, typename Period> bool wait_for(std::chrono::duration<Rep, Period> limit) const {
        return state_->waitFor(std::chrono::duration_cast<std::chrono::nanoseconds>(limit));
    }

    static AsyncOperation fromValue(T value) {
        auto state = std::make_shared<detail::AsyncState<T>>();
        state->complete(std::move(value));
        return AsyncOperation(std::move(state));
    }

    static AsyncOperation fromError(Error error) {
        auto state = std::make_shared<detail::AsyncState<T>>();
        state->fail(std::move(error));
        return AsyncOperation(std::move(state));
    }

private:
    template <typename> friend class AsyncOperation;
    std::shared_ptr<detail::AsyncState<T>> state_;
};

// The producing side of an operation that is not a coroutine.
template <typename T> class AsyncCompletionSource {
public:
    AsyncCompletionSource() : state_(std::make_shared<detail::AsyncState<T>>()) {}

    AsyncOperation<T> operation() const { return AsyncOperation<T>(state_); }
    bool cancellationRequested() const { return state_->cancelRequested(); }

    // Each returns false when the operation had finished already.
    bool complete(T value) const { return state_->complete(std::move(value)); }
    bool fail(Error error) const { return state_->fail(std::move(error)); }
    bool cancel() const { return state_->cancel(); }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

template <typename T> struct AsyncOperation<T>::promise_type {
    std::shared_ptr<detail::AsyncState<T>> state = std::make_shared<detail::AsyncState<T>>();

    AsyncOperation get_return_object() { return AsyncOperation(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }

    void return_value(T value) {
        if (state->cancelRequested())
            state->cancel();
        else
            state->complete(std::move(value));
    }

    void unhandled_exception() noexcept {
        try {
            Error error = toError(std::current_exception());
            if (error.code() == hresult::canceled)
                state->cancel();
            else
                state->fail(std::move(error));
        } catch (...) {
            state->fail(Error(hresult::fail, "failure while reporting a failure"));
        }
    }

    template <typename U> struct Awaiter {
        AsyncOperation<U> awaited;
        std::shared_ptr<detail::AsyncState<T>> self;

        bool await_ready() const {
            return !awaited || self->cancelRequested() || awaited.Status() != AsyncStatus::Started;
        }
        bool await_suspend(std::coroutine_handle<> coroutine) {
            return awaited.state_->addContinuation([coroutine] { coroutine.resume(); });
        }
        U await_resume() const {
            if (self->cancelRequested())
                throw detail::canceledError();
            if (!awaited)
                throw Error(hresult::illegalMethodCall, "awaiting an empty operation");
            return awaited.state_->result();
        }
    };

    template <typename U> Awaiter<U> await_transform(AsyncOperation<U> awaited) {
        return Awaiter<U>{std::move(awaited), state};
    }
};

template <typename T> void detail::AsyncState<T>::invoke(const Handler& handler, AsyncStatus outcome) {
    try {
        handler(AsyncOperation<T>(this->shared_from_this()), outcome);
    } catch (...) {
        // A handler's failure is its own; the operation's outcome stands.
    }
}

} // namespace lumora::winrt
