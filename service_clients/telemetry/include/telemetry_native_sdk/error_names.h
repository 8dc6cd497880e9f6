// The names of the analytics service's failing codes 0x20000001 to 0x2000000D,
// in code order. Each static returns its own name.
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <memory>
#include <string>

namespace TelemetryNativeSDK {

class LUMORA_API IAnalyticsServiceNativeErrorsExNStatics {
public:
    virtual ~IAnalyticsServiceNativeErrorsExNStatics() = default;

    virtual std::string FunctionNotFoundError() = 0;
    virtual std::string InternalError() = 0;
    virtual std::string RegisterDataClassError() = 0;
    virtual std::string CollectEventError() = 0;
    virtual std::string SendEventError() = 0;
    virtual std::string FailedToParseJSONError() = 0;
    virtual std::string ValueNotInCFG() = 0;
    // Spelled as the service spells it.
    virtual std::string InvalidCFGFlie() = 0;
    virtual std::string FailToLoadCFFile() = 0;
    virtual std::string NoUserConsent() = 0;
    virtual std::string RegistryError() = 0;
    virtual std::string InvalidAppSession() = 0;
    virtual std::string InvalidFieldValues() = 0;
};

// Instances have no members.
class LUMORA_API AnalyticsServiceNativeErrorsExN : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "TelemetryNativeSDK.AnalyticsServiceNativeErrorsExN";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IAnalyticsServiceNativeErrorsExNStatics> statics() {
        return lumora::winrt::getActivationFactory<IAnalyticsServiceNativeErrorsExNStatics>(className);
    }
};

} // namespace TelemetryNativeSDK
