#include "lumora/dshow/base/registration.h"

#include "lumora/dshow/base/com_object.h"
#include "lumora/dshow/base/object_count.h"
#include "lumora/registry/registry.h"

#include <mutex>

namespace lumora::dshow {

using lumora::registry::Registry;
using lumora::registry::Root;
using lumora::registry::Status;
using lumora::registry::Value;

std::string toUtf8(const std::wstring& text) {
    std::string result;
    for (wchar_t wide : text) {
        auto c = static_cast<std::uint32_t>(wide);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

namespace {

std::string classKey(const CLSID& clsid) {
    return "CLSID\\" + guidText(clsid);
}

HRESULT fromStatus(Status status) {
    switch (status) {
    case Status::Ok:
        return S_OK;
    case Status::NotFound:
        return resultFromError(2); // the file-not-found code of the other platform
    default:
        return E_FAIL;
    }
}

void appendNumber(std::vector<std::uint8_t>& bytes, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(number >> shift));
    }
}

void appendGuid(std::vector<std::uint8_t>& bytes, const GUID* guid) {
    const GUID value = guid != nullptr ? *guid : GUID_NULL;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(GUID));
}

void appendText(std::vector<std::uint8_t>& bytes, const std::wstring& text) {
    const std::string utf8 = toUtf8(text);
    appendNumber(bytes, static_cast<std::uint32_t>(utf8.size()));
    bytes.insert(bytes.end(), utf8.begin(), utf8.end());
}

// The mapper's filter data: version, merit, then per pin its flags, what it connects
// to and its media types, little-endian.
std::vector<std::uint8_t> filterData(const RegFilter2& data) {
    std::vector<std::uint8_t> bytes;
    appendNumber(bytes, data.version);
    appendNumber(bytes, data.merit);
    appendNumber(bytes, static_cast<std::uint32_t>(data.pins.size()));
    for (const RegFilterPins& pin : data.pins) {
        appendText(bytes, pin.name);
        appendNumber(bytes,
                     (pin.rendered ? 1u : 0u) | (pin.output ? 2u : 0u) | (pin.zero ? 4u : 0u) | (pin.many ? 8u : 0u));
        appendGuid(bytes, pin.connectsToFilter);
        appendText(bytes, pin.connectsToPin);
        appendNumber(bytes, static_cast<std::uint32_t>(pin.mediaTypes.size()));
        for (const RegPinType& type : pin.mediaTypes) {
            appendGuid(bytes, type.majorType);
            appendGuid(bytes, type.minorType);
        }
    }
    return bytes;
}

class FilterMapper final : public ComObject<IFilterMapper2, IID_IFilterMapper2> {
public:
    FilterMapper() { objectCreated(); }
    ~FilterMapper() override { objectDestroyed(); }

    HRESULT RegisterFilter(const CLSID& filter, const std::wstring& name, const CLSID* category,
                           const std::wstring* instance, const RegFilter2& data) override {
        auto registry = Registry::openDefault();
        if (!registry) {
            return E_FAIL;
        }
        const std::string key = filterInstanceKey(category != nullptr ? *category : GUID_NULL, instance, filter);
        HRESULT result =
            fromStatus(registry->setValue(Root::ClassesRoot, key, "FriendlyName", Value::string(toUtf8(name))));
        if (SUCCEEDED(result)) {
            result = fromStatus(registry->setValue(Root::ClassesRoot, key, "CLSID", Value::string(guidText(filter))));
        }
        if (SUCCEEDED(result)) {
            result =
                fromStatus(registry->setValue(Root::ClassesRoot, key, "FilterData", Value::binary(filterData(data))));
        }
        return result;
    }

    HRESULT UnregisterFilter(const CLSID* category, const std::wstring* instance, const CLSID& filter) override {
        auto registry = Registry::openDefault();
        if (!registry) {
            return E_FAIL;
        }
        return fromStatus(registry->deleteTree(
            Root::ClassesRoot, filterInstanceKey(category != nullptr ? *category : GUID_NULL, instance, filter)));
    }
};

std::mutex providerLock;
ClassProvider provider;

} // namespace

std::string filterInstanceKey(const CLSID& category, const std::wstring* instance, const CLSID& filter) {
    return classKey(category) + "\\Instance\\" + (instance != nullptr ? toUtf8(*instance) : guidText(filter));
}

HRESULT registerServer(const CLSID& clsid, const std::wstring& name, const std::filesystem::path& server,
                       const std::string& threadingModel, const std::string& serverType) {
    auto registry = Registry::openDefault();
    if (!registry) {
        return E_FAIL;
    }
    const std::string key = classKey(clsid);
    HRESULT result = fromStatus(registry->setValue(Root::ClassesRoot, key, "", Value::string(toUtf8(name))));
    if (SUCCEEDED(result)) {
        result = fromStatus(
            registry->setValue(Root::ClassesRoot, key + "\\" + serverType, "", Value::string(server.string())));
    }
    if (SUCCEEDED(result)) {
        result = fromStatus(registry->setValue(Root::ClassesRoot, key + "\\" + serverType, "ThreadingModel",
                                               Value::string(threadingModel)));
    }
    return result;
}

HRESULT unregisterServer(const CLSID& clsid) {
    auto registry = Registry::openDefault();
    if (!registry) {
        return E_FAIL;
    }
    const Status status = registry->deleteTree(Root::ClassesRoot, classKey(clsid));
    return status == Status::NotFound ? S_OK : fromStatus(status);
}

void setClassProvider(ClassProvider replacement) {
    std::lock_guard guard(providerLock);
    provider = std::move(replacement);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    {
        std::lock_guard guard(providerLock);
        if (provider) {
            return provider(clsid, iid, out);
        }
    }
    if (!(clsid == CLSID_FilterMapper2)) {
        return REGDB_E_CLASSNOTREG;
    }
    auto* mapper = new FilterMapper();
    mapper->AddRef();
    const HRESULT result = mapper->QueryInterface(iid, out);
    mapper->Release();
    return result;
}

} // namespace lumora::dshow
