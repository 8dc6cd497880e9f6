#pragma once

#include "lumora/recorder/audio_capture_device.h"
#include "lumora/recorder/video_encode_thread.h"

namespace lumora::recorder::test {

// A microphone that opens only as "Scripted Microphone" and, without ever waiting, sends
// a tone as long as the recorded time holds, or nothing at all.
class ScriptedAudioDevice : public AudioCaptureDevice {
public:
    static constexpr const char* kName = "Scripted Microphone";

    ScriptedAudioDevice(RecordingClock clock, bool sendsSound) : clock_(std::move(clock)), sendsSound_(sendsSound) {}

    bool open(const AudioDeviceEntry& entry, AudioDeviceFormat& format) override;
    bool start() override { return true; }
    void stop() override {}
    void waitForData(int milliseconds) override;
    bool readPacket(std::vector<uint8_t>& bytes, bool& silent) override;

private:
    static constexpr AudioDeviceFormat kFormat{2, 48000, 16, 4};
    RecordingClock clock_;
    bool sendsSound_;
    int64_t sentFrames_ = 0;
};

} // namespace lumora::recorder::test
