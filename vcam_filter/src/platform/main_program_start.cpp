/*
 * Launches the main program from the filter's own folder behind two gates: the attempt history the
 * caller keeps, then a check of the named mutex.
 */
#include "platform/main_program_start.h"

#include "lumora/mutex/named_mutex.h"
#include "lumora/process/process.h"

#include <chrono>

namespace lumora::vcam {

std::filesystem::path module_directory() {
    static const std::filesystem::path folder =
        lumora::process::moduleDirectory(reinterpret_cast<const void*>(&module_directory)).value_or("");
    return folder;
}

bool startMainProgramUnlessRunning() {
    static const std::filesystem::path program = module_directory() / kMainProgramFile;
    if (lumora::mutex::exists(kMainProgramMutex)) {
        return false;
    }
    return lumora::process::spawnDetached(program, {kPassiveArgument});
}

void service_queue_notify() {
    startMainProgramUnlessRunning();
}

void try_start_main_program(StartAttempts& attempts, std::int64_t now, const std::function<void()>& notify) {
    if (!attempts.empty() && now - attempts.back() < 5) {
        return;
    }
    // After attempts at 0, 5 and 10, a call at 29 is refused; one at 30 passes and leaves 5, 10
    // and 30.
    if (attempts.size() >= 3 && now - attempts.front() < 30) {
        return;
    }
    while (attempts.size() > 2) {
        attempts.pop_front();
    }
    notify();
    // The attempt counts whether or not a process was started, so failed launches are rate-limited
    // too.
    attempts.push_back(now);
}

void try_start_main_program(StartAttempts& attempts) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    try_start_main_program(attempts, now);
}

} // namespace lumora::vcam
