#include "install_test_support.h"
#include "lumora/install/installation_helpers.h"
#include "lumora/rpc/testing/fake_endpoint.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace {

using namespace lumora::install;
using install_test::logged;
using lumora::rpc::testing::InstalledFake;
using nlohmann::json;

const std::string kLaunched = R"({"result":{"launchedPid":7,"processExitCode":0}})";
const std::string kExitedWith3 = R"({"result":{"launchedPid":7,"processExitCode":3}})";

class InstallationHelpersTest : public testing::Test {
protected:
    InstallationHelpersTest() { install_test::clearLog(); }

    std::vector<json> requests(const InstalledFake& fake) {
        std::vector<json> parsed;
        for (const auto& call : fake->calls())
            parsed.push_back(json::parse(call.request));
        return parsed;
    }

    InstalledFake system{"TQSysInfoRpcEndpoint"};
    InstalledFake launcher{"TQAppHelperRpcEndpoint"};
};

TEST_F(InstallationHelpersTest, UninstallerIsRegisteredOnBothCompanionEvents) {
    system->answer(0, "{}");
    system->answer(0, "{}");
    EXPECT_TRUE(registerUninstaller("C:\\Folder"));
    auto sent = requests(system);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], json::parse(R"({"catalogEvent":5,"catalogAction":1,
        "packageFamilyName":"QX7B2E40.myTQ_k4r9tmw2spz3c",
        "catalogActionParams":{"path":"C:\\Folder\\Quillet3Uninstaller.exe","arguments":"/s"}})"));
    EXPECT_EQ(sent[1], json::parse(R"({"catalogEvent":2,"catalogAction":1,
        "packageFamilyName":"QX7B2E40.myTQ_k4r9tmw2spz3c",
        "catalogActionParams":{"path":"C:\\Windows\\System32\\reg.exe",
        "arguments":"delete HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce /f /v quillet3uninst"}})"));
    EXPECT_TRUE(logged("Register uninstaller succeed"));
}

TEST_F(InstallationHelpersTest, RefusedUninstallEventLeavesTheInstallEventUnattempted) {
    system->answer(0x20000002, "");
    EXPECT_FALSE(registerUninstaller("C:\\Folder"));
    EXPECT_EQ(system->calls().size(), 1u);
    EXPECT_TRUE(logged("Register uninstaller exception: -2147467259"));

    system->answer(0, "{}");
    system->answer(0x20000002, "");
    EXPECT_FALSE(registerUninstaller("C:\\Folder"));
    EXPECT_EQ(system->calls().size(), 3u);
}

TEST_F(InstallationHelpersTest, BothFiltersAreRegisteredEvenWhenTheFirstFails) {
    launcher->answer(0, kExitedWith3);
    launcher->answer(0, kLaunched);
    EXPECT_TRUE(registerDlls("C:\\Folder"));
    auto calls = launcher->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(json::parse(calls[0].request).at("arguments"), "\"C:\\Folder\\Vcamfilter-x64.dll\"  /s");
    EXPECT_EQ(json::parse(calls[1].request).at("arguments"), "\"C:\\Folder\\x86\\Vcamfilter-x86.dll\"  /s");
    EXPECT_TRUE(logged("Register dll C:\\Folder\\Vcamfilter-x64.dll failed with exit code 3, status 0, res msg " +
                       kExitedWith3));
    EXPECT_TRUE(logged("Register dll C:\\Folder\\x86\\Vcamfilter-x86.dll succeed."));
}

TEST_F(InstallationHelpersTest, InstallationRegistersTheFiltersAfterAFailedUninstallerRegistration) {
    system->answer(0x20000002, "");
    launcher->answer(0, kLaunched);
    launcher->answer(0, kLaunched);
    EXPECT_FALSE(registerInstallation());
    EXPECT_EQ(launcher->calls().size(), 2u);
    EXPECT_TRUE(logged("Register dll C:\\Program Files\\TQ\\TQ Lumora Video\\Vcamfilter-x64.dll succeed."));

    system->answer(0, "{}");
    system->answer(0, "{}");
    launcher->answer(0, kLaunched);
    launcher->answer(0, kLaunched);
    EXPECT_TRUE(registerInstallation());
}

TEST_F(InstallationHelpersTest, FrameServerStopIsReportedAsTheServiceAnswers) {
    system->answer(0, R"({"result":true})");
    EXPECT_TRUE(stopFrameServerService());
    EXPECT_EQ(json::parse(system->lastCall().request), json::parse(R"({"serviceName":"FrameServer"})"));
    system->answer(0, R"({"result":false})");
    EXPECT_FALSE(stopFrameServerService());
    EXPECT_TRUE(logged("Stop FrameServer failed."));
    system->answer(0, R"({"result":"stopped"})");
    EXPECT_FALSE(stopFrameServerService());
    EXPECT_TRUE(logged("stopFrameServerService exception occurred"));
}

TEST(ExecutableDirTest, IsTheProgramsFolderWithItsSeparator) {
    char path[4096];
    auto length = readlink("/proc/self/exe", path, sizeof path - 1);
    ASSERT_GT(length, 0);
    std::string program(path, static_cast<std::size_t>(length));
    EXPECT_EQ(executableDir(), program.substr(0, program.rfind('/') + 1));
}

TEST(InstallationWithoutServiceTest, EveryOperationTakesItsErrorPath) {
    EXPECT_FALSE(registerUninstaller("C:\\Folder"));
    EXPECT_FALSE(stopFrameServerService());
    // The launches fail as results, not as errors, so both are attempted.
    EXPECT_TRUE(registerDlls("C:\\Folder"));
    EXPECT_FALSE(registerInstallation());
}

} // namespace
