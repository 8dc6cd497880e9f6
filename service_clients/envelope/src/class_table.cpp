#include "service_envelope/class_table.h"

namespace lumora::service {

std::int32_t ClassTable::getActivationFactory(const char* className,
                                              std::shared_ptr<winrt::ActivationFactory>* factory) const {
    if (!className || !factory)
        return winrt::hresult::invalidArgument;
    for (const auto& [name, entry] : entries_) {
        if (name == className) {
            *factory = entry;
            return winrt::hresult::ok;
        }
    }
    return winrt::hresult::classNotAvailable;
}

std::vector<winrt::ActivationRegistration> ClassTable::registerAll() const {
    std::vector<winrt::ActivationRegistration> registrations;
    for (const auto& [name, factory] : entries_)
        registrations.push_back(winrt::registerActivationFactory(name, factory));
    return registrations;
}

} // namespace lumora::service
