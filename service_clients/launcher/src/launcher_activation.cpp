// The component's nine runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "launcher_native_sdk/launcher_helper_native.h"
#include "launcher_statics.h"
#include "service_envelope/class_table.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

using lumora::service::DefaultFactory;

class AppServiceInfoExFactory final : public DefaultFactory<AppServiceInfoEx>, public IAppServiceInfoExFactory {
public:
    std::shared_ptr<AppServiceInfoEx> CreateInstance(const std::string& packageFamilyName,
                                                     const std::string& appServiceName) override {
        return lumora::service::makeObject<AppServiceInfoEx>(packageFamilyName, appServiceName);
    }
};

template <typename T> lumora::service::ClassTable::Entry entry() {
    return {T::className, std::make_shared<DefaultFactory<T>>()};
}

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {LauncherHelperNative::className, std::make_shared<LauncherStatics>()},
        {AppServiceInfoEx::className, std::make_shared<AppServiceInfoExFactory>()},
        entry<DictionaryEx>(),
        entry<LauncherCreateProcessResultEx>(),
        entry<LauncherIsProcessRunningResultEx>(),
        entry<LauncherKillAllProcessesWithNameResultEx>(),
        entry<LauncherKillProcessResultEx>(),
        entry<LauncherProtectProcessResultEx>(),
        entry<LauncherWaitForProcessToExitResultEx>(),
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail

extern "C" LUMORA_API std::int32_t DllGetActivationFactory(const char* className,
                                                           std::shared_ptr<lumora::winrt::ActivationFactory>* factory) {
    return Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail::classes().getActivationFactory(className, factory);
}

extern "C" LUMORA_API std::int32_t DllCanUnloadNow() {
    return lumora::service::canUnloadNow();
}
