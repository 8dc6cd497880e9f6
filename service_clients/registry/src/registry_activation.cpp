// The component's six runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "registry_statics.h"
#include "service_envelope/class_table.h"
#include "service_envelope/object_count.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {
namespace {

using lumora::service::defaultEntry;
using lumora::service::DefaultFactory;
using lumora::service::makeObject;

class RegistryValueResultExFactory final : public DefaultFactory<RegistryValueResultEx>,
                                           public IRegistryValueResultExFactory {
public:
    RegistryValue CreateInstance(std::int32_t dataType, JsonHolder holder) override {
        return makeObject<RegistryValueResultEx>(dataType, std::move(holder));
    }
};

class DictionaryExFactory final : public DefaultFactory<DictionaryEx>, public IDictionaryExFactory {
public:
    std::shared_ptr<DictionaryEx> CreateInstance(const RegistryValueMap& entries) override {
        return makeObject<DictionaryEx>(entries);
    }
};

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {WindowsRegistryHelperNative::className, std::make_shared<RegistryStatics>()},
        {RegistryValueResultEx::className, std::make_shared<RegistryValueResultExFactory>()},
        {DictionaryEx::className, std::make_shared<DictionaryExFactory>()},
        {WindowsRegistryServiceNativeErrorsEx::className, std::make_shared<ErrorNameStatics>()},
        defaultEntry<EnumerateDirectoryResultNative>(),
        defaultEntry<WindowsRegistryObjectResultNative>(),
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail

LUMORA_SERVICE_COMPONENT_EXPORTS(Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail::classes())
