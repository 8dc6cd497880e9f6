#include "lumora/process/process.h"

#include <cerrno>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumora::process {

std::optional<pid_t> spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const SpawnOptions& options) {
    std::string programText = program.string();
    std::vector<char*> argv;
    argv.push_back(programText.data());
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Programs that load us may hold descriptors without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (options.newProcessGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, programText.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return std::nullopt;
    }
    return pid;
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::filesystem::path> modulePath(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path path(info.dli_fname);
    // The main program is reported under the name it was started by, which may have
    // been found on PATH.
    if (path.string().find('/') == std::string::npos) {
        path = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            return std::nullopt;
        }
    }
    path = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> moduleDirectory(const void* address) {
    auto path = modulePath(address);
    if (!path) {
        return std::nullopt;
    }
    return path->parent_path();
}

} // namespace lumora::process
