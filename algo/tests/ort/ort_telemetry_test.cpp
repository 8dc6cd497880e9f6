// The runtime's own telemetry never starts in a process that uses the engine: the
// engine runs in a child process with a fresh home and temporary folder and nothing
// else in its environment, and afterwards neither holds any of the files the
// runtime's telemetry makes. A program that links the shared library finds the
// opt-out in place when its main starts. A user's own opt-out stays as written.
#include "../support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int exitCode = -1;
    std::string output;
};

// The environment a user's process would start with, minus everything of this one's
// but the search path and the sanitizers' options.
std::vector<std::string> CleanEnvironment(const fs::path& root, const std::optional<std::string>& telemetryValue) {
    std::vector<std::string> environment{"HOME=" + (root / "home").string(), "TMPDIR=" + (root / "tmp").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("PATH=") || text.find("SAN_OPTIONS=") != std::string_view::npos)
            environment.emplace_back(text);
    }
    if (telemetryValue)
        environment.push_back("ORT_DISABLE_TELEMETRY=" + *telemetryValue);
    return environment;
}

// Runs the child program in root, with its standard output read back.
ChildRun RunChild(std::string program, const fs::path& root, const std::optional<std::string>& telemetryValue) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::vector<std::string> environment = CleanEnvironment(root, telemetryValue);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);

    ChildRun run;
    char buffer[256];
    ssize_t count = 0;
    while (spawned == 0 && (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// What the runtime's telemetry leaves: its folder with the device identifier and the
// event queue (under the cache folder), the session file and the per-process debug log
// (in the temporary folder).
std::vector<std::string> TelemetryTraces(const fs::path& root) {
    std::vector<std::string> traces;
    for (const auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        const std::string name = entry.path().filename().string();
        if (name == ".onnxruntime" || name.starts_with("deviceid") || name.starts_with("onnxruntime.db") ||
            name == ".ses" || name.starts_with("mat-debug-"))
            traces.push_back(fs::relative(entry.path(), root).string());
    }
    return traces;
}

struct TelemetryCase {
    const char* label;
    std::optional<std::string> userValue; // none: the variable is not set
    const char* valueAfterwards;
};

void PrintTo(const TelemetryCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class OrtTelemetryTest : public testing::TestWithParam<TelemetryCase> {};

TEST_P(OrtTelemetryTest, EngineRunLeavesNoTelemetryFiles) {
    const algo_test::TempDir root;
    fs::create_directories(root / "home");
    fs::create_directories(root / "tmp");

    const ChildRun run = RunChild(ORT_TELEMETRY_CHILD, root.path(), GetParam().userValue);

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, GetParam().valueAfterwards);
    EXPECT_THAT(TelemetryTraces(root.path()), testing::IsEmpty());
}

TEST_P(OrtTelemetryTest, LinkingTheLibrarySetsTheOptOutBeforeMain) {
    const algo_test::TempDir root;

    const ChildRun run = RunChild(TQALGO_LOAD_CHILD, root.path(), GetParam().userValue);

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, GetParam().valueAfterwards);
}

// Values the runtime would take as "telemetry on" become "1"; the forms it takes as
// "off" stay as the user wrote them.
INSTANTIATE_TEST_SUITE_P(UserSettings, OrtTelemetryTest,
                         testing::Values(TelemetryCase{"unset", std::nullopt, "1"}, TelemetryCase{"empty", "", "1"},
                                         TelemetryCase{"zero", "0", "1"}, TelemetryCase{"false", "false", "1"},
                                         TelemetryCase{"off", "off", "1"}, TelemetryCase{"two", "2", "1"},
                                         TelemetryCase{"leading zero", "01", "1"}, TelemetryCase{"one", "1", "1"},
                                         TelemetryCase{"true", "true", "true"},
                                         TelemetryCase{"upper-case yes", "YES", "YES"},
                                         TelemetryCase{"blank then on", " on", " on"}, TelemetryCase{"y", "y", "y"}),
                         [](const testing::TestParamInfo<TelemetryCase>& info) {
                             std::string name = info.param.label;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
