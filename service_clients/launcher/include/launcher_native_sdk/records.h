// Argument records of the launcher component: HTTP-style headers of a URI launch
// and the app service a launched process is bound to.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK {

// Progress texts of a URI launch; may be empty.
using ProgressCallback = std::function<void(const std::string& progress)>;

struct DictionaryItem {
    std::string Key;
    std::string Value;
};

// Items in insertion order; the same key may be added more than once.
class LUMORA_API DictionaryEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.DictionaryEx";
    std::string runtimeClassName() const override { return className; }

    void Add(std::string key, std::string value) { items_.push_back({std::move(key), std::move(value)}); }
    std::vector<DictionaryItem> Items() const { return items_; }

private:
    std::vector<DictionaryItem> items_;
};

class LUMORA_API AppServiceInfoEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.AppServiceInfoEx";
    std::string runtimeClassName() const override { return className; }

    AppServiceInfoEx() = default;
    AppServiceInfoEx(std::string packageFamilyName, std::string appServiceName)
        : packageFamilyName_(std::move(packageFamilyName)), appServiceName_(std::move(appServiceName)) {}

    const std::string& PackageFamilyName() const { return packageFamilyName_; }
    void PackageFamilyName(std::string value) { packageFamilyName_ = std::move(value); }
    const std::string& AppServiceName() const { return appServiceName_; }
    void AppServiceName(std::string value) { appServiceName_ = std::move(value); }

private:
    std::string packageFamilyName_;
    std::string appServiceName_;
};

// The creation interface of AppServiceInfoEx's activation factory.
class LUMORA_API IAppServiceInfoExFactory {
public:
    virtual ~IAppServiceInfoExFactory() = default;
    virtual std::shared_ptr<AppServiceInfoEx> CreateInstance(const std::string& packageFamilyName,
                                                             const std::string& appServiceName) = 0;
};

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK
