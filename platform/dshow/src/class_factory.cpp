#include "lumora/dshow/base/class_factory.h"

#include "lumora/dshow/base/com_object.h"
#include "lumora/dshow/base/object_count.h"

namespace lumora::dshow {

namespace {

class ClassFactory final : public ComObject<IClassFactory, IID_IClassFactory> {
public:
    explicit ClassFactory(const FactoryTemplate& entry) : entry_(entry) { objectCreated(); }
    ~ClassFactory() override { objectDestroyed(); }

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
