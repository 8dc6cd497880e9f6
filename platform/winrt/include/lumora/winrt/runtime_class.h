// Bases of every runtime-class object and of every activation factory.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/error.h"

#include <memory>
#include <string>

namespace lumora::winrt {

class LUMORA_API Inspectable {
public:
    virtual ~Inspectable() = default;
    // The full name, namespace and class, under which the class is activated.
    virtual std::string runtimeClassName() const = 0;
};

// Found by class name; a factory also implements the class's statics and creation
// interfaces, which callers reach with a dynamic cast.
class LUMORA_API ActivationFactory : public Inspectable {
public:
    virtual std::shared_ptr<Inspectable> ActivateInstance() {
        throw Error(hresult::notImplemented, runtimeClassName() + " cannot be created by its default constructor");
    }
};

} // namespace lumora::winrt
