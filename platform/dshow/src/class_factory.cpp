#include "lumora/dshow/base/class_factory.h"

#include "lumora/dshow/base/object_count.h"

namespace lumora::dshow {

namespace {

class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(const FactoryTemplate& entry) : entry_(entry) { objectCreated(); }
    ~ClassFactory() { objectDestroyed(); }

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            AddRef();
            *out = static_cast<IClassFactory*>(this);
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

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        HRESULT result = S_OK;
        IUnknown* object = entry_.create(nullptr, &result);
        if (object == nullptr) {
            return FAILED(result) ? result : E_OUTOFMEMORY;
        }
        if (FAILED(result)) {
            object->AddRef();
            object->Release();
            return result;
        }
        // Held for the query, so a refused interface frees the new object.
        object->AddRef();
        result = object->QueryInterface(iid, out);
        object->Release();
        return result;
    }
    HRESULT LockServer(bool lock) override {
        lockServer(lock);
        return S_OK;
    }

private:
    std::atomic<std::uint32_t> references_{0};
    const FactoryTemplate& entry_;
};

} // namespace

HRESULT getClassObject(std::span<const FactoryTemplate> table, const CLSID& clsid, const IID& iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IClassFactory)) {
        return E_NOINTERFACE;
    }
    for (const FactoryTemplate& entry : table) {
        if (entry.clsid == clsid) {
            auto* factory = new ClassFactory(entry);
            factory->AddRef();
            const HRESULT result = factory->QueryInterface(iid, out);
            factory->Release();
            return result;
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace lumora::dshow
