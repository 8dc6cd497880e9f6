// Starting programs without a shell, and the folder of the running module.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace lumora::process {

struct SpawnOptions {
    // The child leads a process group of its own, so signals meant for ours miss it.
    bool newProcessGroup = false;
};

// Starts `program` (an explicit path, never looked up on PATH) with `arguments` after
// argv[0]; the child inherits no descriptor beyond stdin, stdout and stderr. No value
// when it could not be started.
std::optional<pid_t> spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const SpawnOptions& options = {});

// Starts `program` like spawn, as the grandchild of a short-lived launcher that is
// waited for at once: the started program is adopted by the system, so a host process
// (one that loaded us as a plug-in) keeps no zombie of it. The program leads a process
// group of its own. True when it was executed.
bool spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Waits for the child and returns its exit status (-1 when it did not exit normally).
int waitForExit(pid_t pid);

// The folder of the shared object or program that contains `address`, without a
// trailing separator.
std::optional<std::filesystem::path> moduleDirectory(const void* address);

// The file of that module.
std::optional<std::filesystem::path> modulePath(const void* address);

} // namespace lumora::process
