// What a component's finished operation ended with, for the component tests.
#pragma once

#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace service_test {

struct Failure {
    std::int32_t code = 0; // 0: no failure
    std::string message;
};

inline Failure failureOfCall(const std::function<void()>& body) {
    try {
        body();
    } catch (const lumora::winrt::Error& error) {
        return {error.code(), error.message()};
    }
    return {};
}

// The failure of an operation, which must have finished within a bounded wait.
template <typename T> Failure failureOf(const lumora::winrt::AsyncOperation<T>& operation) {
    if (!operation.wait_for(std::chrono::seconds(5))) {
        ADD_FAILURE() << "the operation did not finish";
        return {};
    }
    return failureOfCall([&] { operation.get(); });
}

} // namespace service_test
