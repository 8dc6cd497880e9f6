/*
 * Sets up the state that the host shares across its transforms: application paths and version, the
 * configuration file, the detected hardware and the OpenCL device. initGlobal runs the steps in
 * order, since hardware detection reads and writes the configuration that initAppInfo has opened,
 * and the device choice reads what detection stored. Later, UpdateSettingsBySysInfo copies the
 * stored hardware record into a stream's settings. The algorithm and log blocks exist from load
 * time until FreeAlgoParam.
 */
#include "lutransforms/transformer.h"

#include "lutransforms/support/int_list.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"
#include "opencl_selection.h"
#include "sys_info_detect.h"

#include "lumora/sysinfo/session.h"
#include "rinvo/file_version.h"
#include "rinvo/hardware_info.h"
#include "rinvo/path_utils.h"
#include "rinvo/settings.h"
#include "rinvo/system_status.h"
#include "rinvo/text_convert.h"
#include "tqalgo/algo_records.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tqlu::qlm {

namespace fs = std::filesystem;

_AppInfo Transformer::appInfo;
// Both blocks are allocated at load time, so they can be used before initGlobal, and they are null
// after FreeAlgoParam.
_AlgoParam* Transformer::m_algoParam = new _AlgoParam;
_LogParam* Transformer::m_logParam = new _LogParam;
std::map<std::string, std::string> Transformer::m_runningCameras;
std::mutex Transformer::m_runningCamerasMutex;

namespace {

constexpr const char* kLibraryFile = "libluTransforms.so";
constexpr const char* kConfigFile = "luTransforms.ini";

// The file this code was loaded from: the library itself, or the program that
// carries the host when it is linked in statically.
std::string ownModulePath() {
    // dladdr maps the address of this very function to the module that contains it. A failed
    // lookup gives an empty path.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ownModulePath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

// Falls back to the library file in the application folder when the module path is unknown or is
// not a file. With no version to read, the result is an empty string.
std::string libraryVersion(const std::wstring& appPath) {
    std::string path = ownModulePath();
    if (path.empty() || !Rinvo::isFile(path))
        path = Rinvo::toNarrow(Rinvo::joinPath(appPath, Rinvo::toWide(kLibraryFile)));
    return Rinvo::getFileVersion(path).value_or("");
}

// A file that is already gone is no error for fs::remove; only a real failure throws.
void removeOrThrow(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error)
        throw fs::filesystem_error("remove", file, error);
}

// A file of another library version, or one that is not INI, starts over.
void dropStaleConfig(const fs::path& file, const std::string& version) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (error)
        throw fs::filesystem_error("exists", file, error);
    if (!exists)
        return;
    try {
        Rinvo::Settings stored(file.wstring());
        std::string storedVersion;
        // Any difference drops the file, whether the stored version is older or newer. A file
        // without a version entry is kept.
        if (stored.getString("Global", "version", storedVersion, true) &&
            Rinvo::compareVersion(storedVersion, version) != 0) {
            LT_LOGI << "Current dll:" << version << " is different previous version" << storedVersion
                    << ", delete file:" << file.string();
            removeOrThrow(file);
        }
    } catch (const std::string& error) {
        LT_LOGW << "ini file:" << file.string() << ", format error:" << error << ", will remove it";
        removeOrThrow(file);
    } catch (const fs::filesystem_error&) {
        // Passes on a failed removal from the try block; otherwise the catch-all below would take
        // it for a bad file and try to remove it again.
        throw;
    } catch (...) {
        LT_LOGW << "ini file:" << file.string() << ", error:"
                << ", will remove it";
        removeOrThrow(file);
    }
}

} // namespace

void Transformer::initGlobal(const std::wstring& appPath, const std::wstring& storePath, int severity,
                             plog::IAppender* appender) {
    // Without an appender the library logger is left as it is.
    if (appender)
        createLibraryLogger(severity, appender);
    initAppInfo(appPath, storePath, true);
    detectSysInfo();
    // Once per process, here, before the streams and cache workers use OpenCL.
    TransformSysInfo stored;
    // A failed read may have filled some fields, so the record is reset before its device number
    // is used.
    if (!TransformerConfig::getInstance().readSystemInfo(stored))
        stored = TransformSysInfo{};
    selectOpenCLDeviceOnce(stored.iCLDeviceID);
}

// With perUser the configuration lies in a folder named after the user inside the store folder,
// otherwise directly in the store folder. Failures to create, inspect or clear these throw.
void Transformer::initAppInfo(const std::wstring& appPath, const std::wstring& storePath, bool perUser) {
    appInfo.appPath = appPath;
    appInfo.storePath = storePath;
    appInfo.version = libraryVersion(appPath);

    const fs::path store(storePath);
    if (!Rinvo::isDirectory(storePath))
        fs::create_directories(store);
    fs::path file = store / kConfigFile;
    if (perUser) {
        const fs::path userFolder = store / lumora::sysinfo::userName();
        std::error_code error;
        const bool exists = fs::exists(userFolder, error);
        if (error)
            throw fs::filesystem_error("exists", userFolder, error);
        if (!exists)
            fs::create_directories(userFolder);
        // The user's folder must be the user's own: never a link, never another user's.
        struct stat info {};
        // lstat does not follow links, so a link to a folder fails the directory test. The check
        // comes after the creation and before dropStaleConfig, so it covers new and existing
        // folders alike, and no file inside is read or removed until it has passed.
        if (::lstat(userFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            throw fs::filesystem_error("exists", userFolder, std::make_error_code(std::errc::permission_denied));
        file = userFolder / kConfigFile;
    }
    // Must come before setPathAndVersion, so that the configuration does not open a file of
    // another version.
    dropStaleConfig(file, appInfo.version);

    TransformerConfig& config = TransformerConfig::getInstance();
    config.setStoreRoot(storePath);
    config.setPathAndVersion(file.wstring(), appInfo.version);
}

// With a stored record, only the GPU lists are compared and refreshed; without one, everything is
// collected. Either way, a new record is written only when something was detected for the first
// time or has changed.
void Transformer::detectSysInfo() {
    TransformerConfig& config = TransformerConfig::getInstance();
    Rinvo::HardwareInfo& hardware = Rinvo::HardwareInfo::instance();
    TransformSysInfo info;
    if (config.readSystemInfo(info)) {
        // The debug flag keeps the stored record as it is, even if the hardware differs.
        bool debug = false;
        if (config.getDebug(debug) && debug)
            return;
        hardware.update(false);
        struct Vendor {
            const char* text;
            std::vector<int32_t> TransformSysInfo::*field;
            std::vector<int32_t> current;
        };
        Vendor vendors[] = {
            {"Nvidia GPU model changed, from : ", &TransformSysInfo::supportNvidiaGPU, hardware.getNvidiaGpus()},
            {"Intel GPU model changed, from : ", &TransformSysInfo::supportIntelGPU, hardware.getIntelGpus()},
            {"Apple GPU model changed, from : ", &TransformSysInfo::supportAppleGPU, hardware.getAppleGpus()},
            {"AMD GPU model changed, from : ", &TransformSysInfo::supportAMDGPU, hardware.getAmdGpus()},
        };
        bool changed = false;
        for (Vendor& vendor : vendors) {
            auto& stored = info.*vendor.field;
            // The comparison depends on order: {1, 2} against {2, 1} counts as a change.
            if (stored == vendor.current)
                continue;
            LT_LOGW << vendor.text << joinIntList(stored) << " to :" << joinIntList(vendor.current);
            stored = vendor.current;
            changed = true;
        }
        if (!changed)
            return;
        // The OpenCL choice was made for the old GPUs, so it is made again for the new lists.
        applyOpenCLChoice(info);
    } else {
        hardware.collectProcessorInfo(true);
        LT_LOGI << Rinvo::toNarrow(hardware.toString());
        // Starting values, set before applyOpenCLChoice sees the record.
        info.bUseOpenCL = false;
        info.iCLDeviceID = 2;
        info.supportIntelCPU = hardware.getIntelCpus();
        info.supportAMDCPU = hardware.getAmdCpus();
        info.supportARMCPU = hardware.getArmCpus();
        info.supportNvidiaGPU = hardware.getNvidiaGpus();
        info.supportIntelGPU = hardware.getIntelGpus();
        info.supportAppleGPU = hardware.getAppleGpus();
        info.supportAMDGPU = hardware.getAmdGpus();
        info.supportAMDIPU = hardware.getAmdIpus();
        info.supportIntelVPU = hardware.getIntelVpus();
        applyOpenCLChoice(info);
        info.physicalCores = hardware.physicalCores;
        info.logicalCores = hardware.logicalCores;
        info.totalMemoryMB = hardware.totalMemoryMB;
        // With processors listed, the first one's maxClockSpeed is multiplied by 1000, so 3 is
        // stored as 3000; otherwise getCpuMHz() supplies the value.
        info.CPUFrequencyMHz = hardware.processors.empty()
                                   ? hardware.getCpuMHz()
                                   : static_cast<int32_t>(hardware.processors.front().maxClockSpeed * 1000);
    }
    // Reached only on a first detection or a GPU change. Clearing comes before the write, so the
    // new record is not caught by it.
    config.clearStoreFolder();
    if (!config.writeSystemInfo(info)) {
        LT_LOGE << "write systeminfo failed";
    }
}

void Transformer::UpdateSettingsBySysInfo(TransformSettings& value) {
    TransformSysInfo& info = value.sysInfo;
    // Reads once per settings object. The mark is set before the read, so a failed read is not
    // repeated and leaves OpenCL off; the power state is likewise sampled only once, after a
    // successful read.
    if (info.loaded)
        return;
    info.loaded = true;
    info.bUseOpenCL = false;
    info.iCLDeviceID = 2;
    if (TransformerConfig::getInstance().readSystemInfo(info)) {
        info.acPower = Rinvo::isOnACPower();
        LT_LOGI << "Power is " << (info.acPower ? "AC" : "DC");
    } else {
        LT_LOGE << "read system info failed";
    }
}

namespace {
// Callers get an empty string for a folder that does not exist, so they have to test for it before
// building a path.
std::wstring existingFolderOrEmpty(const std::wstring& path, const char* message) {
    if (Rinvo::isDirectory(path))
        return path;
    LT_LOGE << message << (path.empty() ? std::string("(null)") : Rinvo::toNarrow(path));
    return {};
}
} // namespace

_AppInfo Transformer::getAppInfo() {
    return appInfo;
}
std::wstring Transformer::getAppPath() {
    return existingFolderOrEmpty(appInfo.appPath, "app path is not exist, ");
}
std::wstring Transformer::getStorePath() {
    return existingFolderOrEmpty(appInfo.storePath, "store path is not exist, ");
}
std::string Transformer::getVersion() {
    return appInfo.version;
}

// The pointers are cleared because withHostBlocks tests them before a cache generation, and
// because a second call then deletes null, which does nothing.
void Transformer::FreeAlgoParam() {
    delete m_algoParam;
    delete m_logParam;
    m_algoParam = nullptr;
    m_logParam = nullptr;
}

} // namespace tqlu::qlm
