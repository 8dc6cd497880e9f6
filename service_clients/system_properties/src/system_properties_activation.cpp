// The component's three runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "service_envelope/class_table.h"
#include "system_properties_statics.h"

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {
namespace {

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {SystemPropertiesHelperNative::className, std::make_shared<SystemPropertiesStatics>()},
        lumora::service::defaultEntry<GetSubscriptionsResponseEx>(),
        {SystemPropertiesServiceNativeErrorsEx::className, std::make_shared<ErrorNameStatics>()},
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail

LUMORA_SERVICE_COMPONENT_EXPORTS(Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail::classes())
