// The reference count and interface query of an object that implements one interface
// and is freed with its last reference.
#pragma once

#include "lumora/dshow/com.h"

#include <atomic>

namespace lumora::dshow {

template <typename Interface, const IID& kInterfaceId> class ComObject : public Interface {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == kInterfaceId) {
            AddRef();
            *out = static_cast<Interface*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<std::uint32_t> references_{0};
};

} // namespace lumora::dshow
