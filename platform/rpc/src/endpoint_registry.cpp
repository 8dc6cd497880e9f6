#include "endpoint_registry.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace lumora::rpc {
namespace {

struct Installed {
    std::uint64_t id;
    std::string name;
    std::shared_ptr<Endpoint> endpoint;
};

class Registry {
public:
    std::uint64_t install(std::string name, std::shared_ptr<Endpoint> endpoint) {
        std::lock_guard lock(mutex_);
        std::erase_if(installed_, [&](const Installed& entry) { return entry.name == name; });
        installed_.push_back({++lastId_, std::move(name), std::move(endpoint)});
        return lastId_;
    }

    void remove(std::uint64_t id) {
        std::shared_ptr<Endpoint> released;
        {
            std::lock_guard lock(mutex_);
            auto found = std::find_if(installed_.begin(), installed_.end(),
                                      [id](const Installed& entry) { return entry.id == id; });
            if (found == installed_.end())
                return;
            released = std::move(found->endpoint);
            installed_.erase(found);
        }
        // `released` may be the last owner; it goes outside the lock.
    }

    std::shared_ptr<Endpoint> find(std::string_view name) const {
        std::lock_guard lock(mutex_);
        for (const auto& entry : installed_) {
            if (entry.name == name)
                return entry.endpoint;
        }
        return nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::uint64_t lastId_ = 0;
    std::vector<Installed> installed_;
};

// Never destroyed, like the activation table: clients may outlive static teardown.
Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

std::atomic<std::int64_t> timeoutMilliseconds{30000};

} // namespace

EndpointRegistration& EndpointRegistration::operator=(EndpointRegistration&& other) noexcept {
    if (this != &other) {
        if (id_ != 0)
            registry().remove(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

EndpointRegistration::~EndpointRegistration() {
    if (id_ != 0)
        registry().remove(id_);
}

EndpointRegistration installEndpoint(std::string name, std::shared_ptr<Endpoint> endpoint) {
    if (!endpoint)
        throw winrt::Error(winrt::hresult::invalidArgument, "no endpoint given for " + name);
    return EndpointRegistration(registry().install(std::move(name), std::move(endpoint)));
}

void setSyncCallTimeout(std::chrono::milliseconds limit) {
    timeoutMilliseconds = limit.count();
}

namespace detail {

std::shared_ptr<Endpoint> findEndpoint(std::string_view name) {
    return registry().find(name);
}

std::chrono::milliseconds syncCallTimeout() {
    return std::chrono::milliseconds(timeoutMilliseconds.load());
}

} // namespace detail
} // namespace lumora::rpc
