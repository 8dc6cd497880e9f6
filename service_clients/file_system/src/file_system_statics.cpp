// Each static builds its request, sends it on the static road and finishes when
// the service has answered. The coroutines take their arguments by value: they
// outlive the caller's references.
#include "file_system_statics.h"

#include "lumora/winrt/json.h"
#include "reply_readers.h"
#include "service_envelope/object_count.h"
#include "service_envelope/rpc_access.h"

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail {
namespace {

using lumora::winrt::AsyncOperation;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

constexpr const char* kEndpoint = "TQSysInfoRpcEndpoint";
constexpr const char* kService = "FileSystemService";

// `reply` must live until the operation finishes: it is a local of the awaiting coroutine.
AsyncOperation<std::int32_t> send(std::int32_t code, const JsonObject& request, std::string& reply) {
    return lumora::service::rpcClientStatics()->ExecuteCommandWithEndpointAsync(
        kEndpoint, kService, code, request.Stringify(), lumora::service::ignoringProgress(), reply);
}

JsonObject pathRequest(const std::string& path) {
    JsonObject request;
    request.SetNamedValue("path", JsonValue::CreateStringValue(path));
    return request;
}

JsonObject pathPairRequest(const std::string& path, const std::string& dstpath) {
    auto request = pathRequest(path);
    request.SetNamedValue("dstpath", JsonValue::CreateStringValue(dstpath));
    return request;
}

AsyncOperation<bool> lenientBoolean(std::int32_t code, JsonObject request) {
    std::string reply;
    std::int32_t status = co_await send(code, request, reply);
    co_return readLenientBoolean(status, reply);
}

AsyncOperation<bool> strictBoolean(std::int32_t code, JsonObject request) {
    std::string reply;
    std::int32_t status = co_await send(code, request, reply);
    co_return readStrictBoolean(status, reply);
}

AsyncOperation<std::string> pathText(std::string path) {
    std::string reply;
    std::int32_t status = co_await send(4, pathRequest(path), reply);
    co_return readLenientString(status, reply);
}

AsyncOperation<std::shared_ptr<EnumerateDirectoryResultNative>> enumerateDirectory(std::string path,
                                                                                   bool doRecursiveSearch) {
    auto listing = lumora::service::makeObject<EnumerateDirectoryResultNative>();
    JsonObject request;
    request.SetNamedValue("doRecursiveSearch", JsonValue::CreateBooleanValue(doRecursiveSearch));
    request.SetNamedValue("path", JsonValue::CreateStringValue(path));
    std::string reply;
    std::int32_t status = co_await send(16, request, reply);
    readDirectoryListing(status, reply, *listing);
    co_return listing;
}

AsyncOperation<std::shared_ptr<FileSystemObjectResultNative>> fileSystemObject(std::string path) {
    std::string reply;
    co_await send(64, pathRequest(path), reply);
    auto properties = lumora::service::makeObject<FileSystemObjectResultNative>();
    readFileProperties(reply, *properties);
    co_return properties;
}

} // namespace

AsyncOperation<bool> FileSystemStatics::DirectoryExists(Str path) {
    return lenientBoolean(2, pathRequest(path));
}

AsyncOperation<std::string> FileSystemStatics::GetPathText(Str path) {
    return pathText(path);
}

AsyncOperation<bool> FileSystemStatics::WriteFileContents(Str path, Str writeContents, TextEncodingsNative encoding,
                                                          WriteModeNative writeMode) {
    auto request = pathRequest(path);
    request.SetNamedValue("writeContents", JsonValue::CreateStringValue(writeContents));
    request.SetNamedValue("encoding", JsonValue::CreateNumberValue(static_cast<std::int32_t>(encoding)));
    request.SetNamedValue("writeMode", JsonValue::CreateNumberValue(static_cast<std::int32_t>(writeMode)));
    return lenientBoolean(8, std::move(request));
}

AsyncOperation<std::shared_ptr<EnumerateDirectoryResultNative>>
FileSystemStatics::EnumerateDirectory(Str path, bool doRecursiveSearch) {
    return enumerateDirectory(path, doRecursiveSearch);
}

AsyncOperation<bool> FileSystemStatics::RunPathCommand128(Str path) {
    return strictBoolean(128, pathRequest(path));
}

AsyncOperation<bool> FileSystemStatics::RunPathPairCommand32(Str path, Str dstpath) {
    return strictBoolean(32, pathPairRequest(path, dstpath));
}

AsyncOperation<bool> FileSystemStatics::RunPathPairCommand512(Str path, Str dstpath) {
    return strictBoolean(512, pathPairRequest(path, dstpath));
}

AsyncOperation<bool> FileSystemStatics::DeleteFileSystemObject(Str path, bool deleteParentObject) {
    auto request = pathRequest(path);
    request.SetNamedValue("deleteParentObject", JsonValue::CreateBooleanValue(deleteParentObject));
    return strictBoolean(256, std::move(request));
}

AsyncOperation<std::shared_ptr<FileSystemObjectResultNative>> FileSystemStatics::GetFileSystemObject(Str path) {
    return fileSystemObject(path);
}

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail
