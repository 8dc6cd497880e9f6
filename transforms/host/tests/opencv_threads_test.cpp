// OpenCV's loops after the start-up setting of the program and the tools: in a process
// of its own, as the setting is process-wide.
#include <lutransforms/opencv_threads.h>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

namespace {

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

} // namespace
