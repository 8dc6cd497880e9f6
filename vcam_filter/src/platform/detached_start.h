// Starting a program that the filter's host never has to wait for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::vcam {

// Starts `program` (an explicit path, never a shell) with `arguments` after argv[0], as
// the grandchild of a short-lived launcher that is waited for at once: the started
// program is adopted by the system, so the host process that loaded the filter keeps no
// zombie of it. The program leads a process group of its own and inherits no
// descriptor beyond stdin, stdout and stderr. True when it was executed.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

} // namespace lumora::vcam
