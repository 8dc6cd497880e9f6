// Crash dumps of the main program: a crash report in <program data>/dump named after
// the program version and the local time of the crash.
#pragma once

#include <ctime>
#include <string>

namespace utils::MiniDump {

inline constexpr std::size_t kMaxPath = 260;

// Installs the crash handler once; later calls do nothing. False when the dump
// folder cannot be made private or the handler cannot be installed.
bool InitMinDump();

// Runs after the dump has been written, still inside the crashing process: the
// place for the crash signal, the analytics event and the log lines. It may block,
// so a watchdog ends the process if it does not return soon.
using CrashHook = void (*)();
void setCrashHook(CrashHook hook);

// "<folder>/tqlv<version>.YYYY.MM.DD.hhmmss.dmp", cut to kMaxPath - 1 characters.
std::string dumpFileName(const std::string& folder, const std::string& version, const std::tm& localTime);

} // namespace utils::MiniDump
