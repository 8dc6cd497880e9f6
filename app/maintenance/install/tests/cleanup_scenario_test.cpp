// Whole clean-up runs over a seeded registry and sandbox drive.
#include "install_test_support.h"
#include "lumora/install/dezuzaz_rpc_handler.h"
#include "lumora/install/old_version_cleanup.h"

namespace {

using namespace lumora::install;
using install_test::logged;
using lumora::registry::Value;

const std::string kOldKey1 = "HKEY_CLASSES_ROOT\\CLSID\\{77740488-60DE-48D9-853B-4C7EF4C8E643}";
const std::string kOldKey2 = "HKEY_CLASSES_ROOT\\CLSID\\{9F46D504-F8DF-42AB-B534-142B001BD6EE}";
const std::string kOldId1 = "{77740488-60DE-48D9-853B-4C7EF4C8E643}";
const std::string kClasses = "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Control\\DeviceClasses\\";
const std::string kCameras = kClasses + "{e5323777-f976-4f5b-9b55-b94699c46e44}";
const std::string kCapture = kClasses + "{65e8773d-8f56-11d0-a3b9-00a0c9223196}";
const std::string kVideo = kClasses + "{6994ad05-93ef-11d0-a3cc-00a0c9223196}";
const std::string kQl2Folder = "C:\\Program Files\\TQ\\TQ Lumora Video\\dmft";
const std::string kQl1Folder = "C:\\Program Files\\TQ\\TQ Quillet Camera";
const std::string kWebcam = "##?#USB#VID_046D&PID_085C&MI_00#7&1a2b3c&0&0000#{e5323777-f976-4f5b-9b55-b94699c46e44}";
const std::string kWebcamEnum = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\USB\\VID_046D&PID_085C&MI_00\\"
                                "7&1a2b3c&0&0000\\Device Parameters";

std::string params(const std::string& classKey, const std::string& name) {
    return classKey + "\\" + name + "\\#GLOBAL\\Device Parameters";
}

class CleanupScenarioTest : public install_test::InstallTest {
protected:
    void seedOldClassKeys() {
        seed(kOldKey1 + "\\InprocServer32", "", Value::string("C:\\old\\ql2.dll"));
        seed(kOldKey2 + "\\InprocServer32", "", Value::string("C:\\old\\ql1.dll"));
        seed(kOldKey2 + "\\Instance\\{X}", "FriendlyName", Value::string("ql1"));
    }
    // A camera interface the older generation changed: its plug-in value points to
    // an old class and the media-transform values were saved away.
    void seedChangedCamera(const std::string& classKey, const std::string& name) {
        seed(params(classKey, name), "CameraPostProcessingPluginCLSID", Value::string(kOldId1));
        seed(params(classKey, name), "CameraDeviceMFTCLSID.bak",
             Value::string("{CAFE0001-0000-0000-0000-000000000001}"));
        seed(params(classKey, name), "CameraDeviceMFTCLSIDChain.bak", Value::multiString({"{A}", "{B}"}));
    }
    std::vector<std::string> messages() {
        std::vector<std::string> lines;
        for (const auto& line : install_test::logLines())
            lines.push_back(line.message);
        return lines;
    }
};

TEST_F(CleanupScenarioTest, CleanMachineIsLeftAlone) {
    EXPECT_TRUE(DezuzazRPCHandler::uninstallQLOldVersion());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"dmft folders(ql2) isExist:0; quillet camera(ql1) folders isExist:0",
                                        "No need to uninstall(dmft folder non-existent, com registry non-existent)"}));
    EXPECT_TRUE(launcher_->launches().empty());
}

TEST_F(CleanupScenarioTest, OldInstallationIsRemovedAndCameraValuesRestored) {
    seedOldClassKeys();
    seedChangedCamera(kCameras, kWebcam);
    seed(kWebcamEnum, "EnableDshowRedirection", Value::number32(1));
    // The same camera as a capture device, its redirection value already gone and
    // its own media transform still in place.
    seedChangedCamera(kCapture, kWebcam);
    seed(params(kCapture, kWebcam), "CameraDeviceMFTCLSID", Value::string("{OWN}"));
    seed(kVideo + "\\##?#HID#VID_1234&PID_0001#1&2&3#{6994ad05-93ef-11d0-a3cc-00a0c9223196}", "x", Value::number32(0));
    makeFolder(kQl1Folder);
    makeFolder(kQl2Folder);

    EXPECT_TRUE(DezuzazRPCHandler::uninstallQLOldVersion());

    EXPECT_FALSE(keyExists(kOldKey1));
    EXPECT_FALSE(keyExists(kOldKey2));
    EXPECT_FALSE(std::filesystem::exists(services_->local(kQl1Folder)));
    EXPECT_FALSE(std::filesystem::exists(services_->local(kQl2Folder)));
    EXPECT_FALSE(valueOf(kWebcamEnum, "EnableDshowRedirection"));

    auto camera = params(kCameras, kWebcam);
    EXPECT_FALSE(valueOf(camera, "CameraPostProcessingPluginCLSID"));
    EXPECT_EQ(valueOf(camera, "CameraDeviceMFTCLSID"), Value::string("{CAFE0001-0000-0000-0000-000000000001}"));
    EXPECT_EQ(valueOf(camera, "CameraDeviceMFTCLSIDChain"), Value::multiString({"{A}", "{B}"}));
    EXPECT_TRUE(valueOf(camera, "CameraDeviceMFTCLSID.bak"));
    EXPECT_TRUE(valueOf(camera, "CameraDeviceMFTCLSIDChain.bak"));

    auto capture = params(kCapture, kWebcam);
    EXPECT_EQ(valueOf(capture, "CameraDeviceMFTCLSID"), Value::string("{OWN}"));
    EXPECT_EQ(launcher_->launches().size(), 3u);
    EXPECT_EQ(launcher_->launches()[1].argv,
              (std::vector<std::string>{"add", camera, "/f", "/v", "CameraDeviceMFTCLSIDChain", "/t", "REG_MULTI_SZ",
                                        "/d", "{A}\\0{B}"}));
    EXPECT_TRUE(logged("not ##?#USB#VID: ##?#HID#"));
}

TEST_F(CleanupScenarioTest, OnlyAPluginValueNamingAnOldClassExactlyIsTouched) {
    const std::string names[] = {"##?#USB#VID_0001&PID_0001&MI_00#1&a&0&0000#{c}",
                                 "##?#USB#VID_0002&PID_0002&MI_00#1&b&0&0000#{c}",
                                 "##?#USB#VID_0003&PID_0003&MI_00#1&c&0&0000#{c}"};
    seed(params(kCameras, names[0]), "CameraDeviceMFTCLSID.bak", Value::string("{BAK}"));
    seed(params(kCameras, names[1]), "CameraPostProcessingPluginCLSID",
         Value::string("{11111111-2222-3333-4444-555555555555}"));
    seed(params(kCameras, names[2]), "CameraPostProcessingPluginCLSID",
         Value::string("{77740488-60de-48d9-853b-4c7ef4c8e643}"));

    EXPECT_TRUE(modifyAllCameraRegInPath(kCameras));
    EXPECT_TRUE(valueOf(params(kCameras, names[1]), "CameraPostProcessingPluginCLSID"));
    EXPECT_TRUE(valueOf(params(kCameras, names[2]), "CameraPostProcessingPluginCLSID"));
    EXPECT_FALSE(valueOf(params(kCameras, names[0]), "CameraDeviceMFTCLSID"));
    EXPECT_TRUE(launcher_->launches().empty());
}

TEST_F(CleanupScenarioTest, OnlyTheOldFolderIsRemovedWhenNoClassKeyIsLeft) {
    makeFolder(kQl1Folder);
    EXPECT_TRUE(DezuzazRPCHandler::uninstallQLOldVersion());
    EXPECT_FALSE(std::filesystem::exists(services_->local(kQl1Folder)));
    EXPECT_TRUE(logged("removeFolders non-existent, No need to delete: " + kQl2Folder));
    EXPECT_TRUE(logged("Remove ql1&ql2 folders succeed."));
    EXPECT_EQ(services_->registryCommands(), (std::vector<std::string>{"0 " + kOldKey1, "0 " + kOldKey2}));
}

TEST_F(CleanupScenarioTest, ShortInterfaceNameFailsItsRedirectionStepAndIsLogged) {
    const std::string shortName = "USB#VID_046D#x";
    seedChangedCamera(kCameras, shortName);
    EXPECT_FALSE(modifyAllCameraRegInPath(kCameras));
    EXPECT_TRUE(logged("modifyAllCameraRegInPath has failed operations: m1:1m2:1d1:1 current key:" + shortName));
    EXPECT_EQ(valueOf(params(kCameras, shortName), "CameraDeviceMFTCLSID"),
              Value::string("{CAFE0001-0000-0000-0000-000000000001}"));
}

TEST_F(CleanupScenarioTest, MissingDeviceClassFailsTheRunButEveryStepStillRuns) {
    seedOldClassKeys();
    seedChangedCamera(kVideo, kWebcam);
    seedKey(kCameras); // present, without interfaces
    EXPECT_FALSE(modifyRegistry());
    EXPECT_TRUE(logged(kCameras + " not have subkey"));
    EXPECT_TRUE(logged(kCapture + " exception occurred"));
    EXPECT_FALSE(valueOf(params(kVideo, kWebcam), "CameraPostProcessingPluginCLSID"));
    EXPECT_FALSE(keyExists(kOldKey1));
    EXPECT_FALSE(keyExists(kOldKey2));
}

TEST_F(CleanupScenarioTest, SavedCopiesWithHostileTextAreRestoredExactlyOrRefused) {
    const std::string other = "##?#USB#VID_0009&PID_0009&MI_00#1&d&0&0000#{c}";
    seedChangedCamera(kCameras, kWebcam);
    seed(params(kCameras, kWebcam), "CameraDeviceMFTCLSID.bak", Value::string("C:\\Filters\\my filter\\"));
    seedChangedCamera(kCameras, other);
    seed(params(kCameras, other), "CameraDeviceMFTCLSID.bak", Value::string("{A}\" /f /v \"Injected"));

    EXPECT_FALSE(modifyAllCameraRegInPath(kCameras));
    EXPECT_EQ(valueOf(params(kCameras, kWebcam), "CameraDeviceMFTCLSID"), Value::string("C:\\Filters\\my filter\\"));
    EXPECT_FALSE(valueOf(params(kCameras, other), "CameraDeviceMFTCLSID"));
    EXPECT_FALSE(valueOf(params(kCameras, other), "Injected"));
    EXPECT_TRUE(logged("m1:0m2:1d1:1 current key:" + other));
}

} // namespace
