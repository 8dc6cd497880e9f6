#include "reply_readers.h"

#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail {

using lumora::winrt::json::JsonObject;

namespace {

// A reply nested deeper than the limit is refused like any other malformed reply.
void requireShallow(const std::string& reply) {
    using lumora::winrt::json::kMaxNesting;
    if (lumora::winrt::json::NestingDepth(reply) > kMaxNesting)
        throw lumora::winrt::Error(lumora::winrt::hresult::invalidJsonString,
                                   "the reply nests deeper than " + std::to_string(kMaxNesting) + " levels");
}

} // namespace

bool readLenientBoolean(std::int32_t status, const std::string& reply) {
    if (status != 0)
        return false;
    auto parsed = JsonObject::TryParse(reply);
    return parsed ? parsed->GetNamedBoolean("result") : false;
}

std::string readLenientString(std::int32_t status, const std::string& reply) {
    if (status != 0)
        return {};
    auto parsed = JsonObject::TryParse(reply);
    return parsed ? parsed->GetNamedString("result") : std::string();
}

bool readStrictBoolean(std::int32_t status, const std::string& reply) {
    if (status != 0)
        return false;
    return JsonObject::Parse(reply).GetNamedBoolean("result");
}

std::vector<FileSystemItem> flattenItems(const JsonObject& top) {
    // An explicit stack rather than recursion, so a deep reply cannot exhaust the
    // thread's stack; children go on it in reverse to come off in order. The items on
    // it share the parsed reply, so each is visited once, without a copy.
    std::vector<FileSystemItem> items;
    std::vector<JsonObject> pending{top};
    while (!pending.empty()) {
        JsonObject item = std::move(pending.back());
        pending.pop_back();
        items.push_back({item.GetNamedString("path"), item.GetNamedBoolean("isDirectory")});
        if (!item.HasKey("foundSubItems"))
            continue;
        auto children = item.GetNamedArray("foundSubItems");
        for (std::size_t i = children.Size(); i > 0; --i)
            pending.push_back(children.GetObjectAt(i - 1));
    }
    return items;
}

void readDirectoryListing(std::int32_t status, const std::string& reply, EnumerateDirectoryResultNative& listing) {
    if (status != 0)
        throw lumora::winrt::Error(status, "RpcClient::ExecuteCommandWithEndpointAsync returned error");
    // Checked before the lenient parse, which would take a deep reply for no JSON.
    requireShallow(reply);
    auto parsed = JsonObject::TryParse(reply);
    if (!parsed || !parsed->HasKey("result"))
        return;
    auto result = parsed->GetNamedObject("result");
    std::string path = result.GetNamedString("path");
    bool isDirectory = result.GetNamedBoolean("isDirectory");
    auto items = std::make_shared<const std::vector<FileSystemItem>>(flattenItems(result));
    listing.Path(std::move(path));
    listing.IsDirectory(isDirectory);
    listing.FoundSubItems(std::move(items));
}

void readFileProperties(const std::string& reply, FileSystemObjectResultNative& properties) {
    requireShallow(reply);
    auto parsed = JsonObject::Parse(reply);
    auto result = parsed.GetNamedObject("result");
    properties.FileVersion(result.GetNamedString("fileVersion"));
    properties.FileSize(result.GetNamedString("fileSize"));
    properties.CreationDate(result.GetNamedString("creationDate"));
    properties.ModifiedDate(result.GetNamedString("modifiedDate"));
    properties.CertSubject(result.GetNamedString("certSubject"));
}

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail
