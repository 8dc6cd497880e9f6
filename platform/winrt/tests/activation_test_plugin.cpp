// A component library found only through the activation fall-back: it serves one
// class, "<namespace>.Widget", and registers nothing when it loads.
#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kWidgetClass = std::string(PLUGIN_NAMESPACE) + ".Widget";

class Widget : public lumora::winrt::Inspectable {
public:
    std::string runtimeClassName() const override { return kWidgetClass; }
};

class WidgetFactory : public lumora::winrt::ActivationFactory {
public:
    std::string runtimeClassName() const override { return kWidgetClass; }
    std::shared_ptr<lumora::winrt::Inspectable> ActivateInstance() override { return std::make_shared<Widget>(); }
};

} // namespace

extern "C" LUMORA_API std::int32_t DllGetActivationFactory(const char* className,
                                                           std::shared_ptr<lumora::winrt::ActivationFactory>* factory) {
    if (!factory)
        return lumora::winrt::hresult::invalidArgument;
    if (kWidgetClass != className)
        return lumora::winrt::hresult::classNotAvailable;
    *factory = std::make_shared<WidgetFactory>();
    return lumora::winrt::hresult::ok;
}
