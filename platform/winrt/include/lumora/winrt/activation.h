// Activation of runtime classes by name. Components fill one process-wide table
// when they load; a class missing there is looked for in the library named after
// its namespace ("lib<namespace>.so") in the program's own folder, through that
// library's activation-factory entry.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lumora::winrt {

// The entry every component library exports under activationFactoryEntryName:
// fills *factory and returns hresult::ok, or returns classNotAvailable for a name
// the library does not serve.
using GetActivationFactoryEntry = std::int32_t (*)(const char* className, std::shared_ptr<ActivationFactory>* factory);
inline constexpr const char* activationFactoryEntryName = "DllGetActivationFactory";
// Answers hresult::ok when no object of the library is alive, else falseResult.
using CanUnloadNowEntry = std::int32_t (*)();
inline constexpr const char* canUnloadNowEntryName = "DllCanUnloadNow";

// Keeps a factory in the table while it lives. A later registration of the same
// name hides an earlier one until it is removed.
class LUMORA_API ActivationRegistration {
public:
    ActivationRegistration() = default;
    explicit ActivationRegistration(std::uint64_t id) : id_(id) {}
    ActivationRegistration(ActivationRegistration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    ActivationRegistration& operator=(ActivationRegistration&& other) noexcept;
    ActivationRegistration(const ActivationRegistration&) = delete;
    ActivationRegistration& operator=(const ActivationRegistration&) = delete;
    ~ActivationRegistration();

private:
    std::uint64_t id_ = 0;
};

[[nodiscard]] LUMORA_API ActivationRegistration registerActivationFactory(std::string className,
                                                                          std::shared_ptr<ActivationFactory> factory);

// Letters, digits, '.', '_' and '-' only, dot-separated parts none of them empty
// (so no '/' and no "..").
LUMORA_API bool isValidRuntimeClassName(std::string_view className);

// Throws Error: invalidArgument for a malformed name, classNotRegistered when
// neither the table nor the fall-back knows the class, or the entry's own code.
LUMORA_API std::shared_ptr<ActivationFactory> getActivationFactory(std::string_view className);

// The factory seen through one of its interfaces; noInterface when it has not that one.
template <typename Interface> std::shared_ptr<Interface> getActivationFactory(std::string_view className) {
    auto factory = getActivationFactory(className);
    auto typed = std::dynamic_pointer_cast<Interface>(factory);
    if (!typed)
        throw Error(hresult::noInterface,
                    "the factory of " + std::string(className) + " lacks the interface asked for");
    return typed;
}

// A new object made by the class's default constructor, seen as Class.
template <typename Class> std::shared_ptr<Class> activateInstance(std::string_view className) {
    auto object = std::dynamic_pointer_cast<Class>(getActivationFactory(className)->ActivateInstance());
    if (!object)
        throw Error(hresult::noInterface, "an instance of " + std::string(className) + " is not of the type asked for");
    return object;
}

} // namespace lumora::winrt
