#pragma once

#include "lumora/recorder/recorder_params.h"

#include <cstdint>
#include <vector>

namespace lumora::recorder {

// The device's PCM as the capture source reads it (always integer PCM).
struct AudioDeviceFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// One opened audio device: the platform's audio layer in the program, a script in tests.
class AudioCaptureDevice {
public:
    virtual ~AudioCaptureDevice() = default;
    // Finds the device of the entry and opens it, reporting the format it will deliver.
    virtual bool open(const AudioDeviceEntry& entry, AudioDeviceFormat& format) = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Waits up to `milliseconds` for data; it paces the capture loop.
    virtual void waitForData(int milliseconds) = 0;
    // The next captured packet, if any; `silent` marks a packet whose bytes are to be ignored.
    virtual bool readPacket(std::vector<uint8_t>& bytes, bool& silent) = 0;
};

} // namespace lumora::recorder
