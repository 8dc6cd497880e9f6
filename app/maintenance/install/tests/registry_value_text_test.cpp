#include "install_test_support.h"
#include "lumora/install/old_version_cleanup.h"

namespace {

using lumora::install::getRegistryValueText;
using lumora::install::RegistryRoot;
using lumora::registry::Value;

class RegistryValueTextTest : public install_test::InstallTest {};

TEST_F(RegistryValueTextTest, ReadsEachTypeAsItsText) {
    const std::string key = "HKEY_LOCAL_MACHINE\\SYSTEM\\Cam";
    seed(key, "sz", Value::string("{A}"));
    seed(key, "expand", Value::expandString("%SYSTEMROOT%\\x"));
    seed(key, "multi", Value::multiString({"{A}", "{B}"}));
    seed(key, "closed", Value::multiString({"{A}", "", "{C}"}));
    seed(key, "dword", Value::number32(4294967295u));
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"sz", "{A}"},
                 {"expand", "%SYSTEMROOT%\\x"},
                 {"multi", "{A}\\0{B}"},
                 {"closed", "{A}"},
                 {"dword", "4294967295"}};
    for (const auto& c : cases) {
        std::string text;
        EXPECT_TRUE(getRegistryValueText(RegistryRoot::LocalMachine, "SYSTEM\\Cam", c.name, text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(RegistryValueTextTest, MissingValueOrKeyFailsAndOtherTypesLeaveTheTextAlone) {
    seed("HKEY_LOCAL_MACHINE\\K", "bin", Value::binary({1, 2}));
    std::string text = "before";
    EXPECT_FALSE(getRegistryValueText(RegistryRoot::LocalMachine, "K", "missing", text));
    EXPECT_FALSE(getRegistryValueText(RegistryRoot::LocalMachine, "Nope", "bin", text));
    EXPECT_FALSE(getRegistryValueText(RegistryRoot::ClassesRoot, "K", "bin", text));
    EXPECT_TRUE(getRegistryValueText(RegistryRoot::LocalMachine, "K", "bin", text));
    EXPECT_EQ(text, "before");
}

TEST_F(RegistryValueTextTest, AMissingStoreIsNotCreated) {
    auto elsewhere = root_ / "no-store";
    setenv("LUMORA_REGISTRY_DIR", elsewhere.c_str(), 1);
    std::string text;
    EXPECT_FALSE(getRegistryValueText(RegistryRoot::LocalMachine, "K", "v", text));
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

} // namespace
