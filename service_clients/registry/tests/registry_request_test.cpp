#include "registry_test_support.h"

#include "service_envelope/testing/requests.h"

#include <functional>
#include <string>

namespace {

using namespace registry_test;
namespace hresult = lumora::winrt::hresult;

using RequestCase = service_test::RequestCase<Statics>;

class RegistryRequest : public RegistryTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(RegistryRequest, SendsTheCommandCodeAndExactTextOnTheStaticRoad) {
    GetParam().call(*registry);
    service_test::expectOnlyCall(*fake, lumora::rpc::CallKind::ExecuteCommandWithEndpointAsync,
                                 "WindowsRegistryService", GetParam().code, GetParam().request, true);
}

INSTANTIATE_TEST_SUITE_P(
    Statics, RegistryRequest,
    testing::Values(
        RequestCase{"QueryRegistryKey", [](Statics& s) { s.QueryRegistryKey(R"(HKEY_CLASSES_ROOT\CLSID)"); }, 2,
                    R"({"keyPath":"HKEY_CLASSES_ROOT\\CLSID"})"},
        RequestCase{"RegistryKeyExistsSendsZero", [](Statics& s) { s.RegistryKeyExists("HKEY_CURRENT_USER\\k"); }, 0,
                    R"({"keyPath":"HKEY_CURRENT_USER\\k"})"},
        RequestCase{"ReadRegistryValue", [](Statics& s) { s.ReadRegistryValue("k", "Camera \"A\"", false); }, 4,
                    R"({"keyPath":"k","regKeyValueName":"Camera \"A\"","expandString":false})"},
        RequestCase{"ReadRegistryValueExpanded", [](Statics& s) { s.ReadRegistryValue("k", "v", true); }, 4,
                    R"({"keyPath":"k","regKeyValueName":"v","expandString":true})"},
        RequestCase{"EnumerateRegistryValues", [](Statics& s) { s.EnumerateRegistryValues("k", true); }, 8,
                    R"({"keyPath":"k","expandString":true})"},
        RequestCase{"EnumerateRegistryKey", [](Statics& s) { s.EnumerateRegistryKey("k"); }, 128, R"({"keyPath":"k"})"},
        RequestCase{"DeleteRegistryKey", [](Statics& s) { s.DeleteRegistryKey("k"); }, 32, R"({"keyPath":"k"})"},
        RequestCase{"DeleteRegistryValue", [](Statics& s) { s.DeleteRegistryValue("k", "v"); }, 64,
                    R"({"keyPath":"k","regKeyValueName":"v"})"}),
    service_test::CaseName());

struct ArgumentCase {
    const char* name;
    std::function<lumora::winrt::AsyncOperation<bool>(Statics&)> call;
    const char* message;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class RegistryArguments : public RegistryTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(RegistryArguments, EmptyArgumentsFailTheOperationAndSendNothing) {
    auto operation = GetParam().call(*registry);
    EXPECT_EQ(operation.Status(), lumora::winrt::AsyncStatus::Error); // finished within the call
    auto failure = failureOf(operation);
    EXPECT_EQ(failure.code, hresult::fail);
    EXPECT_EQ(failure.message, GetParam().message);
    EXPECT_TRUE(fake->calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RegistryArguments,
    testing::Values(ArgumentCase{"KeyExists", [](Statics& s) { return s.RegistryKeyExists(""); }, "KeyPathNullError"},
                    ArgumentCase{"QueryKey", [](Statics& s) { return s.QueryRegistryKey(""); }, "KeyPathNullError"},
                    ArgumentCase{"DeleteKey", [](Statics& s) { return s.DeleteRegistryKey(""); }, "KeyPathNullError"},
                    ArgumentCase{"DeleteValueBothEmpty", [](Statics& s) { return s.DeleteRegistryValue("", ""); },
                                 "KeyPathNullError"},
                    ArgumentCase{"DeleteValueNameEmpty", [](Statics& s) { return s.DeleteRegistryValue("k", ""); },
                                 "RegValueNameNullError"}),
    service_test::CaseName());

TEST_F(RegistryTest, ResultObjectOperationsCheckTheirArgumentsToo) {
    EXPECT_EQ(failureOf(registry->ReadRegistryValue("", "", false)).message, "KeyPathNullError");
    EXPECT_EQ(failureOf(registry->ReadRegistryValue("k", "", false)).message, "RegValueNameNullError");
    EXPECT_EQ(failureOf(registry->EnumerateRegistryValues("", false)).message, "KeyPathNullError");
    EXPECT_EQ(failureOf(registry->EnumerateRegistryKey("")).message, "KeyPathNullError");
    EXPECT_TRUE(fake->calls().empty());
}

} // namespace
