// The working methods that start something through the launcher service.
#pragma once

#include "launcher_native_sdk/launcher_helper_native.h"

#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

enum class ProcessFamily { Normal, Unelevated, AsSystem };
enum class UriFamily { Normal, AsSystem };

struct ProcessLaunch {
    std::string path;
    std::string arguments;
    bool elevated = false; // read by the Normal family only
    bool useAlternateCommand = false;
    std::string workingDirectory;
    bool redirectToLocalCache = false;
    std::shared_ptr<AppServiceInfoEx> appServiceInfo;
};

struct UriLaunch {
    std::string uri;
    std::shared_ptr<DictionaryEx> headers;
    bool elevated = false; // read by the Normal family only
    std::string arguments;
    bool useAlternateCommand = false;
    ProgressCallback progress;
    std::shared_ptr<AppServiceInfoEx> appServiceInfo;
};

CreateProcessResult createProcess(ProcessFamily family, const ProcessLaunch& launch);
CreateProcessResult launchUri(UriFamily family, const UriLaunch& launch);
CreateProcessResult regSvr32(const std::string& dllPath, bool silent, bool unregister, bool install, bool noRegister);

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
