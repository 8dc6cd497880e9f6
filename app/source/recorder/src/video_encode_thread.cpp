/*
 * Turns the recording clock into numbered frame slots and encodes at most one picture for each
 * slot as it falls due. The clock decides how many slots there should be, the capture source gives
 * its newest picture, and the slot number travels as the timestamp through the encoder to the
 * muxer. Slots without a picture leave a gap in the numbers rather than shifting later ones. The
 * loop ends only when a stop is requested and no slot is due, so the clock should stand still by
 * then.
 */
#include "lumora/recorder/video_encode_thread.h"

#include "lumora/recorder/media_muxer.h"
#include "lumora/recorder/video_capture_source.h"

#include <plog/Log.h>

#include <chrono>
#include <thread>

namespace lumora::recorder {

namespace {

constexpr int kPictureRetryMs = 4;
constexpr int kLoopSleepMs = 5;

} // namespace

EncodeLoopTiming EncodeLoopTiming::real() {
    return {[](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); },
            [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            }};
}

VideoEncodeThread::VideoEncodeThread(RecordingClock clock, int fps, VideoCaptureSource& source, VideoEncoder& encoder,
                                     MediaMuxer& muxer, QObject* parent)
    : QThread(parent), source_(source), encoder_(encoder), muxer_(muxer), clock_(std::move(clock)), fps_(fps),
      timing_(EncodeLoopTiming::real()) {}

// Tries again every 4 ms and gives up once more than one frame period has passed, 33 ms at 30 fps;
// fps_ must not be 0.
bool VideoEncodeThread::waitForPicture(cv::Mat& picture) {
    int width = 0;
    int height = 0;
    source_.getSize(width, height);
    const int64_t startedAt = timing_.nowMilliseconds();
    const int framePeriodMs = 1000 / fps_;
    while (!source_.getFrame(picture, width, height * 3 / 2)) {
        if (timing_.nowMilliseconds() - startedAt > framePeriodMs) {
            return false;
        }
        timing_.sleep(kPictureRetryMs);
    }
    return true;
}

void VideoEncodeThread::run() {
    setPriority(QThread::HighPriority);
    PLOG_DEBUG << "VideoEncodeThread ::run";
    PLOG_DEBUG << encoder_.width() << "  " << encoder_.height() << "   " << encoder_.pixelFormat();
    const PacketSink write = [this](EncodedPacket& packet) { muxer_.writeVideoPacket(packet); };
    while (true) {
        // Whole numbers: slot n falls due exactly at n * 1000 / fps ms, with no rounding
        // error that would hold a slot back at exact multiples.
        dueFrames = clock_() * fps_ / 1000;
        if (static_cast<int64_t>(producedFrames) < dueFrames) {
            cv::Mat picture;
            if (waitForPicture(picture)) {
                encoder_.encode(picture, static_cast<int64_t>(producedFrames), write);
            }
            // The slot is used up even when no picture came, so that the loop cannot hang on it.
            ++producedFrames;
            // Never fall more than two slots behind: the skipped slots stay empty.
            if (static_cast<int64_t>(producedFrames) < dueFrames - 1) {
                // At 30 fps and 1000 ms, 30 slots are due; with producedFrames at 11, 29 - 11 = 18
                // are skipped and slot 29 comes next without a sleep.
                skippedFrames += static_cast<uint64_t>(dueFrames - 1) - producedFrames;
                producedFrames = static_cast<uint64_t>(dueFrames - 1);
                continue;
            }
            timing_.sleep(kLoopSleepMs);
        } else if (stopRequested) {
            break;
        } else {
            timing_.sleep(kLoopSleepMs);
        }
    }
}

} // namespace lumora::recorder
