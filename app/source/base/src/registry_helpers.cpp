/*
 * Offers typed registry reads and writes with wide strings on top of one process-wide store that
 * speaks UTF-8. Names and texts are converted on the way in and out, and reads go through
 * typedValue, which treats a value of the wrong type as missing. Sizes are reported in the UTF-16
 * layout of the other platform, not as the store's own byte counts. Store errors are reduced to
 * false, so callers cannot tell one failure from another.
 */
#include "lumora/base/registry_helpers.h"

#include "rinvo/text_convert.h"

#include <cstring>
#include <memory>

namespace utils {

namespace {

using lumora::registry::Registry;
using lumora::registry::Status;
using lumora::registry::Value;
using lumora::registry::ValueType;

// Opened on first use; LUMORA_REGISTRY_DIR moves it for tests. A store that cannot
// be opened leaves an empty one in memory for the run, so reads fail as for a
// missing value.
Registry& store() {
    // The choice is made once, on the first call of any helper, so LUMORA_REGISTRY_DIR has to be
    // set before that.
    static const std::shared_ptr<Registry> registry = [] {
        auto opened = Registry::openDefault();
        return opened ? opened : Registry::open(":memory:");
    }();
    return *registry;
}

std::string narrow(const std::wstring& text) {
    return Rinvo::wideToUtf8(text);
}

std::optional<Value> typedValue(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                                ValueType type) {
    auto value = store().value(root, narrow(subKey), narrow(name));
    // The match is exact: an ExpandString is refused where a String is asked for, although
    // queryRegistryValue measures both alike.
    if (!value || value->type != type)
        return std::nullopt;
    return value;
}

// Size of a text in the other platform's layout: UTF-16 units plus a NUL.
std::uint32_t utf16Bytes(const std::string& text) {
    std::uint32_t units = 1;
    // A character above 0xFFFF needs a surrogate pair in UTF-16 and counts twice. "ab" gives 3
    // units with the NUL, so 6 bytes.
    for (const wchar_t c : Rinvo::utf8ToWide(text))
        units += c > 0xFFFF ? 2 : 1;
    return units * 2;
}

bool enumerate(const std::vector<std::string>& all, RegistryRoot root, const std::wstring& subKey,
               std::vector<std::wstring>& names) {
    // Cleared before the check, so a missing key leaves an empty list and no stale names.
    names.clear();
    // An empty list from the store could mean an empty key or no key; this check tells them apart,
    // and an empty key succeeds.
    if (!store().keyExists(root, narrow(subKey)))
        return false;
    for (const std::string& name : all) {
        std::wstring wide = Rinvo::utf8ToWide(name);
        // Ends the whole listing, not just this entry: names after an overlong one are left out
        // too, and the result is still true.
        if (wide.size() >= kRegistryMaxName)
            break;
        names.push_back(std::move(wide));
    }
    return true;
}

bool write(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, const Value& value) {
    return store().setValue(root, narrow(subKey), narrow(name), value) == Status::Ok;
}

} // namespace

// Splits a block of NUL-terminated strings that is closed by one more NUL. For "a", NUL, "b", NUL,
// NUL it takes "a" and goes on at 2, takes "b" and goes on at 4, where the single NUL left is the
// closing one and ends the loop. The body runs before the test, so the result has at least one
// entry, and a block of just one NUL gives one empty string. Empty entries in between are kept.
std::vector<std::wstring> splitMultiString(const std::wstring& block) {
    std::vector<std::wstring> out;
    std::size_t at = 0;
    do {
        const std::size_t end = block.find(L'\0', at);
        out.push_back(block.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
        if (end == std::wstring::npos)
            break;
        at = end + 1;
    } while (at < block.size() && !(block.size() - at == 1 && block[at] == L'\0'));
    return out;
}

bool readRegistryDword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t& out) {
    const auto value = typedValue(root, subKey, name, ValueType::Number32);
    // On failure out becomes 0, unlike in the string readers, which leave out as it was.
    out = value ? std::get<std::uint32_t>(value->data) : 0;
    return value.has_value();
}

bool readRegistryQword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint64_t& out) {
    const auto value = typedValue(root, subKey, name, ValueType::Number64);
    out = value ? std::get<std::uint64_t>(value->data) : 0;
    return value.has_value();
}

bool readRegistryString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::wstring& out) {
    const auto value = typedValue(root, subKey, name, ValueType::String);
    if (!value)
        return false;
    const std::wstring text = Rinvo::utf8ToWide(value->text());
    // Cuts at the first embedded NUL; without one, find returns npos and substr takes the whole
    // text.
    out = text.substr(0, text.find(L'\0'));
    return true;
}

bool readRegistryMultiString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                             std::vector<std::wstring>& out) {
    const auto value = typedValue(root, subKey, name, ValueType::MultiString);
    if (!value)
        return false;
    // The list is rebuilt as a NUL-separated block and split again, so the result follows the
    // block's rules: an empty list comes back as one empty string, and an entry with an embedded
    // NUL comes back as several.
    std::wstring block;
    for (const std::string& text : std::get<std::vector<std::string>>(value->data)) {
        block += Rinvo::utf8ToWide(text);
        block += L'\0';
    }
    block += L'\0';
    out = splitMultiString(block);
    return true;
}

bool readRegistryBinary(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, void* buffer,
                        std::uint32_t& size) {
    const auto value = typedValue(root, subKey, name, ValueType::Binary);
    if (!value)
        return false;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(value->data);
    // size comes in as the buffer's capacity. A null buffer never fits, so such a call only asks
    // for the length.
    const bool fits = buffer && bytes.size() <= size;
    if (fits)
        std::memcpy(buffer, bytes.data(), bytes.size());
    // Set whether or not the data fit, so a caller can retry with a larger buffer. A missing value
    // or one of another type returned earlier and left size alone.
    size = static_cast<std::uint32_t>(bytes.size());
    return fits;
}

// Measures a value of any type without copying it to the caller. False has two meanings: the value
// is missing and size is untouched, or it is larger than kRegistryFirstTryBytes and size holds its
// full length.
bool queryRegistryValue(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t& size) {
    const auto value = store().value(root, narrow(subKey), narrow(name));
    if (!value)
        return false;
    std::uint64_t bytes = 0;
    switch (value->type) {
    case ValueType::String:
    case ValueType::ExpandString:
        bytes = utf16Bytes(value->text());
        break;
    case ValueType::MultiString:
        // The NUL that closes the list. "a" and "bc" then add 4 and 6 bytes, which makes 12.
        bytes = 2;
        for (const std::string& text : std::get<std::vector<std::string>>(value->data))
            bytes += utf16Bytes(text);
        break;
    case ValueType::Number32:
        bytes = 4;
        break;
    case ValueType::Number64:
        bytes = 8;
        break;
    case ValueType::Binary:
        bytes = std::get<std::vector<std::uint8_t>>(value->data).size();
        break;
    }
    size = static_cast<std::uint32_t>(bytes);
    return bytes <= kRegistryFirstTryBytes;
}

bool writeRegistryString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                         const std::wstring& value) {
    return write(root, subKey, name, Value::string(narrow(value)));
}

bool writeRegistryMultiString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                              const std::vector<std::wstring>& values) {
    std::vector<std::string> texts;
    for (const std::wstring& value : values)
        texts.push_back(narrow(value));
    return write(root, subKey, name, Value::multiString(std::move(texts)));
}

bool writeRegistryDword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t value) {
    return write(root, subKey, name, Value::number32(value));
}

bool writeRegistryQword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint64_t value) {
    return write(root, subKey, name, Value::number64(value));
}

bool writeRegistryBinary(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, const void* data,
                         std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Null data is stored as an empty value whatever size says, so no arithmetic is done on a null
    // pointer.
    return write(root, subKey, name, Value::binary(std::vector<std::uint8_t>(bytes, bytes + (bytes ? size : 0))));
}

bool createRegistryKey(RegistryRoot root, const std::wstring& subKey) {
    return store().createKey(root, narrow(subKey)) == Status::Ok;
}

bool deleteRegistryTree(RegistryRoot root, const std::wstring& subKey) {
    return store().deleteTree(root, narrow(subKey)) == Status::Ok;
}

bool deleteRegistryValue(RegistryRoot root, const std::wstring& subKey, const std::wstring& name) {
    return store().deleteValue(root, narrow(subKey), narrow(name)) == Status::Ok;
}

bool enumRegistrySubKeys(RegistryRoot root, const std::wstring& subKey, std::vector<std::wstring>& names) {
    // The names are fetched before enumerate checks that the key exists, so for a missing key they
    // are simply dropped.
    return enumerate(store().subkeys(root, narrow(subKey)), root, subKey, names);
}

bool enumRegistryValues(RegistryRoot root, const std::wstring& subKey, std::vector<std::wstring>& names) {
    return enumerate(store().valueNames(root, narrow(subKey)), root, subKey, names);
}

} // namespace utils
