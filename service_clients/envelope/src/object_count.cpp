#include "service_envelope/object_count.h"

#include "lumora/winrt/error.h"

namespace lumora::service {

std::atomic<long>& liveObjects() {
    static std::atomic<long> count{0};
    return count;
}

std::int32_t canUnloadNow() {
    return liveObjects().load() == 0 ? winrt::hresult::ok : winrt::hresult::falseResult;
}

} // namespace lumora::service
