#include "launcher_requests.h"

#include "lumora/winrt/json.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

// Only a record naming a package is sent, and then with its service name even
// when that is empty.
void addAppServiceInfo(JsonObject& request, const AppServiceInfoEx* appServiceInfo) {
    if (!appServiceInfo || appServiceInfo->PackageFamilyName().empty())
        return;
    JsonObject info;
    info.SetNamedValue("packageFamilyName", JsonValue::CreateStringValue(appServiceInfo->PackageFamilyName()));
    info.SetNamedValue("appServiceName", JsonValue::CreateStringValue(appServiceInfo->AppServiceName()));
    request.SetNamedValue("appServiceInfo", info);
}

void addIfNotEmpty(JsonObject& request, const char* name, const std::string& value) {
    if (!value.empty())
        request.SetNamedValue(name, JsonValue::CreateStringValue(value));
}

} // namespace

bool isSafePathText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte < 0x20 || byte == 0x7F)
            return false;
        // U+0080..U+009F, the C1 controls, in UTF-8.
        if (byte == 0xC2 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return false;
        }
    }
    return true;
}

std::string processRequest(const std::string& path, bool elevated, bool redirectToLocalCache,
                           const std::string& arguments, const std::string& workingDirectory,
                           const AppServiceInfoEx* appServiceInfo) {
    JsonObject request;
    request.SetNamedValue("path", JsonValue::CreateStringValue(path));
    request.SetNamedValue("elevated", JsonValue::CreateBooleanValue(elevated));
    request.SetNamedValue("redirectToLocalCache", JsonValue::CreateBooleanValue(redirectToLocalCache));
    addIfNotEmpty(request, "arguments", arguments);
    addIfNotEmpty(request, "workingDirectory", workingDirectory);
    addAppServiceInfo(request, appServiceInfo);
    return request.Stringify();
}

std::string uriRequest(const std::string& uri, bool elevated, const DictionaryEx* headers, const std::string& arguments,
                       const AppServiceInfoEx* appServiceInfo) {
    JsonObject request;
    request.SetNamedValue("uri", JsonValue::CreateStringValue(uri));
    request.SetNamedValue("elevated", JsonValue::CreateBooleanValue(elevated));
    if (headers) {
        auto items = headers->Items();
        if (!items.empty()) {
            // A later item with the same key replaces the earlier value.
            JsonObject members;
            for (const auto& item : items)
                members.SetNamedValue(item.Key, JsonValue::CreateStringValue(item.Value));
            request.SetNamedValue("headers", members);
        }
    }
    addIfNotEmpty(request, "arguments", arguments);
    addAppServiceInfo(request, appServiceInfo);
    return request.Stringify();
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
