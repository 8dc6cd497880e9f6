// The component's eleven runtime classes: in the activation table while the
// component is loaded, and behind its exported activation entries.
#include "analytics_statics.h"
#include "service_envelope/class_table.h"

namespace TelemetryNativeSDK::detail {
namespace {

template <typename T> lumora::service::ClassTable::Entry entry() {
    return {T::className, std::make_shared<lumora::service::DefaultFactory<T>>()};
}

const lumora::service::ClassTable& classes() {
    static const lumora::service::ClassTable table({
        entry<AnalyticsConsentN>(),
        entry<AnalyticsDataClassN>(),
        entry<AnalyticsDocumentsN>(),
        {AnalyticsHelperNativeN::className, std::make_shared<AnalyticsStatics>()},
        {AnalyticsServiceNativeErrorsExN::className, std::make_shared<ErrorNameStatics>()},
        entry<AnalyticsSessionN>(),
        entry<AnalyticsStrictlyNecessaryInfo>(),
        entry<CommonProcessingPermissionsN>(),
        entry<PermissionsRequiredN>(),
        entry<ProcessingPermissionsN>(),
        entry<StorageRequirementsN>(),
    });
    return table;
}

const auto registrations = classes().registerAll();

} // namespace
} // namespace TelemetryNativeSDK::detail

extern "C" LUMORA_API std::int32_t DllGetActivationFactory(const char* className,
                                                           std::shared_ptr<lumora::winrt::ActivationFactory>* factory) {
    return TelemetryNativeSDK::detail::classes().getActivationFactory(className, factory);
}

extern "C" LUMORA_API std::int32_t DllCanUnloadNow() {
    return lumora::service::canUnloadNow();
}
