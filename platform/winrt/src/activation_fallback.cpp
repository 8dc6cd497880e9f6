#include "activation_fallback.h"

#include "lumora/winrt/activation.h"
#include "lumora/winrt/error.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::winrt::detail {
namespace {

Error notRegistered(std::string_view className, const std::string& why) {
    return Error(hresult::classNotRegistered, "runtime class " + std::string(className) + " is not registered: " + why);
}

} // namespace

std::optional<std::string> programFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return std::nullopt;
    std::string path(buffer, static_cast<std::size_t>(length));
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::shared_ptr<ActivationFactory> loadFactoryFromProgramFolder(std::string_view className) {
    auto dot = className.rfind('.');
    if (dot == std::string_view::npos)
        throw notRegistered(className, "the name has no namespace");
    auto folder = programFolder();
    if (!folder)
        throw notRegistered(className, "the program's folder is unknown");

    // An absolute path: dlopen searches nowhere else.
    std::string library = *folder + "/lib" + std::string(className.substr(0, dot)) + ".so";
    struct stat info {};
    if (stat(library.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw notRegistered(className, library + " does not exist");

    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw notRegistered(className, dlerror());
    // The library stays loaded: factories and objects it made may be alive anywhere.
    auto entry = reinterpret_cast<GetActivationFactoryEntry>(dlsym(handle, activationFactoryEntryName));
    if (!entry)
        throw notRegistered(className, library + " has no activation-factory entry");

    std::shared_ptr<ActivationFactory> factory;
    std::string name(className);
    std::int32_t result = entry(name.c_str(), &factory);
    if (result < 0)
        throw Error(result, "the library of " + name + " has no factory for it");
    if (!factory)
        throw notRegistered(className, library + " returned no factory");
    return factory;
}

} // namespace lumora::winrt::detail
