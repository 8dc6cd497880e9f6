#pragma once

#include <QThread>

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <cstdint>
#include <functional>

namespace lumora::recorder {

class MediaMuxer;
class VideoCaptureSource;
class VideoEncoder;

// Milliseconds of recorded time; it stands still while the recording is paused.
using RecordingClock = std::function<int64_t()>;

// Waits and wall time of the encode loop, replaceable so tests run it in simulated time.
struct EncodeLoopTiming {
    std::function<void(int milliseconds)> sleep;
    std::function<int64_t()> nowMilliseconds;
    static EncodeLoopTiming real();
};

// Turns the newest canvas picture into a constant-rate stream: one frame slot per
// 1/fps of recorded time, however fast pictures arrive.
class VideoEncodeThread : public QThread {
    Q_OBJECT
public:
    VideoEncodeThread(RecordingClock clock, int fps, VideoCaptureSource& source, VideoEncoder& encoder,
                      MediaMuxer& muxer, QObject* parent = nullptr);

    void requestStop() { stopRequested = true; }
    // Starts (or, after a pause, restarts) the loop with no stop pending; a stop asked
    // for from then on counts, even before the loop has begun.
    void startLoop() {
        stopRequested = false;
        start();
    }
    uint64_t producedFrameCount() const { return producedFrames; }
    // Slots given up by the catch-up because the loop fell behind the clock.
    uint64_t skippedFrameCount() const { return skippedFrames; }
    void setTiming(EncodeLoopTiming timing) { timing_ = std::move(timing); }

protected:
    void run() override;

private:
    bool waitForPicture(cv::Mat& picture);

    VideoCaptureSource& source_;
    VideoEncoder& encoder_;
    MediaMuxer& muxer_;
    std::atomic<bool> stopRequested{false};
    RecordingClock clock_;
    int fps_;
    std::atomic<uint64_t> producedFrames{0};
    std::atomic<uint64_t> skippedFrames{0};
    int64_t dueFrames = 0;
    EncodeLoopTiming timing_;
};

} // namespace lumora::recorder
