// Result and record classes of the registry component.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/json.h"
#include "lumora/winrt/runtime_class.h"
#include "service_records/object_result_fields.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK {

// Objects hand out their holder itself, so it is shared by reference.
using JsonHolder = std::shared_ptr<lumora::winrt::json::JsonObject>;

// One registry value: the service's value-type number and the JSON object whose
// member "valueData" carries the value. Not synchronized.
class LUMORA_API RegistryValueResultEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.RegistryValueResultEx";
    std::string runtimeClassName() const override { return className; }

    // Data type 0 and a new empty holder.
    RegistryValueResultEx();
    // Keeps `holder` itself; a null holder is refused with invalidArgument.
    RegistryValueResultEx(std::int32_t dataType, JsonHolder holder);

    std::int32_t DataType() const { return dataType_; }
    void DataType(std::int32_t value) { dataType_ = value; }
    const JsonHolder& ValueObject() const { return holder_; }
    // Replaces the holder only (null refused with invalidArgument).
    void ValueObject(JsonHolder holder);

    // "valueData" truncated toward zero; without such a number the read fails
    // with hresult::fail and the message "CantParseJSON".
    std::int32_t Int32Value() const;
    // "valueData" truncated toward zero; fails with the JSON layer's error.
    std::int64_t Int64Value() const;
    // "valueData" as text; fails with the JSON layer's error.
    std::string StringValue() const;

    // Each replaces the holder by a new one holding only "valueData" and sets the
    // matching data type: 4, 11 and 1.
    void Int32Value(std::int32_t value);
    void Int64Value(std::int64_t value);
    void StringValue(std::string value);

private:
    std::int32_t dataType_;
    JsonHolder holder_;
};

using RegistryValue = std::shared_ptr<RegistryValueResultEx>;

// Orders key texts as UTF-16 code units compare, which is how the service's
// callers order names; for UTF-8 text only characters past U+FFFF differ from
// plain byte order.
struct LUMORA_API OrdinalLess {
    bool operator()(std::string_view left, std::string_view right) const;
};

using RegistryValueMap = std::map<std::string, RegistryValue, OrdinalLess>;

class LUMORA_API IRegistryValueResultExFactory {
public:
    virtual ~IRegistryValueResultExFactory() = default;
    virtual RegistryValue CreateInstance(std::int32_t dataType, JsonHolder holder) = 0;
};

// An ordered map from names to values. Not synchronized.
class LUMORA_API DictionaryEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.DictionaryEx";
    std::string runtimeClassName() const override { return className; }

    DictionaryEx() = default;
    explicit DictionaryEx(RegistryValueMap entries) : entries_(std::move(entries)) {}

    const RegistryValueMap& Entries() const { return entries_; }
    // Adds every pair, replacing the values of names already present; removes nothing.
    void Entries(const RegistryValueMap& pairs);

private:
    RegistryValueMap entries_;
};

class LUMORA_API IDictionaryExFactory {
public:
    virtual ~IDictionaryExFactory() = default;
    virtual std::shared_ptr<DictionaryEx> CreateInstance(const RegistryValueMap& entries) = 0;
};

// A record no operation of this component fills: a text, a flag and an object.
class LUMORA_API EnumerateDirectoryResultNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.EnumerateDirectoryResultNative";
    std::string runtimeClassName() const override { return className; }

    const std::string& Path() const { return path_; }
    void Path(std::string value) { path_ = std::move(value); }
    bool IsDirectory() const { return isDirectory_; }
    void IsDirectory(bool value) { isDirectory_ = value; }
    const std::shared_ptr<lumora::winrt::Inspectable>& FoundSubItems() const { return foundSubItems_; }
    void FoundSubItems(std::shared_ptr<lumora::winrt::Inspectable> value) { foundSubItems_ = std::move(value); }

private:
    std::string path_;
    bool isDirectory_ = false;
    std::shared_ptr<lumora::winrt::Inspectable> foundSubItems_;
};

// A record no operation of this component fills: five texts.
class LUMORA_API WindowsRegistryObjectResultNative : public lumora::winrt::Inspectable,
                                                     public lumora::service::ObjectResultFields {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.WindowsRegistryObjectResultNative";
    std::string runtimeClassName() const override { return className; }
};

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK
