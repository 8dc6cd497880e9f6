// Results and arguments of the file-system component.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"
#include "service_records/object_result_fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK {

struct FileSystemItem {
    std::string Path;
    bool IsDirectory = false;
};

// Passed on to the file-system service as their numbers; their values are the
// service's, so none are named here.
enum class TextEncodingsNative : std::int32_t {};
enum class WriteModeNative : std::int32_t {};

class LUMORA_API EnumerateDirectoryResultNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.FileSystemNativeSDK.EnumerateDirectoryResultNative";
    std::string runtimeClassName() const override { return className; }

    using ItemList = std::shared_ptr<const std::vector<FileSystemItem>>;

    const std::string& Path() const { return path_; }
    void Path(std::string value) { path_ = std::move(value); }
    bool IsDirectory() const { return isDirectory_; }
    void IsDirectory(bool value) { isDirectory_ = value; }
    // Null until a listing filled it; the enumerated directory comes first, then
    // everything below it, depth first.
    const ItemList& FoundSubItems() const { return foundSubItems_; }
    void FoundSubItems(ItemList value) { foundSubItems_ = std::move(value); }

private:
    std::string path_;
    bool isDirectory_ = false;
    ItemList foundSubItems_;
};

class LUMORA_API FileSystemObjectResultNative : public lumora::winrt::Inspectable,
                                                public lumora::service::ObjectResultFields {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.FileSystemNativeSDK.FileSystemObjectResultNative";
    std::string runtimeClassName() const override { return className; }
};

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK
