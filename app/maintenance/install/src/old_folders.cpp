// The program folders of the two older generations.
#include "file_system_native_sdk/file_system_helper_native.h"
#include "lumora/base/tagged_log.h"
#include "lumora/install/old_version_cleanup.h"

namespace lumora::install {
namespace {

namespace fs_sdk = Tq::Velmora::Client::SDKs::FileSystemNativeSDK;

constexpr const char* kQl2Folder = "C:\\Program Files\\TQ\\TQ Lumora Video\\dmft";
constexpr const char* kQl1Folder = "C:\\Program Files\\TQ\\TQ Quillet Camera";

std::shared_ptr<fs_sdk::IFileSystemHelperNativeStatics> fileSystem() {
    return fs_sdk::FileSystemHelperNative::statics();
}

} // namespace

bool isNeedExecDelFolders() {
    try {
        bool ql2 = fileSystem()->DirectoryExists(kQl2Folder).get();
        bool ql1 = fileSystem()->DirectoryExists(kQl1Folder).get();
        TAGGED_LOG(plog::info, "isNeedExecDelFolders")
            << "dmft folders(ql2) isExist:" << ql2 << "; quillet camera(ql1) folders isExist:" << ql1;
        return ql2 || ql1;
    } catch (...) {
        TAGGED_LOG(plog::error, "isNeedExecDelFolders") << "isNeedExecDelFolders exception occurred";
    }
    return false;
}

bool removeOldQlFolders() {
    constexpr const char* tag = "removeOldQlFolders";
    try {
        bool ql1 = removeFolders(kQl1Folder);
        bool ql2 = removeFolders(kQl2Folder);
        if (ql1 && ql2) {
            TAGGED_LOG(plog::info, tag) << "Remove ql1&ql2 folders succeed.";
            return true;
        }
        TAGGED_LOG(plog::info, tag) << "Remove ql1&ql2 folders failed.";
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "Remove old ql folders exception occurred";
    }
    return false;
}

bool removeFolders(const std::string& path) {
    constexpr const char* tag = "removeFolders";
    try {
        if (!fileSystem()->DirectoryExists(path).get()) {
            TAGGED_LOG(plog::info, tag) << "removeFolders non-existent, No need to delete: " << path;
            return true;
        }
        if (fileSystem()->DeleteFileSystemObject(path, true).get()) {
            TAGGED_LOG(plog::info, tag) << "Remove file " << path << " succeed.";
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "Remove file " << path << " failed.";
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "removeFolders exception occurred" << path;
    }
    return false;
}

} // namespace lumora::install
