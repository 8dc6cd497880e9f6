// Started by the telemetry test in an environment of its own: a program that links
// the shared algorithm library and has not called into it yet. Prints the value of
// ORT_DISABLE_TELEMETRY that its main finds ("(unset)" when there is none), which is
// what code of its own would meet if it made a runtime environment first.
#include "tqalgo/algo_configs.h"

#include <cstdio>
#include <cstdlib>

int main() {
    const char* value = std::getenv("ORT_DISABLE_TELEMETRY");
    std::printf("%s", value ? value : "(unset)");
    // A use of the library, so that the linker keeps it among the program's needs.
    return AlgoConfigs::m_appPath.get().empty() ? 0 : 0;
}
