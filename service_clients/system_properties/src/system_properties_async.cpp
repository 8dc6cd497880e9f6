// The asynchronous statics: each runs its synchronous twin on the calling thread
// and completes with its result, so the operation is finished when it is returned
// (failed with the twin's error).
#include "system_properties_statics.h"

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {

using lumora::winrt::AsyncOperation;

AsyncOperation<WindowsLockdownModeNative> SystemPropertiesStatics::GetWindowsLockdownModeAsync() {
    co_return GetWindowsLockdownMode();
}

AsyncOperation<bool> SystemPropertiesStatics::IsCopiedAsync() {
    co_return IsCopied();
}

AsyncOperation<bool> SystemPropertiesStatics::HasBeenInSModeAsync() {
    co_return HasBeenInSMode();
}

AsyncOperation<RegistrationStateNative> SystemPropertiesStatics::GetRegistrationStateAsync() {
    co_return GetRegistrationState();
}

AsyncOperation<bool> SystemPropertiesStatics::SetKeyAsync(Str keyName) {
    co_return SetKey(keyName);
}

AsyncOperation<bool> SystemPropertiesStatics::ShouldSkipKeyAsync(Str keyName) {
    co_return ShouldSkipKey(keyName);
}

AsyncOperation<bool> SystemPropertiesStatics::IsPackageInstalledAsync(Str packageFamilyName) {
    co_return IsPackageInstalled(packageFamilyName);
}

AsyncOperation<MyTqStartingPointNative> SystemPropertiesStatics::GetMyTqStartingPointAsync() {
    co_return GetMyTqStartingPoint();
}

AsyncOperation<bool> SystemPropertiesStatics::GetLaunchedAsync() {
    co_return GetLaunched();
}

AsyncOperation<bool> SystemPropertiesStatics::LaunchWithParameterAsync(Str parameter) {
    co_return LaunchWithParameter(parameter);
}

AsyncOperation<bool> SystemPropertiesStatics::LaunchAsync() {
    co_return Launch();
}

AsyncOperation<std::int32_t> SystemPropertiesStatics::SetLaunchedAsync(Bool launched) {
    co_return SetLaunched(launched);
}

AsyncOperation<SubscriptionsResult> SystemPropertiesStatics::GetSubscriptionsAsync() {
    co_return GetSubscriptions();
}

AsyncOperation<std::uint32_t> SystemPropertiesStatics::GetSleepStateAsync() {
    co_return GetSleepState();
}

AsyncOperation<std::string> SystemPropertiesStatics::GetVersionAsync() {
    co_return GetVersion();
}

AsyncOperation<std::int32_t>
SystemPropertiesStatics::RegisterAppPackageCatalogEventAsync(PackageCatalogEventNative catalogEvent,
                                                             PackageCatalogEventActionNative catalogAction,
                                                             Str packageFamilyName, Str path, Str arguments) {
    co_return RegisterAppPackageCatalogEvent(catalogEvent, catalogAction, packageFamilyName, path, arguments);
}

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
