#include "registry_test_support.h"

#include "lumora/rpc/rpc_client.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace registry_test;
using lumora::winrt::AsyncStatus;
namespace hresult = lumora::winrt::hresult;

struct CodeCase {
    std::int32_t status;
    const char* message;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.message;
}

class ServiceErrorNames : public RegistryTest, public testing::WithParamInterface<CodeCase> {};

// The Boolean commands other than the existence check report a failing code as an error.
TEST_P(ServiceErrorNames, FailingCodeEndsTheOperationWithItsName) {
    using Call = std::function<lumora::winrt::AsyncOperation<bool>(Statics&)>;
    for (const Call& call : std::vector<Call>{[](Statics& s) { return s.QueryRegistryKey("k"); },
                                              [](Statics& s) { return s.DeleteRegistryKey("k"); },
                                              [](Statics& s) { return s.DeleteRegistryValue("k", "v"); }}) {
        fake->answer(GetParam().status, R"({"result":true})");
        auto failure = failureOf(call(*registry));
        EXPECT_EQ(failure.code, hresult::fail);
        EXPECT_EQ(failure.message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ServiceErrorNames,
    testing::Values(CodeCase{0x20000001, "FunctionNotFoundError"}, CodeCase{0x20000002, "InternalError"},
                    CodeCase{0x20000003, "KeyPathNullError"}, CodeCase{0x20000004, "KeyPathNotFoundError"},
                    CodeCase{0x20000005, "InvalidRootKeyError"}, CodeCase{0x20000006, "RegValueNameNullError"},
                    CodeCase{0x20000007, "InvalidRequestedValueDataType"},
                    CodeCase{0x20000008, "WriteDataValueNullError"}, CodeCase{0x20000009, "KeyPathNotAllowedError"},
                    CodeCase{0x2000000A, "CantParseJSON"}, CodeCase{0x2000000B, "536870923"},
                    CodeCase{static_cast<std::int32_t>(0x80004005), "-2147467259"}, CodeCase{1, "1"}));

TEST_F(RegistryTest, BooleanCommandsReadTheirResult) {
    fake->answer(0, R"({"result":true})");
    EXPECT_TRUE(registry->DeleteRegistryKey("k").get());
    fake->answer(0, R"({"result":false})");
    EXPECT_FALSE(registry->DeleteRegistryValue("k", "v").get());
    fake->answer(0, "not json");
    EXPECT_EQ(failureOf(registry->QueryRegistryKey("k")).message, "CantParseJSON");
    fake->answer(0, R"({"result":"true"})");
    EXPECT_EQ(failureOf(registry->DeleteRegistryKey("k")).code, hresult::illegalMethodCall);
    fake->answer(0, "{}");
    EXPECT_EQ(failureOf(registry->DeleteRegistryKey("k")).code, hresult::jsonValueNotFound);
}

TEST_F(RegistryTest, KeyExistsIsFalseForAnyFailingCodeButStillParsesASuccess) {
    for (std::int32_t status : {0x20000004, 0x2000000B, -1, 1}) {
        fake->answer(status, "not json");
        auto operation = registry->RegistryKeyExists("k");
        EXPECT_EQ(failureOf(operation).code, 0) << status;
        EXPECT_FALSE(operation.get());
    }
    fake->answer(0, R"({"result":true})");
    EXPECT_TRUE(registry->RegistryKeyExists("k").get());
    fake->answer(0, "not json");
    EXPECT_EQ(failureOf(registry->RegistryKeyExists("k")).message, "CantParseJSON");
}

TEST_F(RegistryTest, ValueIsTheMemberNamedLikeTheRequestedName) {
    fake->answer(0, R"({"result":{"Other":{"dataType":4,"valueData":1},)"
                    R"("CameraDeviceMFTCLSID":{"dataType":1,"valueData":"{77740488-60DE}"}}})");
    auto value = registry->ReadRegistryValue("k", "CameraDeviceMFTCLSID", false).get();
    EXPECT_EQ(value->DataType(), 1);
    EXPECT_EQ(value->StringValue(), "{77740488-60DE}");
    EXPECT_EQ(value->ValueObject()->Stringify(), R"({"dataType":1,"valueData":"{77740488-60DE}"})");

    fake->answer(0, R"({"result":{"cameradevicemftclsid":{"dataType":1,"valueData":"x"}}})");
    EXPECT_EQ(failureOf(registry->ReadRegistryValue("k", "CameraDeviceMFTCLSID", false)).code,
              hresult::jsonValueNotFound);
    fake->answer(0, R"({"result":{"v":{"dataType":"1"}}})");
    EXPECT_EQ(failureOf(registry->ReadRegistryValue("k", "v", false)).code, hresult::illegalMethodCall);
    fake->answer(0x20000004, R"({"result":{}})");
    EXPECT_EQ(failureOf(registry->ReadRegistryValue("k", "v", false)).message, "KeyPathNotFoundError");
}

TEST_F(RegistryTest, ValueEntriesCarryTheServiceDataTypes) {
    fake->answer(0, R"({"result":{"b":{"dataType":4,"valueData":7.9},"a":{"dataType":7,"valueData":"x\\0y"}}})");
    auto entries = registry->EnumerateRegistryValues("k", false).get()->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.begin()->first, "a"); // ordered by name, not by the reply
    EXPECT_EQ(entries.at("a")->DataType(), 7);
    EXPECT_EQ(entries.at("a")->StringValue(), R"(x\0y)");
    EXPECT_EQ(entries.at("b")->DataType(), 4);
    EXPECT_EQ(entries.at("b")->Int32Value(), 7);
}

TEST_F(RegistryTest, MalformedValueEntriesAreCantParseJSONWithoutAPartialResult) {
    for (const char* reply : {R"({"result":{"a":{"dataType":1},"b":"text"}})", R"({"result":{"a":{"valueData":1}}})",
                              R"({"result":[]})", R"({"other":{}})", R"({"result":{"a":{"dataType":"1"}}})"}) {
        fake->answer(0, reply);
        auto failure = failureOf(registry->EnumerateRegistryValues("k", true));
        EXPECT_EQ(failure.code, hresult::fail) << reply;
        EXPECT_EQ(failure.message, "CantParseJSON") << reply;
    }
}

TEST_F(RegistryTest, KeyEntriesHaveDataTypeZeroAndKeepJsonErrors) {
    fake->answer(0, R"({"result":{"##?#USB#VID_046D&PID_085E&MI_00#7&1#{e5323777}":{"dataType":3},"Control":{}}})");
    auto entries = registry->EnumerateRegistryKey("k").get()->Entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& [name, entry] : entries)
        EXPECT_EQ(entry->DataType(), 0) << name;
    EXPECT_EQ(entries.begin()->first, "##?#USB#VID_046D&PID_085E&MI_00#7&1#{e5323777}");

    fake->answer(0, R"({"result":{"sub":"text"}})");
    EXPECT_EQ(failureOf(registry->EnumerateRegistryKey("k")).code, hresult::illegalMethodCall);
    fake->answer(0, R"({"result":{}})");
    EXPECT_TRUE(registry->EnumerateRegistryKey("k").get()->Entries().empty());
    fake->answer(0x20000004, R"({"result":{}})");
    EXPECT_EQ(failureOf(registry->EnumerateRegistryKey("k")).message, "KeyPathNotFoundError");
}

TEST_F(RegistryTest, ReturnsBeforeTheServiceAnswersAndHonoursCancel) {
    fake->holdNext(0, R"({"result":true})");
    std::string path = "HKEY_CLASSES_ROOT\\CLSID\\{9F46D504}";
    auto operation = registry->DeleteRegistryKey(path);
    path = "changed"; // the request was taken when the call began
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    EXPECT_EQ(fake->lastCall().request, R"({"keyPath":"HKEY_CLASSES_ROOT\\CLSID\\{9F46D504}"})");
    fake->releaseHeld();
    EXPECT_TRUE(operation.get());

    fake->holdNext(0, R"({"result":{}})");
    auto cancelled = registry->EnumerateRegistryKey("k");
    cancelled.Cancel();
    fake->releaseHeld();
    EXPECT_EQ(failureOf(cancelled).code, hresult::canceled);
}

TEST_F(RegistryTest, FailedCallEndsTheOperationWithItsError) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "pipe"));
    EXPECT_EQ(failureOf(registry->RegistryKeyExists("k")).code, hresult::rpcCallFailed);
}

// No service on this system: every operation is finished at once, on its failure road.
TEST(RegistryWithoutService, EveryOperationFinishesAtOnceOnItsFailureRoad) {
    auto registry = sdk::WindowsRegistryHelperNative::statics();
    auto exists = registry->RegistryKeyExists("HKEY_CLASSES_ROOT\\CLSID\\{77740488-60DE-48D9-853B-4C7EF4C8E643}");
    ASSERT_EQ(exists.Status(), AsyncStatus::Completed);
    EXPECT_FALSE(exists.get());

    const std::string cannotConnect = std::to_string(TQRpcClient_Native::statusCannotConnect);
    std::vector<service_test::Failure> failures{
        failureOf(registry->QueryRegistryKey("k")),
        failureOf(registry->ReadRegistryValue("k", "v", false)),
        failureOf(registry->EnumerateRegistryValues("k", false)),
        failureOf(registry->EnumerateRegistryKey("k")),
        failureOf(registry->DeleteRegistryKey("k")),
        failureOf(registry->DeleteRegistryValue("k", "v")),
    };
    for (const auto& failure : failures) {
        EXPECT_EQ(failure.code, hresult::fail);
        EXPECT_EQ(failure.message, cannotConnect);
    }
}

} // namespace
