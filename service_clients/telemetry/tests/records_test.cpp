#include "telemetry_test_support.h"

#include "lumora/winrt/activation.h"

#include <dlfcn.h>

namespace {

using namespace telemetry_test;
using namespace lumora;

template <typename Entry> Entry componentEntry(const char* name) {
    void* library = dlopen(TELEMETRY_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    auto entry = reinterpret_cast<Entry>(dlsym(library, name));
    dlclose(library);
    return entry;
}

TEST(AnalyticsRecords, NewConsentRecordHoldsItsInitialValues) {
    auto consent = winrt::activateInstance<sdk::AnalyticsConsentN>("TelemetryNativeSDK.AnalyticsConsentN");
    EXPECT_TRUE(consent->ProcessingPermissionIsUnknown());
    EXPECT_TRUE(consent->ProcessingIsPossible());
    EXPECT_FALSE(consent->Managed());
    EXPECT_FALSE(consent->ProcessData());
    EXPECT_EQ(consent->ConsentFramework(), 0);
    EXPECT_EQ(consent->ConsentId(), "");

    auto permissions = consent->ProcessingPermissions();
    for (const auto& value : {permissions->Marketing(), permissions->Support(), permissions->ProductEnhancement(),
                              permissions->TransferOutOfCountry(), permissions->StrictlyNecessary(),
                              permissions->Advertisement(), permissions->Analytics()})
        EXPECT_EQ(value, "Unknown");
    auto storage = consent->StorageRequirement();
    EXPECT_TRUE(storage->TransferOutOfCountryAllowed());
    EXPECT_FALSE(storage->TransferOutOfCountryConsentRequired());
    EXPECT_FALSE(storage->InCountryStorageRequired());
    EXPECT_FALSE(storage->InCountryStorageAvailable());
    auto required = consent->PermissionRequired();
    for (bool flag : {required->Marketing(), required->Support(), required->ProductEnhancement(),
                      required->Advertisement(), required->Analytics()})
        EXPECT_TRUE(flag);
    auto common = consent->CommonProcessingPermissions();
    for (const auto& value :
         {common->TransferOutOfCountry(), common->StrictlyNecessary(), common->Advertisement(), common->Analytics()})
        EXPECT_EQ(value, "Unknown");
    EXPECT_EQ(consent->PrivacyDocuments()->PrivacyUrl(), "");
}

TEST(AnalyticsRecords, SubRecordIsSharedNotCopied) {
    sdk::AnalyticsConsentN consent;
    consent.ProcessingPermissions()->Marketing("Accepted");
    EXPECT_EQ(consent.ProcessingPermissions()->Marketing(), "Accepted");
    EXPECT_EQ(consent.ProcessingPermissions(), consent.ProcessingPermissions());

    auto replacement = std::make_shared<sdk::StorageRequirementsN>();
    consent.StorageRequirement(replacement);
    EXPECT_EQ(consent.StorageRequirement(), replacement);
}

class ClassNames : public testing::TestWithParam<const char*> {};

TEST_P(ClassNames, ActivatesByFullName) {
    auto factory = winrt::getActivationFactory(GetParam());
    EXPECT_EQ(factory->runtimeClassName(), GetParam());
    EXPECT_EQ(factory->ActivateInstance()->runtimeClassName(), GetParam());

    std::shared_ptr<winrt::ActivationFactory> found;
    auto entry = componentEntry<winrt::GetActivationFactoryEntry>(winrt::activationFactoryEntryName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(GetParam(), &found), winrt::hresult::ok);
    EXPECT_EQ(found, factory);
}

INSTANTIATE_TEST_SUITE_P(
    All, ClassNames,
    testing::Values("TelemetryNativeSDK.AnalyticsConsentN", "TelemetryNativeSDK.AnalyticsDataClassN",
                    "TelemetryNativeSDK.AnalyticsDocumentsN", "TelemetryNativeSDK.AnalyticsHelperNativeN",
                    "TelemetryNativeSDK.AnalyticsServiceNativeErrorsExN", "TelemetryNativeSDK.AnalyticsSessionN",
                    "TelemetryNativeSDK.AnalyticsStrictlyNecessaryInfo",
                    "TelemetryNativeSDK.CommonProcessingPermissionsN", "TelemetryNativeSDK.PermissionsRequiredN",
                    "TelemetryNativeSDK.ProcessingPermissionsN", "TelemetryNativeSDK.StorageRequirementsN"));

TEST(AnalyticsActivation, EntryRefusesOtherNamesAndOtherCase) {
    auto entry = componentEntry<winrt::GetActivationFactoryEntry>(winrt::activationFactoryEntryName);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<winrt::ActivationFactory> factory;
    for (const char* name : {"TelemetryNativeSDK.storageRequirementsN", "telemetrynativesdk.StorageRequirementsN",
                             "TelemetryNativeSDK.Unknown", "TQRpcClient_Native.RpcClient"})
        EXPECT_EQ(entry(name, &factory), winrt::hresult::classNotAvailable) << name;
    EXPECT_EQ(factory, nullptr);
}

TEST(AnalyticsErrorNames, StaticsNameTheCodesInOrder) {
    auto names = sdk::AnalyticsServiceNativeErrorsExN::statics();
    EXPECT_EQ(names->FunctionNotFoundError(), "FunctionNotFoundError");
    EXPECT_EQ(names->InvalidCFGFlie(), "InvalidCFGFlie");
    EXPECT_EQ(names->NoUserConsent(), "NoUserConsent");
    EXPECT_EQ(names->InvalidFieldValues(), "InvalidFieldValues");
}

TEST(AnalyticsActivation, CanUnloadOnlyWhenNoObjectItMadeIsAlive) {
    auto canUnload = componentEntry<winrt::CanUnloadNowEntry>(winrt::canUnloadNowEntryName);
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
    auto consent = winrt::getActivationFactory("TelemetryNativeSDK.AnalyticsConsentN")->ActivateInstance();
    EXPECT_EQ(canUnload(), winrt::hresult::falseResult);
    consent.reset();
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
}

} // namespace
