// The camera values the older generations changed: their plug-in value goes, the
// cameras' own media-transform values come back from their saved copies, and the
// redirection value goes.
#include "lumora/base/tagged_log.h"
#include "lumora/install/old_version_cleanup.h"
#include "old_class_keys.h"
#include "windows_registry_native_sdk/windows_registry_helper_native.h"

#include <array>
#include <vector>

namespace lumora::install {
namespace {

namespace registry_sdk = Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK;

constexpr std::array kDeviceClassKeys = {
    "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Control\\DeviceClasses\\{e5323777-f976-4f5b-9b55-b94699c46e44}",
    "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Control\\DeviceClasses\\{65e8773d-8f56-11d0-a3b9-00a0c9223196}",
    "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Control\\DeviceClasses\\{6994ad05-93ef-11d0-a3cc-00a0c9223196}",
};
constexpr std::array kOldClassIds = {"{77740488-60DE-48D9-853B-4C7EF4C8E643}",
                                     "{9F46D504-F8DF-42AB-B534-142B001BD6EE}"};
constexpr std::string_view kLocalMachinePrefix = "HKEY_LOCAL_MACHINE\\";
constexpr const char* kUsbEnumRoot = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\USB\\";
constexpr const char* kPluginValue = "CameraPostProcessingPluginCLSID";
constexpr const char* kMftValue = "CameraDeviceMFTCLSID";
constexpr const char* kMftChainValue = "CameraDeviceMFTCLSIDChain";
constexpr const char* kSavedSuffix = ".bak";

std::string withoutLocalMachine(const std::string& path) {
    return path.starts_with(kLocalMachinePrefix) ? path.substr(kLocalMachinePrefix.size()) : path;
}

// Every part between '#' characters, empty ones included.
std::vector<std::string> splitAtHash(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t hash; (hash = name.find('#', start)) != std::string::npos; start = hash + 1)
        parts.push_back(name.substr(start, hash - start));
    parts.push_back(name.substr(start));
    return parts;
}

bool deleteRedirection(const std::string& interfaceName) {
    auto parts = splitAtHash(interfaceName);
    if (parts.size() < 7)
        return false;
    return deleteRegistryValue(std::string(kUsbEnumRoot) + parts[4] + "\\" + parts[5] + "\\Device Parameters",
                               "EnableDshowRedirection");
}

} // namespace

bool modifyRegistry() {
    try {
        bool succeeded = true;
        for (const char* classKey : kDeviceClassKeys)
            succeeded = modifyAllCameraRegInPath(classKey) && succeeded;
        succeeded = deleteRegistrySubKey(kOldClassKey2) && succeeded;
        succeeded = deleteRegistrySubKey(kOldClassKey1) && succeeded;
        return succeeded;
    } catch (...) {
        TAGGED_LOG(plog::error, "modifyRegistry") << "modifyRegistry exception occurred";
    }
    return false;
}

bool modifyAllCameraRegInPath(const std::string& classKey) {
    constexpr const char* tag = "modifyAllCameraRegInPath";
    try {
        auto subKeys = registry_sdk::WindowsRegistryHelperNative::statics()->EnumerateRegistryKey(classKey).get();
        if (!subKeys || subKeys->Entries().empty()) {
            TAGGED_LOG(plog::info, tag) << classKey << " not have subkey";
            return false;
        }
        int failures = 0;
        for (const auto& entry : subKeys->Entries()) {
            const std::string& name = entry.first;
            if (name.size() <= 6 || name.find("USB#VID") == std::string::npos) {
                TAGGED_LOG(plog::error, tag) << "not ##?#USB#VID: " << name;
                continue;
            }
            std::string params = classKey + "\\" + name + "\\#GLOBAL\\Device Parameters";
            bool d1 = delPluginCLSID(params);
            if (!d1)
                continue;
            bool m1 = modifyRegistryKeyName(params, std::string(kMftValue) + kSavedSuffix, kMftValue, "REG_SZ");
            bool m2 = modifyRegistryKeyName(params, std::string(kMftChainValue) + kSavedSuffix, kMftChainValue,
                                            "REG_MULTI_SZ");
            bool r = deleteRedirection(name);
            if (m1 && m2 && r)
                continue;
            TAGGED_LOG(plog::error, tag) << "modifyAllCameraRegInPath has failed operations: "
                                         << "m1:" << m1 << "m2:" << m2 << "d1:" << d1 << " current key:" << name;
            ++failures;
        }
        return failures == 0;
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << classKey << " exception occurred";
    }
    return false;
}

bool delPluginCLSID(const std::string& params) {
    constexpr const char* tag = "delPluginCLSID";
    try {
        std::string text;
        getRegistryValueText(RegistryRoot::LocalMachine, withoutLocalMachine(params), kPluginValue, text);
        for (const char* oldId : kOldClassIds)
            if (text == oldId)
                return deleteRegistryValue(params, kPluginValue);
        TAGGED_LOG(plog::info, tag) << "delPluginCLSID : CameraPostProcessingPluginCLSID no need to delete" << params;
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << params << "delPluginCLSID exception occurred";
    }
    return false;
}

bool modifyRegistryKeyName(const std::string& params, const std::string& savedName, const std::string& name,
                           const std::string& type) {
    constexpr const char* tag = "modifyRegistryKeyName";
    try {
        if (judgeRegistryValueIsExist(params, name)) {
            TAGGED_LOG(plog::info, tag) << params << " name:" << name << "Already exists, not need to restore .bak";
            return true;
        }
        std::string text;
        getRegistryValueText(RegistryRoot::LocalMachine, withoutLocalMachine(params), savedName, text);
        if (text.empty()) {
            TAGGED_LOG(plog::info, tag) << "No [xxx.bak] key value pair, no need to restore" << savedName;
            return true;
        }
        if (addRegistryValue(params, name, text, type, false)) {
            TAGGED_LOG(plog::info, tag) << "modifyRegistryKeyName add registry value success: " << params
                                        << "-> name: " << name;
            return true;
        }
        TAGGED_LOG(plog::warning, tag) << "modifyRegistryKeyName add registry value failed: " << params
                                       << "-> name: " << name;
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << params << " exception occurred";
    }
    return false;
}

} // namespace lumora::install
