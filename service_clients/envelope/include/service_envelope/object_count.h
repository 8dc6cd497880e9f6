// Objects a component has made and that are still alive, for its can-unload answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace lumora::service {

// One counter per component: this library is linked into each one with hidden symbols.
std::atomic<long>& liveObjects();

template <typename T, typename... Args> std::shared_ptr<T> makeObject(Args&&... args) {
    auto object = std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* dead) {
        delete dead;
        liveObjects().fetch_sub(1);
    });
    liveObjects().fetch_add(1);
    return object;
}

// hresult::ok when nothing made is alive, else hresult::falseResult.
std::int32_t canUnloadNow();

} // namespace lumora::service
