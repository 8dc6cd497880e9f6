#include "install_test_support.h"
#include "lumora/install/old_version_cleanup.h"

#include <algorithm>

namespace {

using namespace lumora::install;
using install_test::kKeyPathNotAllowed;
using install_test::logged;
using install_test::ServiceAnswer;
using lumora::registry::Value;

const std::string kParams = "HKEY_LOCAL_MACHINE\\SYSTEM\\Dev\\Device Parameters";

class RegistryStepsTest : public install_test::InstallTest {
protected:
    // Answers `status` with no reply for `code` on `keyPath`.
    void refuse(std::int32_t code, const std::string& keyPath, std::int32_t status) {
        services_->overrideRegistry([=](std::int32_t c, const std::string& path) -> std::optional<ServiceAnswer> {
            if (c == code && path == keyPath)
                return ServiceAnswer{status, {}};
            return std::nullopt;
        });
    }
};

TEST_F(RegistryStepsTest, OnlyAMissingValueCountsAsDeleted) {
    seed(kParams, "EnableDshowRedirection", Value::number32(1));
    EXPECT_TRUE(deleteRegistryValue(kParams, "EnableDshowRedirection"));
    EXPECT_FALSE(valueOf(kParams, "EnableDshowRedirection"));

    EXPECT_TRUE(deleteRegistryValue(kParams, "EnableDshowRedirection"));
    EXPECT_TRUE(logged("deleteRegistryValue value non-existent: " + kParams + " value:EnableDshowRedirection"));
    EXPECT_TRUE(deleteRegistryValue("HKEY_LOCAL_MACHINE\\No\\Such\\Key", "EnableDshowRedirection"));

    seed(kParams, "EnableDshowRedirection", Value::number32(1));
    refuse(64, kParams, kKeyPathNotAllowed);
    EXPECT_FALSE(deleteRegistryValue(kParams, "EnableDshowRedirection"));
    EXPECT_TRUE(logged("KeyPathNotAllowedError"));
    EXPECT_TRUE(valueOf(kParams, "EnableDshowRedirection"));
}

TEST_F(RegistryStepsTest, KeyTreeIsDeletedBottomUp) {
    const std::string top = "HKEY_CLASSES_ROOT\\CLSID\\{OLD}";
    seed(top + "\\InprocServer32", "", Value::string("old.dll"));
    seed(top + "\\Instance\\{X}", "FriendlyName", Value::string("old"));
    EXPECT_TRUE(deleteRegistrySubKey(top));
    EXPECT_FALSE(keyExists(top));

    std::vector<std::string> deletions;
    for (const auto& command : services_->registryCommands())
        if (command.starts_with("32 "))
            deletions.push_back(command.substr(3));
    EXPECT_EQ(deletions,
              (std::vector<std::string>{top + "\\InprocServer32", top + "\\Instance\\{X}", top + "\\Instance", top}));

    EXPECT_TRUE(deleteRegistrySubKey(top)); // already gone
}

TEST_F(RegistryStepsTest, FailedSubKeyKeepsItsParentAndFails) {
    const std::string top = "HKEY_CLASSES_ROOT\\CLSID\\{OLD}";
    seed(top + "\\A", "v", Value::string("a"));
    seed(top + "\\B", "v", Value::string("b"));
    refuse(32, top + "\\A", kKeyPathNotAllowed);
    EXPECT_FALSE(deleteRegistrySubKey(top));
    EXPECT_TRUE(keyExists(top + "\\A"));
    EXPECT_FALSE(keyExists(top + "\\B"));
    EXPECT_TRUE(logged("deleteRegistrySubKey exception occurred" + top + "\\A"));
    EXPECT_TRUE(logged("del sub key failed , failNum: 1path: " + top));
}

TEST_F(RegistryStepsTest, DeletionEndsWhenTheServiceKeepsReportingSubKeys) {
    const std::string top = "HKEY_CLASSES_ROOT\\CLSID\\{OLD}";
    seed(top + "\\Child", "v", Value::string("c"));
    // Deleting the child is reported done but leaves it there.
    services_->overrideRegistry([&](std::int32_t code, const std::string& path) -> std::optional<ServiceAnswer> {
        if (code == 32 && path == top + "\\Child")
            return ServiceAnswer{0, R"({"result":true})"};
        return std::nullopt;
    });
    EXPECT_FALSE(deleteRegistrySubKey(top));
    EXPECT_TRUE(keyExists(top));

    // A tree without end: every key exists and has one sub-key.
    services_->overrideRegistry([](std::int32_t code, const std::string&) -> std::optional<ServiceAnswer> {
        if (code == 0)
            return ServiceAnswer{0, R"({"result":true})"};
        if (code == 128)
            return ServiceAnswer{0, R"({"result":{"k":{}}})"};
        return ServiceAnswer{0, R"({"result":true})"};
    });
    EXPECT_FALSE(deleteRegistrySubKey(top));
    EXPECT_TRUE(logged("key tree too deep"));
}

TEST_F(RegistryStepsTest, ValueWrittenThroughRegExeKeepsHostileTextExactly) {
    const std::string data = "C:\\Program Files\\a b\\";
    EXPECT_TRUE(addRegistryValue(kParams, "CameraDeviceMFTCLSID", data, "REG_SZ", false));
    ASSERT_EQ(launcher_->launches().size(), 1u);
    EXPECT_EQ(launcher_->launches()[0].path, "%SYSTEMROOT%\\System32\\reg.exe");
    EXPECT_EQ(valueOf(kParams, "CameraDeviceMFTCLSID"), Value::string(data));
}

TEST_F(RegistryStepsTest, TextThatCannotBeQuotedIsNeverRun) {
    EXPECT_FALSE(addRegistryValue(kParams, "CameraDeviceMFTCLSID", "{A}\" /t REG_DWORD /d \"1", "REG_SZ", false));
    EXPECT_FALSE(addRegistryValue(kParams + "\" /f", "CameraDeviceMFTCLSID", "{A}", "REG_SZ", false));
    EXPECT_TRUE(launcher_->launches().empty());
    EXPECT_FALSE(valueOf(kParams, "CameraDeviceMFTCLSID"));
}

TEST_F(RegistryStepsTest, FailedRegExeRunIsLoggedWithItsResult) {
    launcher_->exitCode(5);
    EXPECT_FALSE(addRegistryValue(kParams, "CameraDeviceMFTCLSID", "{A}", "REG_SZ", false));
    EXPECT_TRUE(logged("failed with exit code 5, status 0, res msg "));
}

TEST_F(RegistryStepsTest, ValueExistsOnlyWhenTheServiceReturnsIt) {
    seed(kParams, "CameraDeviceMFTCLSID", Value::string("{A}"));
    EXPECT_TRUE(judgeRegistryValueIsExist(kParams, "CameraDeviceMFTCLSID"));
    EXPECT_FALSE(judgeRegistryValueIsExist(kParams, "CameraDeviceMFTCLSIDChain"));
    EXPECT_FALSE(judgeRegistryValueIsExist(kParams + "\\Missing", "CameraDeviceMFTCLSID"));
}

} // namespace
