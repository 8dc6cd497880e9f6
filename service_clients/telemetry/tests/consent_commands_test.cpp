#include "telemetry_test_support.h"

namespace {

using namespace telemetry_test;

constexpr const char* kFullConsent = R"({
  "processing_permissions": {"marketing": "Accepted", "support": "Rejected", "product_enhancement": "Accepted",
                             "analytics": "Rejected"},
  "managed": true, "consent_id": "c-1", "consent_source": "Portal", "country_code": "DE",
  "device_serial_number": "SN1",
  "privacy_documents": {"privacyurl": "p", "privacyver": "pv", "telemetryurl": "t", "telemetryver": "tv",
                        "warrantyurl": "w", "warrantyver": "wv", "storageurl": "s"},
  "process_data": true, "tenant": "T", "timestamp": "2024", "processing_is_possible": false,
  "processing_permission_is_unknown": false,
  "storage_requirement": {"transfer_out_of_country_allowed": false, "transfer_out_of_country_consent_required": true,
                          "in_country_storage_required": true, "in_country_storage_available": false},
  "permission_required": {"marketing": false, "support": true, "product_enhancement": false},
  "consent_framework": 2.9,
  "common_processing_permissions": {"advertisement": "Accepted"},
  "ignored": 1
})";

TEST_F(TelemetryTest, JsonConsentReplyFillsTheRecordAndItsSubRecords) {
    start(Mode::Mixed);
    system->answer(0, kFullConsent);
    auto consent = helper->GetConsent();
    EXPECT_EQ(systemCalls().at(0).code, 16);
    EXPECT_EQ(systemCalls().at(0).request, "{}");

    auto permissions = consent->ProcessingPermissions();
    EXPECT_EQ(permissions->Marketing(), "Accepted");
    EXPECT_EQ(permissions->Support(), "Rejected");
    EXPECT_EQ(permissions->ProductEnhancement(), "Accepted");
    EXPECT_EQ(permissions->Analytics(), "Rejected");
    EXPECT_EQ(permissions->TransferOutOfCountry(), "Unknown");
    EXPECT_TRUE(consent->Managed());
    EXPECT_EQ(consent->ConsentId(), "c-1");
    EXPECT_EQ(consent->ConsentSource(), "Portal");
    EXPECT_EQ(consent->CountryCode(), "DE");
    EXPECT_EQ(consent->DeviceSerialNumber(), "SN1");
    EXPECT_EQ(consent->PrivacyDocuments()->WarrantyVer(), "wv");
    EXPECT_EQ(consent->PrivacyDocuments()->StorageUrl(), "s");
    EXPECT_EQ(consent->PrivacyDocuments()->StorageVer(), "");
    EXPECT_TRUE(consent->ProcessData());
    EXPECT_EQ(consent->Tenant(), "T");
    EXPECT_EQ(consent->Timestamp(), "2024");
    EXPECT_FALSE(consent->ProcessingIsPossible());
    EXPECT_FALSE(consent->ProcessingPermissionIsUnknown());
    EXPECT_FALSE(consent->StorageRequirement()->TransferOutOfCountryAllowed());
    EXPECT_TRUE(consent->StorageRequirement()->TransferOutOfCountryConsentRequired());
    EXPECT_TRUE(consent->StorageRequirement()->InCountryStorageRequired());
    EXPECT_FALSE(consent->PermissionRequired()->Marketing());
    EXPECT_TRUE(consent->PermissionRequired()->Analytics());
    EXPECT_EQ(consent->ConsentFramework(), 2);
    EXPECT_EQ(consent->CommonProcessingPermissions()->Advertisement(), "Accepted");
    EXPECT_EQ(consent->CommonProcessingPermissions()->Analytics(), "Unknown");
}

TEST_F(TelemetryTest, JsonConsentReplyIsReadWhateverTheStatus) {
    start(Mode::JsonOnly);
    system->answer(5, R"({"processing_permissions":{"marketing":"Accepted","support":"x","product_enhancement":"y"},
                         "managed":false,"consent_framework":-2.9})");
    auto consent = helper->GetConsent();
    EXPECT_EQ(consent->ProcessingPermissions()->Marketing(), "Accepted");
    EXPECT_EQ(consent->ConsentFramework(), -2);

    system->answer(5, "");
    consent = helper->GetConsent();
    EXPECT_EQ(consent->ProcessingPermissions()->Marketing(), "Unknown");
    EXPECT_TRUE(consent->ProcessingIsPossible());
}

TEST_F(TelemetryTest, ConsentReplyLackingARequiredMemberFails) {
    start(Mode::JsonOnly);
    for (const char* reply : {
             R"({"managed":true})",
             R"({"processing_permissions":{"marketing":"A","support":"B","product_enhancement":"C"}})",
             R"({"processing_permissions":{"marketing":"A","support":"B"},"managed":true})",
             R"({"processing_permissions":{"marketing":"A","support":"B","product_enhancement":"C"},"managed":"yes"})",
             R"({"processing_permissions":{"marketing":"A","support":"B","product_enhancement":"C"},"managed":true,
                 "storage_requirement":{"transfer_out_of_country_allowed":true}})",
         }) {
        system->answer(0, reply);
        EXPECT_NE(errorTextOf([&] { helper->GetConsent(); }), "") << reply;
    }
}

TEST_F(TelemetryTest, TokenConsentIsReadAfterItsToken) {
    start(Mode::TokenOnly);
    analytics->answer(0, R"(any text::CONSENT_RECORD::{"processing_permissions":{"marketing":"Accepted",
                            "support":"Accepted","product_enhancement":"Rejected"},"managed":true})");
    auto consent = helper->GetConsent();
    EXPECT_EQ(analyticsCalls().at(0).request, "MyApp::GET_CONSENT::");
    EXPECT_EQ(consent->ProcessingPermissions()->ProductEnhancement(), "Rejected");
    EXPECT_TRUE(consent->Managed());

    for (auto [status, reply] : {std::pair{0, R"({"processing_permissions":{},"managed":true})"},
                                 {3, R"(::CONSENT_RECORD::{"managed":true})"}}) {
        analytics->answer(status, reply);
        EXPECT_FALSE(helper->GetConsent()->Managed()) << reply;
    }
}

TEST_F(TelemetryTest, SetConsentSendsFivePermissionsInEitherProtocol) {
    auto permissions = std::make_shared<sdk::ProcessingPermissionsN>();
    permissions->Marketing("Accepted");
    permissions->Advertisement("Accepted");

    start(Mode::TokenOnly);
    analytics->answer(0, "ok ::SUCCESS::");
    EXPECT_TRUE(helper->SetConsent(permissions));
    EXPECT_EQ(analytics->lastCall().request,
              R"(MyApp::SET_CONSENT::{"marketing":"Accepted","support":"Unknown","product_enhancement":"Unknown",)"
              R"("transfer_out_of_country":"Unknown","strictly_necessary":"Unknown"})");
    analytics->answer(0, "::SUCCESS");
    EXPECT_FALSE(helper->SetConsent(permissions));

    start(Mode::Mixed);
    system->answer(0, "");
    EXPECT_TRUE(helper->SetConsent(permissions));
    EXPECT_EQ(system->lastCall().code, 32);
    EXPECT_EQ(
        system->lastCall().request,
        R"({"processing_permissions":{"marketing":"Accepted","support":"Unknown","product_enhancement":"Unknown",)"
        R"("transfer_out_of_country":"Unknown","strictly_necessary":"Unknown"},"consent_source":"MyApp"})");
}

struct ForAllCase {
    const char* name;
    bool transferNeedsConsent;
    const char* request;
};

class ConsentForAll : public TelemetryTest, public testing::WithParamInterface<ForAllCase> {};

TEST_P(ConsentForAll, ReadsTheConsentThenSetsEveryPurpose) {
    start(Mode::JsonOnly);
    std::string storage = GetParam().transferNeedsConsent ? "true" : "false";
    system->answer(0, R"({"processing_permissions":{"marketing":"a","support":"b","product_enhancement":"c"},)"
                      R"("managed":false,"storage_requirement":{"transfer_out_of_country_allowed":true,)"
                      R"("transfer_out_of_country_consent_required":)" +
                          storage + R"(,"in_country_storage_required":false,"in_country_storage_available":false}})");
    system->answer(0, "");
    EXPECT_TRUE(helper->SetConsentForAll("Accepted"));
    ASSERT_EQ(systemCalls().size(), 2u);
    EXPECT_EQ(systemCalls()[0].code, 16);
    EXPECT_EQ(systemCalls()[1].request, GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, ConsentForAll,
    testing::Values(ForAllCase{"consent_required", true,
                               R"({"processing_permissions":{"marketing":"Accepted","support":"Accepted",)"
                               R"("product_enhancement":"Accepted","transfer_out_of_country":"Accepted",)"
                               R"("strictly_necessary":"Unknown"},"consent_source":"MyApp"})"},
                    ForAllCase{"no_consent_required", false,
                               R"({"processing_permissions":{"marketing":"Accepted","support":"Accepted",)"
                               R"("product_enhancement":"Accepted","transfer_out_of_country":"Unknown",)"
                               R"("strictly_necessary":"Unknown"},"consent_source":"MyApp"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TelemetryTest, ConsentStatesAreMatchedExactly) {
    start(Mode::JsonOnly);
    for (const char* state : {"accepted", "", "Accepted ", "ACCEPTED", "Maybe"}) {
        EXPECT_FALSE(helper->SetConsentForAll(state)) << state;
        EXPECT_FALSE(helper->SetCommonConsentForAll(state)) << state;
    }
    EXPECT_TRUE(systemCalls().empty());
}

TEST_F(TelemetryTest, CommonConsentForAllSetsAdvertisementAndAnalytics) {
    start(Mode::TokenOnly);
    analytics->answer(0, R"(::CONSENT_RECORD::{"processing_permissions":{"marketing":"a","support":"b",)"
                         R"("product_enhancement":"c"},"managed":false,"storage_requirement":{)"
                         R"("transfer_out_of_country_allowed":true,"transfer_out_of_country_consent_required":true,)"
                         R"("in_country_storage_required":false,"in_country_storage_available":false}})");
    system->answer(0, "");
    EXPECT_TRUE(helper->SetCommonConsentForAll("Rejected"));
    EXPECT_EQ(system->lastCall().code, 2048);
    EXPECT_EQ(
        system->lastCall().request,
        R"({"common_processing_permissions":{"transfer_out_of_country":"Rejected","strictly_necessary":"Unknown",)"
        R"("advertisement":"Rejected","analytics":"Rejected"},"consent_source":"MyApp"})");
}

TEST_F(TelemetryTest, SettingsGoOutAsJsonWithTheirTypes) {
    start(Mode::TokenOnly);
    auto required = std::make_shared<sdk::PermissionsRequiredN>();
    required->Support(false);
    system->answer(0, "");
    EXPECT_TRUE(helper->SetPermissionsRequired(required));
    EXPECT_EQ(system->lastCall().code, 128);
    EXPECT_EQ(system->lastCall().request,
              R"({"permission_required":{"marketing":true,"support":false,"product_enhancement":true,)"
              R"("advertisement":true,"analytics":true},"consent_source":"MyApp"})");

    auto information = std::make_shared<sdk::AnalyticsStrictlyNecessaryInfo>();
    information->NecessaryNoticeShown("true");
    information->AppGUID("g");
    system->answer(1, "");
    EXPECT_FALSE(helper->SetStrictlyNecessaryInfo(information));
    EXPECT_EQ(system->lastCall().code, 1024);
    EXPECT_EQ(system->lastCall().request, R"({"NecessaryNoticeVersion":"","NecessaryNoticeShown":"true",)"
                                          R"("SerialNumber":"","BiosUUID":"","AppGUID":"g"})");
    EXPECT_TRUE(analyticsCalls().empty());
}

TEST_F(TelemetryTest, PrivacyDocumentsReadOnlyTheLinks) {
    start(Mode::JsonOnly);
    system->answer(0, R"({"processing_documents":{"privacyurl":"p","warrantyurl":"w","telemetryurl":"t",)"
                      R"("privacyver":"1"}})");
    auto documents = helper->GetPrivacyDocuments();
    EXPECT_EQ(systemCalls().at(0).code, 64);
    EXPECT_EQ(documents->PrivacyUrl(), "p");
    EXPECT_EQ(documents->WarrantyUrl(), "w");
    EXPECT_EQ(documents->TelemetryUrl(), "t");
    EXPECT_EQ(documents->StorageUrl(), "");
    EXPECT_EQ(documents->PrivacyVer(), "");
    system->answer(0, R"({"privacyurl":"p"})");
    EXPECT_NE(errorTextOf([&] { helper->GetPrivacyDocuments(); }), "");

    start(Mode::TokenOnly);
    analytics->answer(0, R"(x::PRIVACY_DOCUMENTS::{"privacyurl":"p","warrantyurl":"w","telemetryurl":"t",)"
                         R"("storageurl":"s"})");
    documents = helper->GetPrivacyDocuments();
    EXPECT_EQ(analytics->lastCall().request, "MyApp::GET_PRIVACY_DOCUMENTS::");
    EXPECT_EQ(documents->StorageUrl(), "s");
    analytics->answer(0, R"({"privacyurl":"p","warrantyurl":"w","telemetryurl":"t"})");
    EXPECT_EQ(helper->GetPrivacyDocuments()->PrivacyUrl(), "");
}

TEST_F(TelemetryTest, StrictlyNecessaryInfoComesFromTheTopLevel) {
    start(Mode::TokenOnly);
    system->answer(0, R"({"NecessaryNoticeVersion":"3","NecessaryNoticeShown":"yes","SerialNumber":"SN",)"
                      R"("BiosUUID":"B","AppGUID":"A"})");
    auto information = helper->GetStrictlyNecessaryInfo();
    EXPECT_EQ(system->lastCall().code, 256);
    EXPECT_EQ(information->NecessaryNoticeVersion(), "3");
    EXPECT_EQ(information->BiosUUID(), "B");
    EXPECT_EQ(information->AppGUID(), "A");
    system->answer(2, R"({"NecessaryNoticeVersion":"3"})");
    EXPECT_EQ(helper->GetStrictlyNecessaryInfo()->NecessaryNoticeVersion(), "");
}

} // namespace
