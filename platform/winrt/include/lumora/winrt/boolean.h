// A Boolean parameter that binds to a bool and nothing else. Among overloads that
// differ only in a text or a Boolean at one position, a string literal would
// otherwise convert to bool and pick the wrong overload without a word.
#pragma once

#include <concepts>

namespace lumora::winrt {

class Boolean {
public:
    template <std::same_as<bool> T> constexpr Boolean(T value) noexcept : value_(value) {}
    constexpr operator bool() const noexcept { return value_; }

private:
    bool value_;
};

} // namespace lumora::winrt
