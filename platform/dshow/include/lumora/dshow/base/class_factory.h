// The class factory of a module's table of creatable classes.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <span>

namespace lumora::dshow {

struct FactoryTemplate {
    std::wstring name;
    CLSID clsid;
    // Returns the new object without a reference, or null with `result` set.
    IUnknown* (*create)(IUnknown* outer, HRESULT* result);
    void (*initialise)(bool loading, const CLSID* clsid);
    const RegFilter2* setup;
};

HRESULT getClassObject(std::span<const FactoryTemplate> table, const CLSID& clsid, const IID& iid, void** out);

} // namespace lumora::dshow
