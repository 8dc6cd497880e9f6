// The component-object conventions the filter is written against: result codes,
// globally unique identifiers, reference-counted interfaces found by identifier, and
// the per-thread library initialisation.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace lumora::dshow {

using HRESULT = std::int32_t;

// Failure codes have the top bit set and are therefore negative as signed 32-bit numbers. S_FALSE
// is a success as well, so SUCCEEDED does not tell it from S_OK; compare with S_OK where the
// difference matters.
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT E_PROP_SET_UNSUPPORTED = static_cast<HRESULT>(0x80070492);
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490);
// Media-framework results.
inline constexpr HRESULT VFW_S_NO_MORE_ITEMS = 0x00040103;
inline constexpr HRESULT VFW_E_NOT_CONNECTED = static_cast<HRESULT>(0x80040209);
inline constexpr HRESULT VFW_E_ALREADY_CONNECTED = static_cast<HRESULT>(0x80040204);
inline constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = static_cast<HRESULT>(0x80040207);
inline constexpr HRESULT VFW_E_NOT_COMMITTED = static_cast<HRESULT>(0x80040211);
inline constexpr HRESULT VFW_E_NOT_STOPPED = static_cast<HRESULT>(0x80040224);
inline constexpr HRESULT VFW_E_SIZENOTSET = static_cast<HRESULT>(0x80040212);

constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}
// A system error number as a result code.
constexpr HRESULT resultFromError(int error) {
    // Error 87 is 0x57 and becomes 0x80070057, the value of E_INVALIDARG. Zero stays S_OK, and a
    // negative value passes unchanged, so a failure code is not wrapped a second time. Only the
    // low 16 bits of a positive number are kept.
    return error <= 0 ? static_cast<HRESULT>(error)
                      : static_cast<HRESULT>(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

struct GUID {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) {
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            if (a.data4[i] != b.data4[i]) {
                return false;
            }
        }
        return true;
    }
};
// 4 + 2 + 2 + 8 bytes, so the structure has no padding.
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using CLSID = GUID;

namespace detail {
// Reads `count` digits from position `from`: "1C" gives 1 * 16 + 12 = 28. Lower case is tested
// first because its letters have the highest character codes. Nothing is validated, and more than
// 8 digits would not fit the result.
constexpr std::uint32_t hexValue(const char* text, int from, int count) {
    std::uint32_t value = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = text[i];
        value = value * 16 + static_cast<std::uint32_t>(c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0');
    }
    return value;
}
} // namespace detail

// From the braced text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr GUID guidFromText(const char* text) {
    GUID guid;
    // The brace is at position 0 and the hyphens are at 9, 14, 19 and 24, so the groups start at
    // 1, 10, 15, 20 and 25. The last byte is read at 35 and 36, so a shorter text must not be
    // passed.
    guid.data1 = detail::hexValue(text, 1, 8);
    guid.data2 = static_cast<std::uint16_t>(detail::hexValue(text, 10, 4));
    guid.data3 = static_cast<std::uint16_t>(detail::hexValue(text, 15, 4));
    guid.data4[0] = static_cast<std::uint8_t>(detail::hexValue(text, 20, 2));
    guid.data4[1] = static_cast<std::uint8_t>(detail::hexValue(text, 22, 2));
    for (int i = 0; i < 6; ++i) {
        guid.data4[2 + i] = static_cast<std::uint8_t>(detail::hexValue(text, 25 + 2 * i, 2));
    }
    return guid;
}

// The braced upper-case text form.
std::string guidText(const GUID& guid);

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_IUnknown = guidFromText("{E9190BF3-B3B8-4E12-B6E1-227247EBA5E2}");
inline constexpr IID IID_IClassFactory = guidFromText("{2EB8E98D-7454-46FC-8A7F-56E444E8A372}");

class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // Protected and not virtual: an object cannot be deleted through an interface pointer, only
    // given up with Release.
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Holds one reference.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static ComPtr adopt(T* raw) {
        // No AddRef here, so the caller must not release the same reference again.
        ComPtr pointer;
        pointer.raw_ = raw;
        return pointer;
    }
    ComPtr(const ComPtr& other) : raw_(other.raw_) {
        if (raw_ != nullptr) {
            raw_->AddRef();
        }
    }
    ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
    // The parameter is already a copy or a moved-in pointer. After the swap it holds the old
    // object and releases it on return, which also makes self-assignment harmless.
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(raw_, other.raw_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (raw_ != nullptr) {
            // The member is cleared before Release runs, so code reached from the object's
            // destruction finds this pointer empty.
            std::exchange(raw_, nullptr)->Release();
        }
    }
    // The result is borrowed: no reference is added, and it is valid only while some reference
    // keeps the object alive.
    T* get() const { return raw_; }
    T* operator->() const { return raw_; }
    explicit operator bool() const { return raw_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    T** put() {
        // Without this the callee would overwrite the old pointer and its reference would never be
        // released.
        reset();
        return &raw_;
    }
    // The slot is only reinterpreted, not converted, so the callee must store a pointer of exactly
    // type T*, as QueryInterface does when asked for T's own identifier.
    void** putVoid() { return reinterpret_cast<void**>(put()); }

private:
    T* raw_ = nullptr;
};

// Per-thread library initialisation: S_OK the first time on a thread, S_FALSE when the
// thread had initialised it already.
HRESULT CoInitialize();
void CoUninitialize();
void CoFreeUnusedLibraries();

} // namespace lumora::dshow
