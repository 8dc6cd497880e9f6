// Registrations an installer may ask for: the older generation's uninstaller on
// the companion application's catalog events, the virtual camera filters, and
// stopping the camera frame-server service.
#include "lumora/install/installation_helpers.h"

#include "launch_result.h"
#include "launcher_native_sdk/launcher_helper_native.h"
#include "lumora/base/tagged_log.h"
#include "service_error.h"
#include "system_properties_native_sdk/system_properties_helper_native.h"
#include "windows_nt_native_sdk/windows_nt_helper_native.h"

#include <filesystem>

namespace lumora::install {
namespace {

namespace launcher_sdk = Tq::Velmora::Client::SDKs::LauncherNativeSDK;
namespace properties_sdk = Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK;
namespace nt_sdk = Tq::Velmora::Client::SDKs::WindowsNTNativeSDK;

constexpr const char* kInstallFolder = "C:\\Program Files\\TQ\\TQ Lumora Video";
constexpr const char* kFilter64 = "\\Vcamfilter-x64.dll";
constexpr const char* kFilter32 = "\\x86\\Vcamfilter-x86.dll";
constexpr const char* kCompanionPackage = "QX7B2E40.myTQ_k4r9tmw2spz3c";
constexpr const char* kUninstaller = "\\Quillet3Uninstaller.exe";
constexpr const char* kUninstallerArguments = "/s";
constexpr const char* kRegExe = "C:\\Windows\\System32\\reg.exe";
constexpr const char* kRunOnceCleanup =
    "delete HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce /f /v quillet3uninst";
constexpr properties_sdk::PackageCatalogEventNative kCompanionInstalling{2};
constexpr properties_sdk::PackageCatalogEventNative kCompanionUninstalling{5};
constexpr properties_sdk::PackageCatalogEventActionNative kRunProgram{1};
constexpr const char* kFrameServer = "FrameServer";

std::int32_t registerCatalogEvent(properties_sdk::PackageCatalogEventNative catalogEvent, const std::string& program,
                                  const std::string& arguments) {
    return properties_sdk::SystemPropertiesHelperNative::statics()
        ->RegisterAppPackageCatalogEventAsync(catalogEvent, kRunProgram, kCompanionPackage, program, arguments)
        .get();
}

void registerDll(const std::string& path) {
    constexpr const char* tag = "registerDlls";
    auto result = launcher_sdk::LauncherHelperNative::statics()->RegSvr32(path, true, false, false, false);
    if (launchSucceeded(result)) {
        TAGGED_LOG(plog::info, tag) << "Register dll " << path << " succeed.";
        return;
    }
    TAGGED_LOG(plog::error, tag) << "Register dll " << path << launchFailure(result);
}

} // namespace

bool registerInstallation() {
    executableDir();
    bool uninstaller = registerUninstaller(kInstallFolder);
    bool dlls = registerDlls(kInstallFolder);
    return uninstaller && dlls;
}

bool registerUninstaller(const std::string& installFolder) {
    constexpr const char* tag = "registerUninstaller";
    try {
        std::string uninstaller = installFolder + kUninstaller;
        TAGGED_LOG(plog::info, tag) << "Start register uninstaller with " << uninstaller << ", params "
                                    << kUninstallerArguments;
        std::int32_t code = registerCatalogEvent(kCompanionUninstalling, uninstaller, kUninstallerArguments);
        if (code != 0) {
            TAGGED_LOG(plog::error, tag) << "Register uninstaller for myTQ uninstall event failed with " << code;
            return false;
        }
        TAGGED_LOG(plog::info, tag) << "Start register install event with " << kRegExe << ", params "
                                    << kRunOnceCleanup;
        code = registerCatalogEvent(kCompanionInstalling, kRegExe, kRunOnceCleanup);
        if (code == 0) {
            TAGGED_LOG(plog::info, tag) << "Register uninstaller succeed";
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "Register uninstaller for myTQ install event failed with " << code;
    } catch (const lumora::winrt::Error& error) {
        TAGGED_LOG(plog::error, tag) << "Register uninstaller exception: " << hresultAndMessage(error);
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "Register uninstaller exception occurred";
    }
    return false;
}

bool registerDlls(const std::string& installFolder) {
    constexpr const char* tag = "registerDlls";
    try {
        // A failed 64-bit registration does not keep the 32-bit one from running.
        registerDll(installFolder + kFilter64);
        registerDll(installFolder + kFilter32);
        return true;
    } catch (const lumora::winrt::Error& error) {
        TAGGED_LOG(plog::error, tag) << "Register dll exception: " << hresultAndMessage(error);
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "Register dll exception occurred";
    }
    return false;
}

bool stopFrameServerService() {
    constexpr const char* tag = "stopFrameServerService";
    try {
        if (nt_sdk::WindowsNTHelperNative::statics()->StopService(kFrameServer).get()) {
            TAGGED_LOG(plog::info, tag) << "Stop " << kFrameServer << " succeed.";
            return true;
        }
        TAGGED_LOG(plog::error, tag) << "Stop " << kFrameServer << " failed.";
    } catch (...) {
        TAGGED_LOG(plog::error, tag) << "stopFrameServerService exception occurred";
    }
    return false;
}

std::string executableDir() {
    std::error_code error;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    auto separator = program.find_last_of("/\\");
    std::string directory = separator == std::string::npos ? std::string() : program.substr(0, separator + 1);
    TAGGED_LOG(plog::info, "executableDir") << "Get executable dir " << directory;
    return directory;
}

} // namespace lumora::install
