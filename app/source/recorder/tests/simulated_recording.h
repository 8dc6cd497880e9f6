#pragma once

#include "lumora/recorder/media_muxer.h"
#include "lumora/recorder/video_encode_thread.h"

#include <atomic>
#include <functional>
#include <string>

namespace lumora::recorder::test {

// Recorded time that moves only when the encode loop sleeps, so a recording of any
// length runs as fast as the encoder can go and gives the same file every time.
struct SimulatedClock {
    std::atomic<int64_t> milliseconds{0};
    // Wall time keeps moving after the recording's end, so waits for a picture still time out.
    std::atomic<int64_t> wallMilliseconds{0};
    int64_t endMilliseconds = 0;
    // When set, each sleep moves time by this much instead of the sleep's own length.
    int stepMs = 0;

    RecordingClock clock() {
        return [this] { return milliseconds.load(); };
    }
    // Sleeping advances time up to the end, then asks the thread to stop.
    EncodeLoopTiming timing(VideoEncodeThread& thread);
};

struct RecordingPlan {
    int width = 1920;
    int height = 1080;
    int fps = 30;
    int durationMs = 3000;
    bool withAudio = false;
    // Set for a live stream: the container, with the target an address.
    const char* container = nullptr;
    int clockStepMs = 0;
    // Set: the stop is asked for before the encode loop has begun.
    bool stopBeforeStart = false;
    // Which picture the canvas shows at a recorded time; an empty picture means none.
    std::function<cv::Mat(int64_t milliseconds)> canvas;
};

struct RecordingResult {
    bool headerWritten = false;
    uint64_t producedFrames = 0;
    uint64_t skippedFrames = 0;
    bool closed = false;
};

RecordingResult recordSimulated(const std::string& path, const RecordingPlan& plan);

} // namespace lumora::recorder::test
