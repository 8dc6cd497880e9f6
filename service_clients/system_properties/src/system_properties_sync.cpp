// The synchronous statics: one command each, on the calling thread; whatever
// escapes leaves as lumora::winrt::Error.
#include "service_envelope/numbers.h"
#include "service_envelope/object_count.h"
#include "service_exchange.h"
#include "system_properties_statics.h"

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {
namespace {

using lumora::winrt::callAtBoundary;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

enum Command : std::int32_t {
    kLockdownMode = 0,
    kRegistrationState = 2,
    kSetKey = 3,
    kHasBeenInSMode = 4,
    kShouldSkipKey = 5,
    kPackageInstalled = 6,
    kRegisterCatalogEvent = 7,
    kCopied = 8,
    kStartingPoint = 10,
    kGetLaunched = 11,
    kSetLaunched = 13,
    kLaunch = 17,
    kSubscriptions = 20,
    kSleepState = 21,
    kVersion = 22,
};

std::string stringRequest(const char* member, const std::string& value) {
    JsonObject request;
    request.SetNamedValue(member, JsonValue::CreateStringValue(value));
    return request.Stringify();
}

bool resultFlag(Command code, std::string_view request, const char* member) {
    return callAtBoundary([&] { return resultOf(code, request).GetNamedBoolean(member); });
}

} // namespace

WindowsLockdownModeNative SystemPropertiesStatics::GetWindowsLockdownMode() {
    return callAtBoundary([] {
        return WindowsLockdownModeNative{exactOr(resultOf(kLockdownMode, kEmptyRequest).GetNamedNumber("sMode"), 2)};
    });
}

bool SystemPropertiesStatics::IsCopied() {
    return resultFlag(kCopied, kEmptyRequest, "copied");
}

bool SystemPropertiesStatics::HasBeenInSMode() {
    return resultFlag(kHasBeenInSMode, kEmptyRequest, "hasBeenInSMode");
}

RegistrationStateNative SystemPropertiesStatics::GetRegistrationState() {
    return callAtBoundary([] {
        double state = resultOf(kRegistrationState, kEmptyRequest).GetNamedNumber("registrationState");
        return RegistrationStateNative{exactOr(state, static_cast<std::int32_t>(registrationStateOther))};
    });
}

bool SystemPropertiesStatics::SetKey(Str keyName) {
    return resultFlag(kSetKey, stringRequest("keyName", keyName), "setOperationOkay");
}

bool SystemPropertiesStatics::ShouldSkipKey(Str keyName) {
    return resultFlag(kShouldSkipKey, stringRequest("keyName", keyName), "skip");
}

bool SystemPropertiesStatics::IsPackageInstalled(Str packageFamilyName) {
    return resultFlag(kPackageInstalled, stringRequest("packageFamilyName", packageFamilyName), "installed");
}

MyTqStartingPointNative SystemPropertiesStatics::GetMyTqStartingPoint() {
    return callAtBoundary([] {
        double point = resultOf(kStartingPoint, kEmptyRequest).GetNamedNumber("startingPoint");
        return MyTqStartingPointNative{exactOr(point, 0)};
    });
}

bool SystemPropertiesStatics::GetLaunched() {
    return resultFlag(kGetLaunched, kEmptyRequest, "launched");
}

bool SystemPropertiesStatics::LaunchWithParameter(Str parameter) {
    return resultFlag(kLaunch, stringRequest("parameter", parameter), "launched");
}

bool SystemPropertiesStatics::Launch() {
    return resultFlag(kLaunch, kEmptyRequest, "launched");
}

std::int32_t SystemPropertiesStatics::SetLaunched(Bool launched) {
    return callAtBoundary([&] {
        JsonObject request;
        request.SetNamedValue("launched", JsonValue::CreateBooleanValue(launched));
        // The number "result" of the reply itself, not of an object "result".
        return lumora::service::toInt32(replyOf(kSetLaunched, request.Stringify()).GetNamedNumber("result"));
    });
}

SubscriptionsResult SystemPropertiesStatics::GetSubscriptions() {
    return callAtBoundary([] {
        resultOf(kSubscriptions, kEmptyRequest);
        // No member of "result" is known to map onto the record, so it stays empty;
        // callers always get a record, never nothing.
        return lumora::service::makeObject<GetSubscriptionsResponseEx>();
    });
}

std::uint32_t SystemPropertiesStatics::GetSleepState() {
    return callAtBoundary([] {
        double state = resultOf(kSleepState, kEmptyRequest).GetNamedNumber("sleepState");
        return static_cast<std::uint32_t>(lumora::service::toInt32(state));
    });
}

std::string SystemPropertiesStatics::GetVersion() {
    return callAtBoundary([] { return resultOf(kVersion, kEmptyRequest).GetNamedString("getVersion"); });
}

std::int32_t SystemPropertiesStatics::RegisterAppPackageCatalogEvent(PackageCatalogEventNative catalogEvent,
                                                                     PackageCatalogEventActionNative catalogAction,
                                                                     Str packageFamilyName, Str path, Str arguments) {
    return callAtBoundary([&] {
        JsonObject actionParams;
        actionParams.SetNamedValue("path", JsonValue::CreateStringValue(path));
        actionParams.SetNamedValue("arguments", JsonValue::CreateStringValue(arguments));
        JsonObject request;
        request.SetNamedValue("catalogEvent", JsonValue::CreateNumberValue(static_cast<std::int32_t>(catalogEvent)));
        request.SetNamedValue("catalogAction", JsonValue::CreateNumberValue(static_cast<std::int32_t>(catalogAction)));
        request.SetNamedValue("packageFamilyName", JsonValue::CreateStringValue(packageFamilyName));
        request.SetNamedValue("catalogActionParams", actionParams);
        sendCommand(kRegisterCatalogEvent, request.Stringify());
        return 0;
    });
}

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
