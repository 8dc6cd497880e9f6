// The component's three runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "file_system_statics.h"
#include "service_envelope/class_table.h"

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail {
namespace {

using lumora::service::DefaultFactory;

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        {FileSystemHelperNative::className, std::make_shared<FileSystemStatics>()},
        {EnumerateDirectoryResultNative::className, std::make_shared<DefaultFactory<EnumerateDirectoryResultNative>>()},
        {FileSystemObjectResultNative::className, std::make_shared<DefaultFactory<FileSystemObjectResultNative>>()},
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail

extern "C" LUMORA_API std::int32_t DllGetActivationFactory(const char* className,
                                                           std::shared_ptr<lumora::winrt::ActivationFactory>* factory) {
    return Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail::classes().getActivationFactory(className, factory);
}

extern "C" LUMORA_API std::int32_t DllCanUnloadNow() {
    return lumora::service::canUnloadNow();
}
