#include "lumora/process/process.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumora::process {

namespace {

// Closes every descriptor from 3 up but `keep`; the host may hold some without
// close-on-exec.
void closeAllBut(int keep) {
    if (keep < 3) {
        ::close_range(3, ~0U, 0);
        return;
    }
    if (keep > 3) {
        ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
    }
    ::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
}

void report(int fd, int error) {
    [[maybe_unused]] const ssize_t written = ::write(fd, &error, sizeof error);
}

} // namespace

bool spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // The host has threads of its own, so between fork and exec only async-signal-safe
    // calls are made: everything else is prepared here.
    std::string path = program.string();
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv{path.data()};
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // The program's end of this pipe closes on exec; an errno arrives instead if it fails.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t launcher = ::fork();
    if (launcher < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return false;
    }
    if (launcher == 0) {
        ::close(pipeEnds[0]);
        const pid_t started = ::fork();
        if (started == 0) {
            ::setpgid(0, 0);
            closeAllBut(pipeEnds[1]);
            ::execve(path.c_str(), argv.data(), environ);
            report(pipeEnds[1], errno);
            ::_exit(127);
        }
        if (started < 0) {
            report(pipeEnds[1], errno);
        }
        ::_exit(started < 0 ? 1 : 0);
    }
    ::close(pipeEnds[1]);
    // A host that ignores SIGCHLD or reaps every child leaves the status at 0.
    int status = 0;
    while (::waitpid(launcher, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(pipeEnds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipeEnds[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace lumora::process
