// The base of the application-wide singletons: one function-static instance per type,
// created on first use and destroyed at program exit.
#pragma once

namespace utils {

template <typename T> class SingleInstance {
public:
    static T& getInstance() {
        static T instance;
        return instance;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
};

} // namespace utils
