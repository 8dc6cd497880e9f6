// The program's own file version, as the build stamped it into the executable.
#pragma once

#include <string>

namespace utils {

// "a.b.c.d", or "" when the running executable carries no readable version. Keeps
// no state; any thread may call it.
std::string getVersion();

} // namespace utils
