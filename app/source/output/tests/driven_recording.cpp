#include "driven_recording.h"

#include "lumora/recorder/time_counter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumora::output::test {

using lumora::recorder::RecorderSeams;
using lumora::recorder::VideoRecorder;

// Recorded time moves one clock tick per sleep of the encode loop, up to the target.
struct DrivenRecording::Clock {
    VideoRecorder* recorder = nullptr;
    std::atomic<int64_t> target{0};
    std::mutex mutex;
    std::condition_variable reached;

    void onSleep() {
        if (recorder->elapsedMilliseconds() < target && recorder->timeCounter() != nullptr) {
            recorder->timeCounter()->tick();
        }
        if (recorder->elapsedMilliseconds() >= target) {
            std::lock_guard lock(mutex);
            reached.notify_all();
        }
        std::this_thread::yield();
    }
    void runUntil(int64_t milliseconds) {
        target = milliseconds;
        std::unique_lock lock(mutex);
        reached.wait(lock, [&] { return recorder->elapsedMilliseconds() >= milliseconds; });
    }
};

DrivenRecording::DrivenRecording(const QString& path, QSize size)
    : path_(path), size_(size), clock_(std::make_unique<Clock>()) {
    RecorderSeams seams;
    seams.externalClockTicks = true;
    Clock* clock = clock_.get();
    seams.videoTiming = [clock] {
        // Wall time moves by each sleep, so a wait for a missing picture still ends.
        auto wall = std::make_shared<std::atomic<int64_t>>(0);
        return lumora::recorder::EncodeLoopTiming{[clock, wall](int ms) {
                                                      *wall += ms;
                                                      clock->onSleep();
                                                  },
                                                  [wall] { return wall->load(); }};
    };
    seams.audioIdleSleep = [](int) { std::this_thread::yield(); };
    recorder_ = std::make_unique<VideoRecorder>(seams);
    clock_->recorder = recorder_.get();

    lumora::recorder::VideoParams video;
    video.width = size.width();
    video.height = size.height();
    video.fps = 30;
    recorder_->setVideoParams(video);
    lumora::recorder::CaptureParams capture;
    capture.width = size.width();
    capture.height = size.height();
    recorder_->setCaptureParams(capture);
    recorder_->setUrl(path);
}

DrivenRecording::~DrivenRecording() = default;

bool DrivenRecording::start() {
    return recorder_->start();
}

std::vector<double> DrivenRecording::finish(int64_t milliseconds) {
    clock_->runUntil(milliseconds);
    recorder_->stop();
    std::vector<double> lumas;
    cv::VideoCapture file(path_.toStdString(), cv::CAP_FFMPEG);
    cv::Mat picture;
    while (file.isOpened() && file.read(picture)) {
        cv::Mat grey;
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        lumas.push_back(cv::mean(grey)[0]);
    }
    return lumas;
}

} // namespace lumora::output::test
