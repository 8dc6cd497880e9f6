/*
 * Runs the capture source against a scripted device and a fake millisecond clock, so block counts
 * follow scripted time, not real time. capture() joins them: the device moves the clock forward
 * while the source waits for data, then asks the source to stop, and the blocks taken out
 * afterwards are summed up in a Captured. Most tests compare that summary with what the recorded
 * time holds; the others look at init() failures and the device lists.
 */
#include "lumora/recorder/audio_capture_source.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace lumora::recorder {
namespace {

// A device whose every 100 ms wait is 100 ms of recorded time; it sends `rate` times the
// sound that time holds (0: nothing at all), and asks its source to stop at `stopAtMs`.
class ScriptedDevice : public AudioCaptureDevice {
public:
    ScriptedDevice(std::atomic<int64_t>& clock, double rate, int64_t stopAtMs, AudioDeviceFormat format)
        : clock_(clock), rate_(rate), stopAtMs_(stopAtMs), format_(format) {}

    void attach(AudioCaptureSource* source) { source_ = source; }

    bool open(const AudioDeviceEntry& entry, AudioDeviceFormat& format) override {
        format = format_;
        return entry.description == "Scripted Microphone";
    }
    bool start() override { return true; }
    void stop() override {}
    // At rate 1.0 a 100 ms wait owes 48000 * 100 / 1000 = 4800 frames, at 0.8 only 3840. Once the
    // stop time is reached the clock stands still, and the stop is requested a single time however
    // often the source still waits.
    void waitForData(int milliseconds) override {
        if (clock_ >= stopAtMs_) {
            if (!stopped_) {
                stopped_ = true;
                source_->requestStop();
            }
            return;
        }
        clock_ += milliseconds;
        owedFrames_ += rate_ * format_.sampleRate * milliseconds / 1000.0;
    }
    bool readPacket(std::vector<uint8_t>& bytes, bool& silent) override {
        // Only whole frames go out; a fraction stays owed for a later packet.
        const int frames = static_cast<int>(owedFrames_);
        if (rate_ == 0 || frames == 0) {
            return false;
        }
        owedFrames_ -= frames;
        bytes.resize(static_cast<size_t>(frames) * format_.blockAlign);
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            // sent_ counts samples of both channels and runs on across packets, hence the division
            // by channels; the tone has no jump where packets meet.
            samples[i] = static_cast<int16_t>(
                8000 * std::sin(2 * std::numbers::pi * 440 * sent_++ / format_.sampleRate / format_.channels));
        }
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        silent = false;
        return true;
    }

private:
    std::atomic<int64_t>& clock_;
    double rate_;
    int64_t stopAtMs_;
    AudioDeviceFormat format_;
    AudioCaptureSource* source_ = nullptr;
    bool stopped_ = false;
    double owedFrames_ = 0;
    int64_t sent_ = 0;
};

constexpr AudioDeviceFormat kStereo48k{2, 48000, 16, 4};

// Both flags start true and stay so when no block arrives, so they mean something only beside a
// check of the block count.
struct Captured {
    uint64_t blocks = 0;
    bool indicesInOrder = true;
    bool allSilent = true;
};

Captured capture(double rate, int64_t stopAtMs, bool muted = false) {
    std::atomic<int64_t> clock{0};
    auto device = std::make_unique<ScriptedDevice>(clock, rate, stopAtMs, kStereo48k);
    // The source takes over the device, so a raw pointer is kept for attach(). That must come
    // before start(), because waitForData() calls back through it.
    ScriptedDevice* script = device.get();
    AudioDeviceEntry entry{1, "Scripted Microphone", muted};
    AudioCaptureSource source([&clock] { return clock.load(); }, AudioParams{}, entry, std::move(device));
    script->attach(&source);
    Captured result;
    if (!source.init()) {
        return result;
    }
    source.start();
    source.wait();
    while (std::unique_ptr<AudioBlock> block = source.takeBlock()) {
        // Indices must count 0, 1, 2 without a gap or a repeat.
        result.indicesInOrder = result.indicesInOrder && block->index == result.blocks;
        result.allSilent =
            result.allSilent && std::all_of(block->bytes.begin(), block->bytes.end(), [](uint8_t b) { return b == 0; });
        ++result.blocks;
    }
    return result;
}

TEST(AudioCaptureSource, DeliversExactlyTheBlocksOfTheRecordedTime) {
    struct Case {
        const char* what;
        double rate;
        bool silent;
    };
    // 5 s hold 5000 / (1024 / 44.1) = 215.3 blocks.
    const Case cases[] = {{"device in step", 1.0, false},
                          {"device sending nothing", 0.0, true},
                          {"device running fast", 1.5, false},
                          {"device running slow", 0.8, false}};
    for (const Case& c : cases) {
        const Captured captured = capture(c.rate, 5000);
        EXPECT_EQ(captured.blocks, 215u) << c.what;
        EXPECT_TRUE(captured.indicesInOrder) << c.what;
        EXPECT_EQ(captured.allSilent, c.silent) << c.what;
    }
}

TEST(AudioCaptureSource, AMutedDeviceStillCountsItsBlocks) {
    const Captured captured = capture(1.0, 1000, true);
    // 1000 / (1024 / 44.1) = 43.07, so 43 whole blocks. The device still sends its tone; muting
    // must turn it into zero bytes.
    EXPECT_EQ(captured.blocks, 43u);
    EXPECT_TRUE(captured.allSilent);
}

TEST(AudioCaptureSource, StopsAtOnceWhenNothingIsDue) {
    // A stop time of 0 is already reached at the first wait, so the clock never moves and no
    // frames are owed.
    EXPECT_EQ(capture(0.0, 0).blocks, 0u);
    EXPECT_EQ(capture(1.0, 0).blocks, 0u);
}

TEST(AudioCaptureSource, InitFailsForAMissingDeviceOrAnUnusableFormat) {
    std::atomic<int64_t> clock{0};
    // The name differs from the scripted one only in case, and open() compares exactly.
    AudioCaptureSource missing([&clock] { return clock.load(); }, AudioParams{},
                               AudioDeviceEntry{1, "scripted microphone"},
                               std::make_unique<ScriptedDevice>(clock, 1.0, 0, kStereo48k));
    EXPECT_FALSE(missing.init());
    // open() accepts this name, so the failure has to come from the 24-bit format; the log text
    // checked below confirms that cause.
    AudioCaptureSource odd([&clock] { return clock.load(); }, AudioParams{}, AudioDeviceEntry{1, "Scripted Microphone"},
                           std::make_unique<ScriptedDevice>(clock, 1.0, 0, AudioDeviceFormat{2, 48000, 24, 6}));
    EXPECT_FALSE(odd.init());
    EXPECT_NE(test::capturedLog().find("failed to init Resampler"), std::string::npos);
}

TEST(AudioCaptureSource, ListsDevicesOnlyForCaptureAndPlaybackKinds) {
    EXPECT_TRUE(AudioCaptureSource::getDeviceList(0).isEmpty());
    EXPECT_TRUE(AudioCaptureSource::getDeviceList(3).isEmpty());
    // The machine may have no device at all; the lists still come back without failing.
    const QStringList inputs = AudioCaptureSource::getDeviceList(1);
    // An empty list passes as well; only an entry without a name fails.
    EXPECT_FALSE(inputs.contains(QString()));
}

} // namespace
} // namespace lumora::recorder
