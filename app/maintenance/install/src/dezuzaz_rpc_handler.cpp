#include "lumora/install/dezuzaz_rpc_handler.h"

#include "lumora/base/tagged_log.h"
#include "lumora/install/old_version_cleanup.h"
#include "old_class_keys.h"
#include "windows_registry_native_sdk/windows_registry_helper_native.h"

namespace lumora::install {

bool isNeedExecModifyRegLogic() {
    try {
        auto registry = Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::WindowsRegistryHelperNative::statics();
        bool key1 = registry->RegistryKeyExists(kOldClassKey1).get();
        bool key2 = registry->RegistryKeyExists(kOldClassKey2).get();
        return key1 || key2;
    } catch (...) {
        TAGGED_LOG(plog::error, "isNeedExecModifyRegLogic") << "isNeedExecModifyRegLogic exception occurred";
    }
    return false;
}

} // namespace lumora::install

bool DezuzazRPCHandler::uninstallQLOldVersion() {
    constexpr const char* tag = "DezuzazRPCHandler::uninstallQLOldVersion";
    try {
        bool registry = lumora::install::isNeedExecModifyRegLogic();
        bool folders = lumora::install::isNeedExecDelFolders();
        bool succeeded = true;
        if (registry) {
            TAGGED_LOG(plog::info, tag) << "Execute Modify Registry;";
            succeeded = lumora::install::modifyRegistry() && succeeded;
        }
        if (folders) {
            TAGGED_LOG(plog::info, tag) << "Execute Delete Dmft Folder;";
            succeeded = lumora::install::removeOldQlFolders() && succeeded;
        }
        if (!registry && !folders) {
            TAGGED_LOG(plog::info, tag) << "No need to uninstall(dmft folder non-existent, com registry non-existent)";
        }
        return succeeded;
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "UnInstall ql old version exception occurred";
    }
    return false;
}
