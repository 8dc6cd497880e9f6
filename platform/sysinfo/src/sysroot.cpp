/*
 * Holds the root folder below which system paths are looked up. An override set by `setSysRoot`
 * wins over the environment, and the mutex guards that override.
 */
#include "lumora/sysinfo/sysroot.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace lumora::sysinfo {
namespace {

std::mutex& rootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& overrideRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::atomic<std::uint64_t> generation{0};

// Without a trailing separator, so folders derived from the root look alike.
std::filesystem::path normalised(const std::filesystem::path& root) {
    std::string text = root.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

const std::filesystem::path& environmentRoot() {
    // The variable is read once, on first use; later changes to it have no effect.
    static const std::filesystem::path root = [] {
        const char* value = std::getenv("LUMORA_SYSROOT");
        return normalised(value && *value ? std::filesystem::path(value) : std::filesystem::path("/"));
    }();
    return root;
}

} // namespace

// Returns a copy made under the lock, so a later `setSysRoot` cannot change it.
std::filesystem::path sysRoot() {
    std::lock_guard lock(rootMutex());
    if (overrideRoot())
        return *overrideRoot();
    return environmentRoot();
}

void setSysRoot(const std::filesystem::path& root) {
    std::lock_guard lock(rootMutex());
    if (root.empty())
        overrideRoot().reset();
    else
        overrideRoot() = normalised(root);
    // Counts every call, even one that sets the same root again.
    generation.fetch_add(1);
}

std::uint64_t sysRootGeneration() {
    return generation.load();
}

std::filesystem::path systemPath(std::string_view absolutePath) {
    // Joining an absolute path would discard the root: "/tmp/r" / "/proc/meminfo" gives
    // "/proc/meminfo".
    while (!absolutePath.empty() && absolutePath.front() == '/')
        absolutePath.remove_prefix(1);
    return sysRoot() / absolutePath;
}

} // namespace lumora::sysinfo
