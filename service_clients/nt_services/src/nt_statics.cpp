// The statics of WindowsNTHelperNative, the component's one class: each builds its
// request, sends it on the static road and reads the reply's "result" when the
// service has answered. The coroutines take their arguments by value: they outlive
// the caller's references.
#include "windows_nt_native_sdk/windows_nt_helper_native.h"

#include "lumora/winrt/json.h"
#include "service_envelope/class_table.h"
#include "service_envelope/numbers.h"
#include "service_envelope/sys_info_command.h"

#include <optional>

namespace Tq::Velmora::Client::SDKs::WindowsNTNativeSDK::detail {
namespace {

using lumora::winrt::AsyncOperation;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

constexpr const char* kService = "WindowsNTService";

enum Command : std::int32_t {
    kStart = 2,
    kStop = 4,
    kQueryStatus = 8,
    kQueryStartupType = 16,
    kSetStartupType = 32,
};

JsonObject serviceRequest(const std::string& serviceName) {
    return lumora::service::stringRequest("serviceName", serviceName);
}

// The reply object of a successful command; nothing for a failing code or a text
// that is not JSON, which leave the starting result.
AsyncOperation<std::optional<JsonObject>> exchange(Command code, JsonObject request) {
    std::string reply;
    std::int32_t status = co_await lumora::service::sendToSysInfo(kService, code, request, reply);
    if (status != 0)
        co_return std::nullopt;
    co_return JsonObject::TryParse(reply);
}

AsyncOperation<bool> booleanCommand(Command code, JsonObject request) {
    auto reply = co_await exchange(code, std::move(request));
    co_return reply ? reply->GetNamedBoolean("result") : false;
}

AsyncOperation<std::uint32_t> numberCommand(Command code, JsonObject request) {
    auto reply = co_await exchange(code, std::move(request));
    if (!reply)
        co_return 0u;
    // Wraps rather than clamps: -1 is read as 0xFFFFFFFF.
    co_return static_cast<std::uint32_t>(lumora::service::toInt64(reply->GetNamedNumber("result")));
}

class NtStatics final : public lumora::service::DefaultFactory<WindowsNTHelperNative>,
                        public IWindowsNTHelperNativeStatics {
public:
    Async<bool> StartService(Str serviceName) override { return booleanCommand(kStart, serviceRequest(serviceName)); }
    Async<bool> StopService(Str serviceName) override { return booleanCommand(kStop, serviceRequest(serviceName)); }
    Async<std::uint32_t> QueryServiceStatus(Str serviceName) override {
        return numberCommand(kQueryStatus, serviceRequest(serviceName));
    }
    Async<std::uint32_t> QueryServiceStartupType(Str serviceName) override {
        return numberCommand(kQueryStartupType, serviceRequest(serviceName));
    }
    Async<bool> SetServiceStartupType(Str serviceName, std::uint32_t serviceStartupType) override {
        auto request = serviceRequest(serviceName);
        request.SetNamedValue("serviceStartupType", JsonValue::CreateNumberValue(serviceStartupType));
        return booleanCommand(kSetStartupType, std::move(request));
    }
};

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {WindowsNTHelperNative::className, std::make_shared<NtStatics>()},
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace

} // namespace Tq::Velmora::Client::SDKs::WindowsNTNativeSDK::detail

LUMORA_SERVICE_COMPONENT_EXPORTS(Tq::Velmora::Client::SDKs::WindowsNTNativeSDK::detail::classes())
