// A component's runtime classes: entered in the activation table while the
// component is loaded, and served by its activation-factory entry.
#pragma once

#include "lumora/winrt/activation.h"
#include "service_envelope/object_count.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumora::service {

class ClassTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<winrt::ActivationFactory>>;

    explicit ClassTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // For the exported entry: ok, classNotAvailable for a name of another
    // component, invalidArgument for null arguments.
    std::int32_t getActivationFactory(const char* className, std::shared_ptr<winrt::ActivationFactory>* factory) const;

    [[nodiscard]] std::vector<winrt::ActivationRegistration> registerAll() const;

private:
    std::vector<Entry> entries_;
};

// The factory of a class made by its default constructor, T::className its name.
template <typename T> class DefaultFactory : public winrt::ActivationFactory {
public:
    std::string runtimeClassName() const override { return T::className; }
    std::shared_ptr<winrt::Inspectable> ActivateInstance() override { return makeObject<T>(); }
};

template <typename T> ClassTable::Entry defaultEntry() {
    return {T::className, std::make_shared<DefaultFactory<T>>()};
}

} // namespace lumora::service

// The two exports of a component library, served from its class table: the
// activation-factory entry and the can-unload answer.
#define LUMORA_SERVICE_COMPONENT_EXPORTS(classTable)                                                                   \
    extern "C" LUMORA_API std::int32_t DllGetActivationFactory(                                                        \
        const char* className, std::shared_ptr<lumora::winrt::ActivationFactory>* factory) {                           \
        return (classTable).getActivationFactory(className, factory);                                                  \
    }                                                                                                                  \
    extern "C" LUMORA_API std::int32_t DllCanUnloadNow() {                                                             \
        return lumora::service::canUnloadNow();                                                                        \
    }
