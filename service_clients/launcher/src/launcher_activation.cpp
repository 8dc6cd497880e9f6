// The component's nine runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "launcher_native_sdk/launcher_helper_native.h"
#include "launcher_statics.h"
#include "service_envelope/class_table.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

using lumora::service::defaultEntry;
using lumora::service::DefaultFactory;

class AppServiceInfoExFactory final : public DefaultFactory<AppServiceInfoEx>, public IAppServiceInfoExFactory {
public:
    std::shared_ptr<AppServiceInfoEx> CreateInstance(const std::string& packageFamilyName,
                                                     const std::string& appServiceName) override {
        return lumora::service::makeObject<AppServiceInfoEx>(packageFamilyName, appServiceName);
    }
};

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {LauncherHelperNative::className, std::make_shared<LauncherStatics>()},
        {AppServiceInfoEx::className, std::make_shared<AppServiceInfoExFactory>()},
        defaultEntry<DictionaryEx>(),
        defaultEntry<LauncherCreateProcessResultEx>(),
        defaultEntry<LauncherIsProcessRunningResultEx>(),
        defaultEntry<LauncherKillAllProcessesWithNameResultEx>(),
        defaultEntry<LauncherKillProcessResultEx>(),
        defaultEntry<LauncherProtectProcessResultEx>(),
        defaultEntry<LauncherWaitForProcessToExitResultEx>(),
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail

LUMORA_SERVICE_COMPONENT_EXPORTS(Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail::classes())
