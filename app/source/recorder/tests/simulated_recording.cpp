/*
 * Records a test file without waiting for real time: the encode loop's sleeps move a simulated
 * clock, and reading that clock puts the next picture into the source. The encode thread writes
 * the video while the calling thread writes the tone to the same muxer.
 */
#include "simulated_recording.h"

#include "lumora/recorder/video_capture_source.h"
#include "synthetic_media.h"

namespace lumora::recorder::test {

EncodeLoopTiming SimulatedClock::timing(VideoEncodeThread& thread) {
    return {[this, &thread](int sleepMs) {
                wallMilliseconds += sleepMs;
                if (milliseconds < endMilliseconds) {
                    // With stepMs set, a sleep moves the recorded time by that step instead: a
                    // sleep of 10 with a step of 100 adds 100 here but 10 to the wall time. The
                    // end caps it.
                    milliseconds = std::min(endMilliseconds, milliseconds + (stepMs > 0 ? stepMs : sleepMs));
                } else {
                    // The stop comes only with a sleep after the end was reached, so the loop can
                    // still see the end time itself.
                    thread.requestStop();
                }
            },
            [this] { return wallMilliseconds.load(); }};
}

namespace {

// The canvas and its feeding run inside the loop's clock: each picture is set just
// before the encode loop asks for the next slot.
class CanvasFeedingClock {
public:
    // Holds references only, so the clock, the source and the plan must outlive the encode thread
    // that calls this.
    CanvasFeedingClock(SimulatedClock& clock, VideoCaptureSource& source, const RecordingPlan& plan)
        : clock_(clock), source_(source), plan_(plan) {}
    int64_t operator()() {
        const int64_t now = clock_.milliseconds;
        const cv::Mat picture = plan_.canvas(now);
        // An empty picture is not passed on, so a plan can leave the source without a new one.
        if (!picture.empty()) {
            source_.setFrame(picture);
        }
        return now;
    }

private:
    SimulatedClock& clock_;
    VideoCaptureSource& source_;
    const RecordingPlan& plan_;
};

void writeTone(MediaMuxer& muxer, AudioEncoder& audio, int durationMs) {
    const PacketSink write = [&muxer](EncodedPacket& packet) { muxer.writeAudioPacket(packet); };
    const int64_t samples = static_cast<int64_t>(durationMs) * audio.sampleRate() / 1000;
    // Whole blocks only: 1000 ms are 44100 samples, which give 43 blocks of 1024 and leave out the
    // last 68.
    for (int64_t first = 0; first + audio.frameSize() <= samples; first += audio.frameSize()) {
        FramePtr block = makeToneBlock(*audio.context(), first);
        encodeFrame(audio.context(), block.get(), write);
    }
    // A null frame tells the encoder that no more sound comes; the loop repeats until it has no
    // packet left to give.
    while (encodeFrame(audio.context(), nullptr, write) > 0) {
    }
}

} // namespace

RecordingResult recordSimulated(const std::string& path, const RecordingPlan& plan) {
    RecordingResult result;
    MediaMuxer muxer;
    const VideoParams video = videoParams(plan.width, plan.height, plan.fps);
    if (!muxer.open(path, plan.container)) {
        return result;
    }
    std::unique_ptr<VideoEncoder> encoder = muxer.addVideoStream(video);
    std::unique_ptr<AudioEncoder> audio = plan.withAudio ? muxer.addAudioStream(AudioParams{}) : nullptr;
    if (!encoder || (plan.withAudio && !audio) || !muxer.writeHeader()) {
        return result;
    }
    result.headerWritten = true;

    CaptureParams capture;
    capture.width = plan.width;
    capture.height = plan.height;
    VideoCaptureSource source(capture);
    SimulatedClock clock;
    clock.endMilliseconds = plan.durationMs;
    clock.stepMs = plan.clockStepMs;
    VideoEncodeThread thread(CanvasFeedingClock(clock, source, plan), plan.fps, source, *encoder, muxer);
    thread.setTiming(clock.timing(thread));
    if (plan.stopBeforeStart) {
        thread.requestStop();
    }
    thread.start();
    if (audio) {
        writeTone(muxer, *audio, plan.durationMs);
    }
    // The encoder and the counts belong to the thread until it ends, so they are used only after
    // this wait.
    thread.wait();
    result.producedFrames = thread.producedFrameCount();
    result.skippedFrames = thread.skippedFrameCount();
    // B-frames make the encoder hold packets back. They must be written before close finishes the
    // file, or the last pictures would be lost.
    encoder->drain([&](EncodedPacket& packet) { muxer.writeVideoPacket(packet); });
    result.closed = muxer.close();
    return result;
}

} // namespace lumora::recorder::test
