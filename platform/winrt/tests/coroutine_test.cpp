#include "lumora/winrt/async_operation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

using lumora::winrt::AsyncCompletionSource;
using lumora::winrt::AsyncOperation;
using lumora::winrt::AsyncStatus;
using lumora::winrt::Error;
namespace hresult = lumora::winrt::hresult;

AsyncOperation<int> immediate(int value) {
    co_return value * 2;
}

template <typename E> AsyncOperation<int> throwing(E exception) {
    throw exception;
    co_return 0;
}

// Awaits `pending`, then records that it went on past the await.
AsyncOperation<std::string> continueAfter(AsyncOperation<int> pending, bool& wentOn, std::thread::id& resumedOn) {
    int value = co_await pending;
    wentOn = true;
    resumedOn = std::this_thread::get_id();
    co_return std::to_string(value);
}

TEST(Coroutine, WithoutAwaitIsFinishedWhenItReturns) {
    auto operation = immediate(21);
    EXPECT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(operation.get(), 42);
}

TEST(Coroutine, ExceptionsEndItByTheBoundaryRule) {
    auto invalid = throwing(std::invalid_argument("Unable to get connect to Rpc endpoint"));
    EXPECT_EQ(invalid.Status(), AsyncStatus::Error);
    EXPECT_EQ(invalid.ErrorCode(), hresult::invalidArgument);
    try {
        invalid.get();
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to get connect to Rpc endpoint");
    }
    EXPECT_EQ(throwing(std::out_of_range("r")).ErrorCode(), hresult::bounds);
    EXPECT_EQ(throwing(std::runtime_error("s")).ErrorCode(), hresult::fail);
    EXPECT_EQ(throwing(Error(0x20000003, "own")).ErrorCode(), 0x20000003);

    auto canceled = throwing(Error(hresult::canceled, "stop"));
    EXPECT_EQ(canceled.Status(), AsyncStatus::Canceled);
}

TEST(Coroutine, ResumesOnTheThreadThatFinishesTheAwaitedOperation) {
    AsyncCompletionSource<int> source;
    bool wentOn = false;
    std::thread::id resumedOn;
    auto operation = continueAfter(source.operation(), wentOn, resumedOn);
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    EXPECT_FALSE(wentOn);

    std::thread producer([source] { source.complete(9); });
    producer.join();
    EXPECT_EQ(operation.get(), "9");
    EXPECT_TRUE(wentOn);
    EXPECT_NE(resumedOn, std::this_thread::get_id());
}

TEST(Coroutine, AwaitingAFinishedOperationDoesNotSuspend) {
    bool wentOn = false;
    std::thread::id resumedOn;
    auto operation = continueAfter(AsyncOperation<int>::fromValue(1), wentOn, resumedOn);
    EXPECT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Coroutine, FailureOfTheAwaitedOperationEndsIt) {
    AsyncCompletionSource<int> source;
    bool wentOn = false;
    std::thread::id resumedOn;
    auto operation = continueAfter(source.operation(), wentOn, resumedOn);
    source.fail(Error(hresult::rpcServerUnavailable, "gone"));
    EXPECT_EQ(operation.Status(), AsyncStatus::Error);
    EXPECT_EQ(operation.ErrorCode(), hresult::rpcServerUnavailable);
    EXPECT_FALSE(wentOn);
}

TEST(Coroutine, CancelWhileSuspendedEndsItWhenTheAwaitedOperationFinishes) {
    AsyncCompletionSource<int> source;
    bool wentOn = false;
    std::thread::id resumedOn;
    auto operation = continueAfter(source.operation(), wentOn, resumedOn);
    AsyncStatus handled = AsyncStatus::Started;
    operation.Completed([&](const AsyncOperation<std::string>&, AsyncStatus status) { handled = status; });

    operation.Cancel();
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    EXPECT_FALSE(source.cancellationRequested()); // the awaited operation is not cancelled

    source.complete(4);
    EXPECT_EQ(operation.Status(), AsyncStatus::Canceled);
    EXPECT_EQ(handled, AsyncStatus::Canceled);
    EXPECT_FALSE(wentOn); // the awaited result is dropped
}

} // namespace
