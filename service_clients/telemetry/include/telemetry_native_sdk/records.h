// Property bags that the analytics component exchanges with its callers. A getter
// returns the stored value (a sub-record: the very object held); a setter replaces
// it without any check. Not synchronised: one command fills a record, then its
// caller reads it.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace TelemetryNativeSDK {

// Declares a text property: Name() reads it, Name(value) replaces it.
#define TELEMETRY_TEXT_PROPERTY(Name, initial)                                                                         \
public:                                                                                                                \
    const std::string& Name() const {                                                                                  \
        return Name##_;                                                                                                \
    }                                                                                                                  \
    void Name(std::string value) {                                                                                     \
        Name##_ = std::move(value);                                                                                    \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::string Name##_ = initial;

#define TELEMETRY_FLAG_PROPERTY(Name, initial)                                                                         \
public:                                                                                                                \
    bool Name() const {                                                                                                \
        return Name##_;                                                                                                \
    }                                                                                                                  \
    void Name(bool value) {                                                                                            \
        Name##_ = value;                                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    bool Name##_ = initial;

#define TELEMETRY_RECORD_PROPERTY(Name, Type)                                                                          \
public:                                                                                                                \
    std::shared_ptr<Type> Name() const {                                                                               \
        return Name##_;                                                                                                \
    }                                                                                                                  \
    void Name(std::shared_ptr<Type> value) {                                                                           \
        Name##_ = std::move(value);                                                                                    \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::shared_ptr<Type> Name##_;

#define TELEMETRY_CLASS_NAME(Name)                                                                                     \
public:                                                                                                                \
    static constexpr const char* className = "TelemetryNativeSDK." #Name;                                              \
    std::string runtimeClassName() const override {                                                                    \
        return className;                                                                                              \
    }

// The consent values the service exchanges.
inline constexpr const char* consentAccepted = "Accepted";
inline constexpr const char* consentRejected = "Rejected";
inline constexpr const char* consentUnknown = "Unknown";

class LUMORA_API AnalyticsSessionN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(AnalyticsSessionN)
    TELEMETRY_TEXT_PROPERTY(AppName, "")
    TELEMETRY_TEXT_PROPERTY(AppVersion, "")
    TELEMETRY_TEXT_PROPERTY(UserId, "")
};

// Fields: JSON text of zero or more values separated by commas, the content of the
// registered class's field list.
class LUMORA_API AnalyticsDataClassN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(AnalyticsDataClassN)
    TELEMETRY_TEXT_PROPERTY(Name, "")
    TELEMETRY_TEXT_PROPERTY(Id, "")
    TELEMETRY_TEXT_PROPERTY(Version, "")
    TELEMETRY_TEXT_PROPERTY(Fields, "")
};

class LUMORA_API AnalyticsDocumentsN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(AnalyticsDocumentsN)
    TELEMETRY_TEXT_PROPERTY(PrivacyUrl, "")
    TELEMETRY_TEXT_PROPERTY(WarrantyUrl, "")
    TELEMETRY_TEXT_PROPERTY(TelemetryUrl, "")
    TELEMETRY_TEXT_PROPERTY(PrivacyVer, "")
    TELEMETRY_TEXT_PROPERTY(WarrantyVer, "")
    TELEMETRY_TEXT_PROPERTY(TelemetryVer, "")
    TELEMETRY_TEXT_PROPERTY(StorageUrl, "")
    TELEMETRY_TEXT_PROPERTY(StorageVer, "")
};

class LUMORA_API CommonProcessingPermissionsN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(CommonProcessingPermissionsN)
    TELEMETRY_TEXT_PROPERTY(TransferOutOfCountry, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(StrictlyNecessary, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(Advertisement, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(Analytics, consentUnknown)
};

class LUMORA_API AnalyticsStrictlyNecessaryInfo : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(AnalyticsStrictlyNecessaryInfo)
    TELEMETRY_TEXT_PROPERTY(NecessaryNoticeVersion, "")
    TELEMETRY_TEXT_PROPERTY(NecessaryNoticeShown, "")
    TELEMETRY_TEXT_PROPERTY(SerialNumber, "")
    TELEMETRY_TEXT_PROPERTY(BiosUUID, "")
    TELEMETRY_TEXT_PROPERTY(AppGUID, "")
};

class LUMORA_API ProcessingPermissionsN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(ProcessingPermissionsN)
    TELEMETRY_TEXT_PROPERTY(Marketing, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(Support, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(ProductEnhancement, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(TransferOutOfCountry, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(StrictlyNecessary, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(Advertisement, consentUnknown)
    TELEMETRY_TEXT_PROPERTY(Analytics, consentUnknown)
};

class LUMORA_API StorageRequirementsN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(StorageRequirementsN)
    TELEMETRY_FLAG_PROPERTY(TransferOutOfCountryAllowed, true)
    TELEMETRY_FLAG_PROPERTY(TransferOutOfCountryConsentRequired, false)
    TELEMETRY_FLAG_PROPERTY(InCountryStorageRequired, false)
    TELEMETRY_FLAG_PROPERTY(InCountryStorageAvailable, false)
};

class LUMORA_API PermissionsRequiredN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(PermissionsRequiredN)
    TELEMETRY_FLAG_PROPERTY(Marketing, true)
    TELEMETRY_FLAG_PROPERTY(Support, true)
    TELEMETRY_FLAG_PROPERTY(ProductEnhancement, true)
    TELEMETRY_FLAG_PROPERTY(Advertisement, true)
    TELEMETRY_FLAG_PROPERTY(Analytics, true)
};

// Made with its five sub-records, so none of them is null until a caller sets one
// to null. ConsentText1 to ConsentText3 are carried; no command fills or sends them.
class LUMORA_API AnalyticsConsentN : public lumora::winrt::Inspectable {
    TELEMETRY_CLASS_NAME(AnalyticsConsentN)
public:
    AnalyticsConsentN();

    TELEMETRY_TEXT_PROPERTY(DeviceSerialNumber, "")
    TELEMETRY_TEXT_PROPERTY(Timestamp, "")
    TELEMETRY_TEXT_PROPERTY(CountryCode, "")
    TELEMETRY_FLAG_PROPERTY(ProcessData, false)
    TELEMETRY_TEXT_PROPERTY(Tenant, "")
    TELEMETRY_FLAG_PROPERTY(Managed, false)
    TELEMETRY_TEXT_PROPERTY(ConsentSource, "")
    TELEMETRY_TEXT_PROPERTY(ConsentText1, "")
    TELEMETRY_RECORD_PROPERTY(PrivacyDocuments, AnalyticsDocumentsN)
    TELEMETRY_RECORD_PROPERTY(ProcessingPermissions, ProcessingPermissionsN)
    TELEMETRY_TEXT_PROPERTY(ConsentId, "")
    TELEMETRY_TEXT_PROPERTY(ConsentText2, "")
    TELEMETRY_TEXT_PROPERTY(ConsentText3, "")
    TELEMETRY_RECORD_PROPERTY(StorageRequirement, StorageRequirementsN)
    TELEMETRY_FLAG_PROPERTY(ProcessingPermissionIsUnknown, true)
    TELEMETRY_FLAG_PROPERTY(ProcessingIsPossible, true)
    TELEMETRY_RECORD_PROPERTY(PermissionRequired, PermissionsRequiredN)
public:
    std::int32_t ConsentFramework() const { return ConsentFramework_; }
    void ConsentFramework(std::int32_t value) { ConsentFramework_ = value; }

private:
    std::int32_t ConsentFramework_ = 0;
    TELEMETRY_RECORD_PROPERTY(CommonProcessingPermissions, CommonProcessingPermissionsN)
};

#undef TELEMETRY_TEXT_PROPERTY
#undef TELEMETRY_FLAG_PROPERTY
#undef TELEMETRY_RECORD_PROPERTY
#undef TELEMETRY_CLASS_NAME

} // namespace TelemetryNativeSDK
