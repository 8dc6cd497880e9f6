// Runs a step that may throw the INI class's message strings, C strings or
// standard exceptions, and turns any of them into text.
#pragma once

#include <exception>
#include <optional>
#include <string>

template <class Step> std::optional<std::string> GuardedCall(Step&& step) {
    try {
        step();
        return std::nullopt;
    } catch (const std::string& message) {
        return message;
    } catch (const char* message) {
        return std::string(message ? message : "");
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}
