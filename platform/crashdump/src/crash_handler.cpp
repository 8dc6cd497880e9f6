/*
 * Writes a report when the process receives a fatal signal, then lets the signal end the process.
 * install() prepares what the handler needs in advance: the open folder, the report name, the
 * alternate stack and the loaded unwinder. On a crash, onCrash calls writeReport, which reads
 * folderFd and reportName without taking a lock.
 */
#include "lumora/crashdump/crash_handler.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace lumora::crashdump {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kMaxName = 256;

// Everything the handler touches is set up before it can run.
std::atomic<int> folderFd{-1};
char reportName[kMaxName];
std::atomic<bool> installed{false};
// Serialises install() calls only; the handler must not wait for a lock that the crashed thread
// may hold.
std::mutex installMutex;

void writeText(int fd, const char* text) {
    std::size_t length = std::strlen(text);
    // write may take only part of the text, so the loop goes on with the rest and gives up on an
    // error.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeNumber(int fd, std::uintptr_t value, unsigned base) {
    char digits[32];
    int at = sizeof(digits) - 1;
    digits[at] = '\0';
    // Digits are filled in from the end: 11 in base 10 stores '1', then '1' before it. The body
    // runs once even for 0, which gives "0". The base may be at most 16.
    do {
        digits[--at] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0 && at > 0);
    writeText(fd, digits + at);
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void copyMaps(int out) {
    const int in = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    // The map has no known size, so it is copied in pieces through a stack buffer, without
    // allocating.
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(in, buffer, sizeof(buffer))) > 0)
        if (::write(out, buffer, static_cast<std::size_t>(got)) != got)
            break;
    ::close(in);
}

void writeReport(int signal, const siginfo_t* info) {
    const int dir = folderFd.load();
    if (dir < 0)
        return;
    // Opened relative to the folder descriptor held since install(), so the folder's path is not
    // resolved again. O_NOFOLLOW makes the open fail if the report name is a symbolic link.
    const int fd = ::openat(dir, reportName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeText(fd, "signal: ");
    writeNumber(fd, static_cast<std::uintptr_t>(signal), 10);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\naddress: 0x");
    writeNumber(fd, reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr), 16);
    writeText(fd, "\npid: ");
    writeNumber(fd, static_cast<std::uintptr_t>(::getpid()), 10);
    writeText(fd, "\nbacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "maps:\n");
    copyMaps(fd);
    ::close(fd);
}

// The signal is blocked while its handler runs, so raise leaves it pending; it ends the process
// with the default action once the handler returns.
void onCrash(int signal, siginfo_t* info, void*) {
    static std::atomic<bool> entered{false};
    // A crash inside the report goes straight to the default action.
    if (!entered.exchange(true))
        writeReport(signal, info);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool setUpAltStack() {
    static char* stack = nullptr;
    if (stack)
        return true;
    const std::size_t size = 64 * 1024;
    stack = static_cast<char*>(std::malloc(size));
    if (!stack)
        return false;
    stack_t alt{};
    alt.ss_sp = stack;
    alt.ss_size = size;
    return ::sigaltstack(&alt, nullptr) == 0;
}

} // namespace

bool install(const std::filesystem::path& folder, const std::string& fileName) {
    // The size must stay below kMaxName to leave room for the terminator, and a name without a
    // slash keeps the report directly in the folder.
    if (fileName.empty() || fileName.size() >= kMaxName || fileName.find('/') != std::string::npos)
        return false;
    const auto privateFolder = ensurePrivateFolder(folder);
    if (!privateFolder)
        return false;
    const int fd = ::open(privateFolder->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;

    const std::lock_guard lock(installMutex);
    // The first backtrace loads the unwinder; done here so the handler never has to.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    // The slot is emptied before the name changes and filled after it, because writeReport returns
    // at once when it reads -1.
    const int previous = folderFd.exchange(-1);
    if (previous >= 0)
        ::close(previous);
    std::memcpy(reportName, fileName.c_str(), fileName.size() + 1);
    folderFd.store(fd);

    if (!setUpAltStack())
        return false;
    struct sigaction action {};
    action.sa_sigaction = &onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    installed = true;
    return true;
}

bool isInstalled() {
    return installed.load();
}

} // namespace lumora::crashdump
