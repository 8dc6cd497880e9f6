// Reads, writes and deletions of single registry values and keys.
#include "launch_result.h"
#include "launcher_native_sdk/launcher_helper_native.h"
#include "lumora/base/tagged_log.h"
#include "lumora/install/old_version_cleanup.h"
#include "reg_command.h"
#include "service_error.h"
#include "windows_registry_native_sdk/windows_registry_helper_native.h"

namespace lumora::install {
namespace {

namespace registry_sdk = Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK;
namespace launcher_sdk = Tq::Velmora::Client::SDKs::LauncherNativeSDK;

constexpr const char* kRegExe = "%SYSTEMROOT%\\System32\\reg.exe";
// Windows nests registry keys at most this deep; a service that reports deeper
// trees, or keys that keep their sub-keys, must not make the deletion run forever.
constexpr int kMaxKeyDepth = 512;

std::shared_ptr<registry_sdk::IWindowsRegistryHelperNativeStatics> registry() {
    return registry_sdk::WindowsRegistryHelperNative::statics();
}

// One key of the tree: its sub-keys first, then the key. `childrenDeleted` marks
// the second look at a key whose sub-keys were all reported deleted.
bool deleteKeyTree(const std::string& path, int depth, bool childrenDeleted) {
    constexpr const char* tag = "deleteRegistrySubKey";
    try {
        if (!registry()->RegistryKeyExists(path).get()) {
            TAGGED_LOG(plog::error, tag) << "deleteRegistrySubKey: " << path << " not Exist";
            return true;
        }
        auto subKeys = registry()->EnumerateRegistryKey(path).get();
        if (subKeys && !subKeys->Entries().empty()) {
            if (childrenDeleted) {
                TAGGED_LOG(plog::error, tag) << "deleteRegistrySubKey: sub keys remain after deletion, path: " << path;
                return false;
            }
            if (depth >= kMaxKeyDepth) {
                TAGGED_LOG(plog::error, tag) << "deleteRegistrySubKey: key tree too deep, path: " << path;
                return false;
            }
            int failNum = 0;
            for (const auto& entry : subKeys->Entries())
                if (!deleteKeyTree(path + "\\" + entry.first, depth + 1, false))
                    ++failNum;
            if (failNum != 0) {
                TAGGED_LOG(plog::error, tag)
                    << "deleteRegistrySubKey: del sub key failed , failNum: " << failNum << "path: " << path;
                return false;
            }
            return deleteKeyTree(path, depth, true);
        }
        if (registry()->DeleteRegistryKey(path).get()) {
            TAGGED_LOG(plog::info, tag) << "deleteRegistrySubKey:" << path << " success";
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "deleteRegistrySubKey:" << path << " failed";
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "deleteRegistrySubKey exception occurred" << path;
    }
    return false;
}

} // namespace

bool judgeRegistryValueIsExist(const std::string& path, const std::string& name) {
    constexpr const char* tag = "judgeRegistryValueIsExist";
    try {
        if (registry()->ReadRegistryValue(path, name, false).get()) {
            TAGGED_LOG(plog::info, tag) << "judgeRegistryValueIsExist exist, path: " << path << " name:" << name;
            return true;
        }
    } catch (const lumora::winrt::Error&) {
        // The registry client's errors all mean the value cannot be had.
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "judgeRegistryValueIsExist exception occurred, path: " << path
                                     << " name:" << name;
        return false;
    }
    TAGGED_LOG(plog::info, tag) << "judgeRegistryValueIsExist not exist, path: " << path << " name:" << name;
    return false;
}

bool addRegistryValue(const std::string& key, const std::string& name, const std::string& data, const std::string& type,
                      bool isDefault) {
    constexpr const char* tag = "addRegistryValue";
    auto arguments = regAddArguments(key, name, data, type, isDefault);
    if (!arguments) {
        // Registry data reaches reg.exe as a command line run as the system account:
        // what cannot be quoted into one argument is not run at all.
        TAGGED_LOG(plog::error, tag) << "addRegistryValue refused, a text cannot be passed as one argument, key: "
                                     << key << " name:" << name;
        return false;
    }
    try {
        auto result = launcher_sdk::LauncherHelperNative::statics()
                          ->CreateProcessAsSystemExAsync(kRegExe, *arguments, false)
                          .get();
        if (launchSucceeded(result)) {
            TAGGED_LOG(plog::info, tag) << "CreateProcess " << kRegExe << " and param " << *arguments << " succeed.";
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "CreateProcess " << kRegExe << " and param " << *arguments
                                     << launchFailure(result);
    } catch (const lumora::winrt::Error& error) {
        TAGGED_LOG(plog::error, tag) << "CreateProcessAsSystemEx exception: " << hresultAndMessage(error);
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "CreateProcessAsSystemEx exception occurred";
    }
    return false;
}

bool deleteRegistryValue(const std::string& path, const std::string& name) {
    constexpr const char* tag = "deleteRegistryValue";
    try {
        return registry()->DeleteRegistryValue(path, name).get();
    } catch (const lumora::winrt::Error& error) {
        // Only a value that is not there counts as deleted; a refused or failed
        // deletion leaves it in place.
        if (isRegistryNotFound(error)) {
            TAGGED_LOG(plog::info, tag) << "deleteRegistryValue value non-existent: " << path << " value:" << name;
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "deleteRegistryValue ERR: " << path << " value:" << name
                                     << " error:" << hresultAndMessage(error);
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "deleteRegistryValue ERR: " << path << " value:" << name;
    }
    return false;
}

bool deleteRegistrySubKey(const std::string& path) {
    return deleteKeyTree(path, 0, false);
}

} // namespace lumora::install
