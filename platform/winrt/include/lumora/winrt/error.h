// The error that crosses a runtime-class boundary: an HRESULT-style code and a
// UTF-8 message, plus the rule that turns any exception into one.
#pragma once

#include "lumora/winrt/api.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace lumora::winrt {

namespace hresult {
constexpr std::int32_t code(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

inline constexpr std::int32_t ok = 0;
inline constexpr std::int32_t falseResult = 1;
inline constexpr std::int32_t notImplemented = code(0x80004001);
inline constexpr std::int32_t noInterface = code(0x80004002);
inline constexpr std::int32_t fail = code(0x80004005);
inline constexpr std::int32_t invalidArgument = code(0x80070057);
inline constexpr std::int32_t bounds = code(0x8000000B);
inline constexpr std::int32_t illegalMethodCall = code(0x8000000E);
inline constexpr std::int32_t illegalDelegateAssignment = code(0x80000018);
inline constexpr std::int32_t classNotAvailable = code(0x80040111);
inline constexpr std::int32_t classNotRegistered = code(0x80040154);
inline constexpr std::int32_t canceled = code(0x800704C7);
inline constexpr std::int32_t timeout = code(0x800705B4);
inline constexpr std::int32_t rpcServerUnavailable = code(0x800706BA);
inline constexpr std::int32_t rpcCallFailed = code(0x800706BE);
inline constexpr std::int32_t invalidJsonString = code(0x83750007);
inline constexpr std::int32_t invalidJsonNumber = code(0x83750008);
inline constexpr std::int32_t jsonValueNotFound = code(0x83750009);
} // namespace hresult

class LUMORA_API Error : public std::exception {
public:
    Error(std::int32_t code, std::string message) : code_(code), message_(std::move(message)) {}

    std::int32_t code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::int32_t code_;
    std::string message_;
};

// The boundary rule: an Error keeps its code and message; std::invalid_argument
// becomes invalidArgument, std::out_of_range bounds, any other standard exception
// fail, each carrying its what() text.
LUMORA_API Error toError(std::exception_ptr exception);

// Runs `body`, rethrowing whatever escapes it as an Error by the rule above.
template <typename F> decltype(auto) callAtBoundary(F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        throw toError(std::current_exception());
    }
}

} // namespace lumora::winrt
