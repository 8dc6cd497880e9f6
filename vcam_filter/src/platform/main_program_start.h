// Starting the main program when an application wants video and it is not running,
// at most once per 5 s and three times per 30 s.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace lumora::vcam {

inline constexpr const char* kMainProgramMutex = "TQ Lumora Video";
inline constexpr const char* kMainProgramFile = "LumoraVideo";
inline constexpr const char* kPassiveArgument = "passive";

// Times of the recent attempts in whole seconds since 1970, oldest first.
using StartAttempts = std::deque<std::int64_t>;

// The folder of the filter's own file.
std::filesystem::path module_directory();

// Starts the main program unless its mutex is held; true when a process was started.
bool startMainProgramUnlessRunning();
void service_queue_notify();

// Rate-limited `notify` (default: `service_queue_notify`) at `now` seconds.
void try_start_main_program(StartAttempts& attempts, std::int64_t now,
                            const std::function<void()>& notify = service_queue_notify);
void try_start_main_program(StartAttempts& attempts);

} // namespace lumora::vcam
