/*
 * Installs handlers for five fatal signals and gives each crash report a time-stamped name.
 * InitMinDump lets the crash handler library install itself, then puts onCrash in front of it and
 * keeps the library's actions in reportActions. On a crash, onCrash builds the final name, calls
 * the saved action to write the report under kPendingName, renames it, runs the optional hook and
 * raises the signal again. What onCrash needs is prepared at start-up in fixed buffers, because a
 * signal handler must not allocate or ask the C library for local time.
 */
#include "lumora/shell/mini_dump.h"

#include "lumora/base/data_paths.h"
#include "lumora/base/env_version.h"

#include "lumora/crashdump/crash_handler.h"

#include <plog/Log.h>

#include <QDir>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace utils::MiniDump {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Size of reportActions, which is indexed directly by signal number.
constexpr int kNSIG = 65;
// The platform handler writes here; the crash handler then gives the report its
// time-stamped name.
constexpr const char* kPendingName = "tqlv-crash.pending";
constexpr unsigned kHookSeconds = 2;

// Atomic because the crash may hit one thread while another sets the hook.
std::atomic<CrashHook> crashHook{nullptr};
struct sigaction reportActions[kNSIG];
// Kept open from InitMinDump on, so that the handler can rename the pending file relative to it.
int dumpFolderFd = -1;
long utcOffsetSeconds = 0;
char dumpFolder[kMaxPath];
char version[64];
char finalName[kMaxPath];

// Civil date from days since 1970-01-01, without the C library (not safe in a
// signal handler).
void civilFromSeconds(long long seconds, std::tm& out) {
    // Times before 1970 need a floor, not C++'s rounding towards zero: -1 second gives day 0, rest
    // -1, which becomes day -1 at 23:59:59.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    out.tm_hour = static_cast<int>(rest / 3600);
    out.tm_min = static_cast<int>(rest % 3600 / 60);
    out.tm_sec = static_cast<int>(rest % 60);
    // From here years start on 1 March, which puts the leap day at the end. Day 0 becomes 719468:
    // era 4, year of era 369, day of year 306, mp 10, and so 1 January 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    out.tm_year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)) - 1900;
    out.tm_mon = month - 1;
    out.tm_mday = day;
}

// Cuts text that does not fit and always leaves room for the terminator; `at` stays on it for the
// next append.
void appendText(char* out, std::size_t& at, const char* text) {
    while (*text && at + 1 < kMaxPath)
        out[at++] = *text++;
    out[at] = '\0';
}

// Digits are collected last first and copied out backwards: 7 with width 2 is stored as "70" and
// written as "07". Expects a value that is not negative.
void appendNumber(char* out, std::size_t& at, int value, int width) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 11);
    while (count < width)
        digits[count++] = '0';
    while (count > 0 && at + 1 < kMaxPath)
        out[at++] = digits[--count];
    out[at] = '\0';
}

// Signal-safe form of dumpFileName, into `out`.
void buildName(char* out, const char* folder, const char* fileVersion, const std::tm& t) {
    // Folder "/d/dump", version "1.2" and 5 March 2024, 07:08:09 give
    // "/d/dump/tqlv1.2.2024.03.05.070809.dmp".
    std::size_t at = 0;
    out[0] = '\0';
    appendText(out, at, folder);
    appendText(out, at, "/tqlv");
    appendText(out, at, fileVersion);
    appendText(out, at, ".");
    appendNumber(out, at, t.tm_year + 1900, 4);
    appendText(out, at, ".");
    appendNumber(out, at, t.tm_mon + 1, 2);
    appendText(out, at, ".");
    appendNumber(out, at, t.tm_mday, 2);
    appendText(out, at, ".");
    appendNumber(out, at, t.tm_hour, 2);
    appendNumber(out, at, t.tm_min, 2);
    appendNumber(out, at, t.tm_sec, 2);
    appendText(out, at, ".dmp");
}

// The dump comes first: everything after it may block or crash in a damaged process.
void onCrash(int signal, siginfo_t* info, void* context) {
    static std::atomic<bool> entered{false};
    // A second fatal signal, say from the hook or the logging, must not start another report; it
    // gets the default action.
    if (entered.exchange(true)) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    std::tm now{};
    civilFromSeconds(static_cast<long long>(::time(nullptr)) + utcOffsetSeconds, now);
    buildName(finalName, dumpFolder, version, now);

    // Writes the report and re-raises; the signal stays blocked until this handler returns.
    const struct sigaction& report = reportActions[signal];
    if (report.sa_flags & SA_SIGINFO)
        report.sa_sigaction(signal, info, context);
    ::renameat(dumpFolderFd, kPendingName, AT_FDCWD, finalName);

    // Runs only after the report has its name. If the hook hangs, SIGALRM's default action ends
    // the process after kHookSeconds.
    if (const CrashHook hook = crashHook.load()) {
        ::alarm(kHookSeconds);
        hook();
    }
    PLOGF << "crashed, dumpPath:" << dumpFolder;
    PLOGF << "crashed, dumpPath:" << finalName;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

std::string dumpFileName(const std::string& folder, const std::string& fileVersion, const std::tm& localTime) {
    char out[kMaxPath];
    // Folder and version are cut to the lengths that the handler's own buffers hold, so both ways
    // lead to the same name.
    std::string cutFolder = folder.substr(0, kMaxPath - 1);
    buildName(out, cutFolder.c_str(), fileVersion.substr(0, sizeof(version) - 1).c_str(), localTime);
    return out;
}

void setCrashHook(CrashHook hook) {
    crashHook.store(hook);
}

bool InitMinDump() {
    static bool done = false;
    if (done)
        return true;
    const QString dataPath = createProgramDataPath();
    if (dataPath.isEmpty())
        return false;
    PLOGI << dataPath.toStdString();
    const std::string folder = (dataPath + "/dump").toStdString();
    // A folder that would not fit into dumpFolder with its terminator is refused before anything
    // is installed.
    if (folder.size() >= kMaxPath || !lumora::crashdump::install(folder, kPendingName))
        return false;
    dumpFolderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dumpFolderFd < 0)
        return false;
    std::snprintf(dumpFolder, sizeof(dumpFolder), "%s", folder.c_str());
    std::snprintf(version, sizeof(version), "%s", getVersion().c_str());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Seconds east of UTC, which onCrash adds to the UTC time.
    utcOffsetSeconds = local.tm_gmtoff;

    // Must come after install(), so that the actions saved here are the report writer's, and after
    // the buffers are filled, since onCrash may run from the first sigaction on. SA_ONSTACK uses
    // the thread's alternate stack, if it has one, so a stack overflow can still be handled.
    struct sigaction action {};
    action.sa_sigaction = &onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        if (::sigaction(signal, &action, &reportActions[signal]) != 0)
            return false;
    done = true;
    return true;
}

} // namespace utils::MiniDump
