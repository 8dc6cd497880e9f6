// Sets up the log and the crash handler as the program does, then crashes.
#include "app_log.h"
#include "mini_dump.h"

#include <plog/Log.h>

#include <cstdio>
#include <cstring>

namespace {
void onCrashHook() {
    std::fputs("crash hook ran\n", stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    if (!utils::Log::InitLogging("tqlv.log") || !utils::MiniDump::InitMinDump())
        return 2;
    utils::MiniDump::setCrashHook(&onCrashHook);
    PLOGI << "about to crash";
    if (argc > 1 && std::strcmp(argv[1], "abort") == 0)
        __builtin_trap();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
