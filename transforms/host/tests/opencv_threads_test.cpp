// OpenCV's loops after the start-up setting of the program and the tools: in a process
// of its own, as the setting is process-wide. Then the mains that must make the setting,
// run as built: each reports OpenCV's thread count where its work would begin.
#include <lutransforms/opencv_threads.h>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

namespace {

struct Report {
    int exitCode = -1;
    std::string output;
};

// The program's standard output when it is asked for its OpenCV thread count. A main
// that does not answer would start its real work: it is stopped after a minute.
Report askForOpenCvThreads(const std::string& program) {
    ::setenv(tqlu::qlm::kReportOpenCvThreadsVariable, "1", 1);
    Report report;
    FILE* pipe = ::popen(("timeout -s KILL 60 '" + program + "' 2>/dev/null").c_str(), "r");
    if (pipe != nullptr) {
        char buffer[256];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            report.output.append(buffer, read);
        const int status = ::pclose(pipe);
        report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::unsetenv(tqlu::qlm::kReportOpenCvThreadsVariable);
    return report;
}

// The build gives the programs' paths, separated by colons.
std::vector<std::string> programsThatSetTheLoops() {
    std::vector<std::string> programs;
    std::istringstream list(LUTRANSFORMS_MAINS_THAT_SET_OPENCV_THREADS);
    for (std::string program; std::getline(list, program, ':');)
        programs.push_back(program);
    return programs;
}

std::ptrdiff_t threadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(OpenCvThreads, LoopsAndOpenCvsOwnFunctionsRunInTheCallingThread) {
    tqlu::qlm::runOpenCvLoopsInCallingThread();
    EXPECT_EQ(cv::getNumThreads(), 1);
    const std::ptrdiff_t threadsBefore = threadCount();

    std::mutex mutex;
    std::set<std::thread::id> runners;
    int covered = 0;
    cv::parallel_for_(
        cv::Range(0, 1000),
        [&](const cv::Range& part) {
            const std::lock_guard lock(mutex);
            runners.insert(std::this_thread::get_id());
            covered += part.size();
        },
        1000);
    EXPECT_EQ(covered, 1000);
    EXPECT_EQ(runners, std::set<std::thread::id>{std::this_thread::get_id()});

    // The frame road's own kinds of call, at 1080p: no pool is started for them.
    cv::Mat nv12(1080 * 3 / 2, 1920, CV_8UC1), bgr, grey, blurred, small;
    cv::randu(nv12, 0, 256);
    cv::cvtColor(nv12, bgr, cv::COLOR_YUV2BGR_NV12);
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    cv::GaussianBlur(grey, blurred, cv::Size(5, 5), 0, 0);
    cv::resize(bgr, small, cv::Size(640, 360));
    EXPECT_EQ(threadCount(), threadsBefore);
}

// A main that makes no setting reports OpenCV's own default, so a report of 1 says the
// call was made.
TEST(OpenCvThreads, TheReportShowsOpenCvsOwnCount) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "OpenCV's default is one thread on this machine too";
    const Report report = askForOpenCvThreads(LUTRANSFORMS_OPENCV_THREADS_PROBE);
    EXPECT_EQ(report.exitCode, 0);
    int threads = 0;
    ASSERT_EQ(std::sscanf(report.output.c_str(), "OpenCV threads: %d", &threads), 1) << report.output;
    EXPECT_GT(threads, 1);
}

// The program's main and the benchmarks that run the frame road as the program does.
TEST(OpenCvThreads, EveryMainThatMustRunTheLoopsInTheCallingThreadDoes) {
    const std::vector<std::string> programs = programsThatSetTheLoops();
    ASSERT_FALSE(programs.empty());
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const Report report = askForOpenCvThreads(program);
        EXPECT_EQ(report.exitCode, 0);
        EXPECT_EQ(report.output, "OpenCV threads: 1\n");
    }
}

} // namespace
