// A second process for the cross-process tests: started with pipes on stdin and stdout,
// so a test can talk to it line by line and end it by closing its stdin.
#pragma once

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumora::process::testing {

class Child {
public:
    Child(const std::filesystem::path& program, std::vector<std::string> arguments) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            startError_ = errno;
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        std::string path = program.string();
        std::vector<char*> argv{path.data()};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // A loaded machine can refuse a new process for a moment; that is not the test's fault.
        for (int attempt = 0; attempt < 20; ++attempt) {
            startError_ = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ);
            if (startError_ != EAGAIN && startError_ != ENOMEM && startError_ != EINTR) {
                break;
            }
            std::this_thread::yield();
        }
        if (startError_ != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Child() {
        closeInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // Why the start failed (an errno value), 0 after a start.
    int startError() const { return startError_; }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        [[maybe_unused]] auto written = ::write(in_, text.data(), text.size());
    }

    // The next line the child prints; no value at its end of output.
    std::optional<std::string> readLine() {
        std::string line;
        char c = 0;
        while (true) {
            const ssize_t got = ::read(out_, &c, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return line.empty() ? std::nullopt : std::optional(line);
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }

    void closeInput() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }

    // Exit status, -1 when it did not exit normally.
    int wait() {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }

private:
    pid_t pid_ = -1;
    int startError_ = 0;
    int in_ = -1;
    int out_ = -1;
};

} // namespace lumora::process::testing
