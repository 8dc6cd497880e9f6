#include "windows_registry_native_sdk/registry_records.h"

#include "lumora/winrt/error.h"
#include "service_envelope/numbers.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK {
namespace {

using lumora::winrt::Error;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;
namespace hresult = lumora::winrt::hresult;

constexpr const char* kValueData = "valueData";

JsonHolder required(JsonHolder holder) {
    if (!holder)
        throw Error(hresult::invalidArgument, "a registry value needs a holder object");
    return holder;
}

JsonHolder holding(const JsonValue& value) {
    auto holder = std::make_shared<JsonObject>();
    holder->SetNamedValue(kValueData, value);
    return holder;
}

// Lead bytes of U+E000..U+FFFF (0xEE, 0xEF) come before those of the characters
// past U+FFFF (0xF0..0xF4) in UTF-8, after them in UTF-16, whose surrogates are
// 0xD800..0xDFFF.
int utf16Rank(unsigned char byte) {
    return byte >= 0xF0 ? byte - 0x10 : byte + 0x10;
}

} // namespace

RegistryValueResultEx::RegistryValueResultEx() : dataType_(0), holder_(std::make_shared<JsonObject>()) {}

RegistryValueResultEx::RegistryValueResultEx(std::int32_t dataType, JsonHolder holder)
    : dataType_(dataType), holder_(required(std::move(holder))) {}

void RegistryValueResultEx::ValueObject(JsonHolder holder) {
    holder_ = required(std::move(holder));
}

std::int32_t RegistryValueResultEx::Int32Value() const {
    double number;
    try {
        number = holder_->GetNamedNumber(kValueData);
    } catch (const Error&) {
        throw Error(hresult::fail, "CantParseJSON");
    }
    return lumora::service::toInt32(number);
}

std::int64_t RegistryValueResultEx::Int64Value() const {
    return lumora::service::toInt64(holder_->GetNamedNumber(kValueData));
}

std::string RegistryValueResultEx::StringValue() const {
    return holder_->GetNamedString(kValueData);
}

void RegistryValueResultEx::Int32Value(std::int32_t value) {
    holder_ = holding(JsonValue::CreateNumberValue(value));
    dataType_ = 4;
}

void RegistryValueResultEx::Int64Value(std::int64_t value) {
    // A JSON number is a double: beyond 2^53 the value is rounded, as the service reads it.
    holder_ = holding(JsonValue::CreateNumberValue(static_cast<double>(value)));
    dataType_ = 11;
}

void RegistryValueResultEx::StringValue(std::string value) {
    holder_ = holding(JsonValue::CreateStringValue(std::move(value)));
    dataType_ = 1;
}

bool OrdinalLess::operator()(std::string_view left, std::string_view right) const {
    std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto a = static_cast<unsigned char>(left[i]);
        auto b = static_cast<unsigned char>(right[i]);
        if (a == b)
            continue;
        // Both differ at a character's first byte or inside one character; only
        // the first case with two high lead bytes orders differently.
        if (a >= 0xEE && b >= 0xEE)
            return utf16Rank(a) < utf16Rank(b);
        return a < b;
    }
    return left.size() < right.size();
}

void DictionaryEx::Entries(const RegistryValueMap& pairs) {
    for (const auto& [name, value] : pairs)
        entries_.insert_or_assign(name, value);
}

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK
