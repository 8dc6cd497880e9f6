// Sets up the log and the crash handler as the program does, then crashes.
#include "lumora/base/app_log.h"
#include "lumora/shell/mini_dump.h"

#include <plog/Log.h>

#include <cstdio>
#include <cstring>

#include <sys/mman.h>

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
    // A write to a read-only page: a real fault, which the sanitizers leave to the handler.
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return 3;
    *static_cast<volatile int*>(page) = 1;
    return 0;
}
