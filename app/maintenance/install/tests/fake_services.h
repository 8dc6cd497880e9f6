// In-process services behind the clean-up's client components: a registry service
// and a file-system service answering from a registry store and a sandbox folder,
// and a launcher service that runs "reg add" command lines against the same store.
#pragma once

#include "lumora/registry/registry.h"
#include "lumora/rpc/endpoint.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace install_test {

inline constexpr std::int32_t kKeyPathNotFound = 0x20000004;
inline constexpr std::int32_t kKeyPathNotAllowed = 0x20000009;

// A command line split into arguments the way Windows programs read it.
std::vector<std::string> splitCommandLine(std::string_view line);

struct ServiceAnswer {
    std::int32_t status = 0;
    std::string reply;
};

// The registry and file-system services of the system endpoint.
class SystemServices final : public lumora::rpc::Endpoint {
public:
    // Sees every registry command with its key path first; an answer given here
    // replaces the store's.
    using RegistryOverride = std::function<std::optional<ServiceAnswer>(std::int32_t code, const std::string& keyPath)>;

    SystemServices(std::shared_ptr<lumora::registry::Registry> store, std::filesystem::path drive)
        : store_(std::move(store)), drive_(std::move(drive)) {}

    void overrideRegistry(RegistryOverride hook) { override_ = std::move(hook); }
    // Registry commands received, as "code keyPath".
    std::vector<std::string> registryCommands() const;
    // Where a "C:\..." path lies in the sandbox.
    std::filesystem::path local(const std::string& windowsPath) const;

    std::int32_t connect() override { return 0; }
    void execute(const lumora::rpc::Call& call, lumora::rpc::Responder responder) override;

private:
    ServiceAnswer registryCommand(std::int32_t code, const std::string& request);
    ServiceAnswer fileSystemCommand(std::int32_t code, const std::string& request);

    std::shared_ptr<lumora::registry::Registry> store_;
    std::filesystem::path drive_;
    RegistryOverride override_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
};

struct Launch {
    std::string path;
    std::string arguments;
    std::vector<std::string> argv;
};

// The launcher service: every launch is recorded; a "reg add" writes its value.
class LauncherService final : public lumora::rpc::Endpoint {
public:
    explicit LauncherService(std::shared_ptr<lumora::registry::Registry> store) : store_(std::move(store)) {}

    void exitCode(std::uint32_t code) { exitCode_ = code; }
    std::vector<Launch> launches() const;

    std::int32_t connect() override { return 0; }
    void execute(const lumora::rpc::Call& call, lumora::rpc::Responder responder) override;

private:
    void applyRegAdd(const std::vector<std::string>& argv);

    std::shared_ptr<lumora::registry::Registry> store_;
    std::uint32_t exitCode_ = 0;
    mutable std::mutex mutex_;
    std::vector<Launch> launches_;
};

// A registry path "HKEY_...\rest" as the store takes it.
std::pair<lumora::registry::Root, std::string> splitRoot(const std::string& keyPath);

} // namespace install_test
