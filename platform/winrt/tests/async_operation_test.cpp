#include "lumora/winrt/async_operation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using lumora::winrt::AsyncCompletionSource;
using lumora::winrt::AsyncOperation;
using lumora::winrt::AsyncStatus;
using lumora::winrt::Error;
namespace hresult = lumora::winrt::hresult;

std::int32_t codeThrownBy(const AsyncOperation<int>& operation) {
    try {
        operation.get();
    } catch (const Error& error) {
        return error.code();
    }
    return hresult::ok;
}

TEST(AsyncOperation, FinishedFormsReportTheirOutcome) {
    auto done = AsyncOperation<int>::fromValue(7);
    EXPECT_EQ(done.Status(), AsyncStatus::Completed);
    EXPECT_EQ(done.get(), 7);
    EXPECT_EQ(done.ErrorCode(), hresult::ok);

    auto failed = AsyncOperation<int>::fromError(Error(hresult::rpcCallFailed, "broken"));
    EXPECT_EQ(failed.Status(), AsyncStatus::Error);
    EXPECT_EQ(failed.ErrorCode(), hresult::rpcCallFailed);
    EXPECT_EQ(codeThrownBy(failed), hresult::rpcCallFailed);
}

TEST(AsyncOperation, GetBlocksUntilAnotherThreadCompletes) {
    AsyncCompletionSource<std::string> source;
    auto operation = source.operation();
    EXPECT_FALSE(operation.wait_for(10ms));
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);

    std::thread producer([source] {
        std::this_thread::sleep_for(20ms);
        source.complete("answer");
    });
    EXPECT_EQ(operation.get(), "answer");
    producer.join();
    EXPECT_TRUE(operation.wait_for(0ms));
}

TEST(AsyncOperation, HandlerRunsOnceOnTheFinishingThread) {
    AsyncCompletionSource<int> source;
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    AsyncStatus seen = AsyncStatus::Started;
    source.operation().Completed([&](const AsyncOperation<int>& operation, AsyncStatus status) {
        ++runs;
        ranOn = std::this_thread::get_id();
        seen = status;
        EXPECT_EQ(operation.get(), 5); // already finished: does not block
    });

    std::thread producer([source] { source.complete(5); });
    producer.join();
    EXPECT_FALSE(source.complete(6));
    EXPECT_FALSE(source.fail(Error(hresult::fail, "late")));

    EXPECT_EQ(runs, 1);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(seen, AsyncStatus::Completed);
    EXPECT_EQ(source.operation().get(), 5);
}

TEST(AsyncOperation, HandlerAttachedAfterFinishRunsAtOnceHere) {
    auto operation = AsyncOperation<int>::fromError(Error(hresult::fail, "x"));
    std::thread::id ranOn;
    AsyncStatus seen = AsyncStatus::Started;
    operation.Completed([&](const AsyncOperation<int>&, AsyncStatus status) {
        ranOn = std::this_thread::get_id();
        seen = status;
    });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(seen, AsyncStatus::Error);
}

TEST(AsyncOperation, SecondHandlerIsRefused) {
    AsyncCompletionSource<int> source;
    source.operation().Completed([](const AsyncOperation<int>&, AsyncStatus) {});
    try {
        source.operation().Completed([](const AsyncOperation<int>&, AsyncStatus) {});
        FAIL() << "a second handler was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), hresult::illegalDelegateAssignment);
    }
}

TEST(AsyncOperation, HandlerFailureLeavesOutcome) {
    AsyncCompletionSource<int> source;
    source.operation().Completed([](const AsyncOperation<int>&, AsyncStatus) { throw std::runtime_error("handler"); });
    EXPECT_TRUE(source.complete(1));
    EXPECT_EQ(source.operation().get(), 1);
}

TEST(AsyncOperation, CancelIsARequestTheProducerHonours) {
    AsyncCompletionSource<int> source;
    auto operation = source.operation();
    operation.Cancel();
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    EXPECT_TRUE(source.cancellationRequested());

    EXPECT_TRUE(source.cancel());
    EXPECT_EQ(operation.Status(), AsyncStatus::Canceled);
    EXPECT_EQ(operation.ErrorCode(), hresult::canceled);
    EXPECT_EQ(codeThrownBy(operation), hresult::canceled);
}

TEST(AsyncOperation, CancelAfterFinishChangesNothing) {
    auto operation = AsyncOperation<int>::fromValue(3);
    operation.Cancel();
    EXPECT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(operation.get(), 3);
}

} // namespace
