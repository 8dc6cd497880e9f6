// The component before any session start, and after a start that got no client:
// in a process of its own, since a session start stays for the process.
#include "telemetry_test_support.h"

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/activation.h"

namespace {

using namespace telemetry_test;

TEST(TelemetryBeforeAnySession, SendsNothingAndReturnsFalseOrEmptyRecords) {
    InstalledFake system{kSystemEndpoint};
    InstalledFake analytics{kAnalyticsEndpoint};
    system->setDefaultAnswer(0, R"({"NecessaryNoticeVersion":"3","NecessaryNoticeShown":"yes","SerialNumber":"SN",
                                    "BiosUUID":"B","AppGUID":"A"})");
    auto helper = sdk::AnalyticsHelperNativeN::statics();

    EXPECT_FALSE(helper->RegisterDataClass(nullptr, std::make_shared<sdk::AnalyticsDataClassN>()));
    EXPECT_FALSE(helper->CollectEvent(R"({"events":[]})"));
    EXPECT_FALSE(helper->SendEvents());
    EXPECT_EQ(helper->GetConsent()->ProcessingPermissions()->Marketing(), "Unknown");
    EXPECT_FALSE(helper->SetConsent(std::make_shared<sdk::ProcessingPermissionsN>()));
    EXPECT_EQ(helper->GetPrivacyDocuments()->PrivacyUrl(), "");
    EXPECT_TRUE(helper->IsSupported());
    EXPECT_FALSE(helper->SetConsentForAll("Accepted"));
    EXPECT_EQ(helper->GetStrictlyNecessaryInfo()->SerialNumber(), "");
    EXPECT_FALSE(helper->SetStrictlyNecessaryInfo(std::make_shared<sdk::AnalyticsStrictlyNecessaryInfo>()));
    EXPECT_FALSE(helper->SetCommonProcessingPermissions(std::make_shared<sdk::CommonProcessingPermissionsN>()));
    EXPECT_FALSE(helper->SetCommonConsentForAll("Accepted"));
    EXPECT_FALSE(helper->SetPermissionsRequired(std::make_shared<sdk::PermissionsRequiredN>()));

    EXPECT_TRUE(system->calls().empty());
    EXPECT_TRUE(analytics->calls().empty());
    EXPECT_EQ(system->connectCount(), 0u);
}

// An RPC client class whose creation gives no client.
class NoClientFactory final : public lumora::winrt::ActivationFactory, public TQRpcClient_Native::IRpcClientFactory {
public:
    std::string runtimeClassName() const override { return TQRpcClient_Native::RpcClient::className; }
    std::shared_ptr<TQRpcClient_Native::IRpcClient> CreateWithEndpoint(const std::string&) override { return nullptr; }
};

TEST(TelemetryWithoutClient, StartFailsAndLaterCommandsSendNothing) {
    InstalledFake system{kSystemEndpoint};
    auto helper = sdk::AnalyticsHelperNativeN::statics();
    {
        auto hidden = lumora::winrt::registerActivationFactory(TQRpcClient_Native::RpcClient::className,
                                                               std::make_shared<NoClientFactory>());
        auto error = errorOf([&] { helper->StartAppSession(session(kAppName)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), lumora::winrt::hresult::invalidArgument);
        EXPECT_EQ(error->message(), "Unable to get Rpc Client");
    }
    // The app name is stored, but there is no client to send on.
    EXPECT_FALSE(helper->SendEvents());
    EXPECT_FALSE(helper->CollectEvent(R"({"events":[]})"));
    EXPECT_EQ(helper->GetConsent()->ProcessingPermissions()->Marketing(), "Unknown");
    EXPECT_EQ(helper->GetStrictlyNecessaryInfo()->SerialNumber(), "");
    EXPECT_TRUE(system->calls().empty());
}

TEST(TelemetryArguments, MissingRecordIsAnInvalidArgument) {
    auto helper = sdk::AnalyticsHelperNativeN::statics();
    auto error = errorOf([&] { helper->StartAppSession(nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), lumora::winrt::hresult::invalidArgument);
}

} // namespace
