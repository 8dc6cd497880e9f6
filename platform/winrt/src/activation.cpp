/*
 * Finds the factory for a class name in one process-wide table guarded by a mutex. Live
 * registrations are kept apart from factories the fall-back loaded and are searched first, so a
 * registration hides a loaded factory of the same name until it is removed. A name found in
 * neither place goes to the fall-back, whose result is stored for later calls. An
 * ActivationRegistration holds the id of its entry and removes that entry when destroyed or
 * assigned over.
 */
#include "lumora/winrt/activation.h"

#include "activation_fallback.h"

#include <map>
#include <mutex>
#include <vector>

namespace lumora::winrt {
namespace {

struct Entry {
    std::uint64_t id;
    std::string className;
    std::shared_ptr<ActivationFactory> factory;
};

class FactoryTable {
public:
    std::uint64_t add(std::string className, std::shared_ptr<ActivationFactory> factory) {
        std::lock_guard lock(mutex_);
        // Ids start at 1, which leaves 0 to mark a registration that owns no entry.
        entries_.push_back({++lastId_, std::move(className), std::move(factory)});
        return lastId_;
    }

    void remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }

    // The latest registration of the name, else what the fall-back found before.
    std::shared_ptr<ActivationFactory> find(std::string_view className) const {
        std::lock_guard lock(mutex_);
        // Newest entries are at the back: with ids 1 and 2 under one name, id 2 is found, and id 1
        // again once 2 is removed.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->className == className)
                return it->factory;
        }
        auto loaded = loaded_.find(className);
        return loaded == loaded_.end() ? nullptr : loaded->second;
    }

    // The first factory stored for a name wins.
    std::shared_ptr<ActivationFactory> keepLoaded(std::string_view className,
                                                  std::shared_ptr<ActivationFactory> factory) {
        std::lock_guard lock(mutex_);
        // Two threads can both miss in find and load the same class; the second gets the factory
        // the first one stored.
        return loaded_.try_emplace(std::string(className), std::move(factory)).first->second;
    }

private:
    mutable std::mutex mutex_;
    std::uint64_t lastId_ = 0;
    std::vector<Entry> entries_;
    // std::less<> lets find look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<ActivationFactory>, std::less<>> loaded_;
};

// Never destroyed: components remove their entries while the process ends, in
// whatever order their libraries are finalised.
FactoryTable& table() {
    static auto* instance = new FactoryTable;
    return *instance;
}

} // namespace

ActivationRegistration& ActivationRegistration::operator=(ActivationRegistration&& other) noexcept {
    // Without this check a self-move would remove the entry it should keep.
    if (this != &other) {
        if (id_ != 0)
            table().remove(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ActivationRegistration::~ActivationRegistration() {
    if (id_ != 0)
        table().remove(id_);
}

ActivationRegistration registerActivationFactory(std::string className, std::shared_ptr<ActivationFactory> factory) {
    if (!isValidRuntimeClassName(className))
        throw Error(hresult::invalidArgument, "\"" + className + "\" is not a valid runtime class name");
    // A null factory is refused because find returns null to mean that the name is unknown.
    if (!factory)
        throw Error(hresult::invalidArgument, "no factory given for " + className);
    return ActivationRegistration(table().add(std::move(className), std::move(factory)));
}

std::shared_ptr<ActivationFactory> getActivationFactory(std::string_view className) {
    if (!isValidRuntimeClassName(className))
        throw Error(hresult::invalidArgument, "\"" + std::string(className) + "\" is not a valid runtime class name");
    if (auto factory = table().find(className))
        return factory;
    // Not under the table's lock: loading the library runs its registrations.
    return table().keepLoaded(className, detail::loadFactoryFromProgramFolder(className));
}

} // namespace lumora::winrt
