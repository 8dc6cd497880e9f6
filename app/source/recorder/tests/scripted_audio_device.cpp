/*
 * Plays the microphone for the tests: each read hands over the part of a 440 Hz tone that the
 * recording clock has reached and that was not sent before.
 */
#include "scripted_audio_device.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>

namespace lumora::recorder::test {

bool ScriptedAudioDevice::open(const AudioDeviceEntry& entry, AudioDeviceFormat& format) {
    format = kFormat;
    return entry.description == kName;
}

void ScriptedAudioDevice::waitForData(int) {
    std::this_thread::yield();
}

bool ScriptedAudioDevice::readPacket(std::vector<uint8_t>& bytes, bool& silent) {
    // At 100 ms the clock stands for 4800 frames; if 4320 were sent, 480 are owed.
    const int64_t owed = clock_() * kFormat.sampleRate / 1000 - sentFrames_;
    if (!sendsSound_ || owed <= 0) {
        return false;
    }
    std::vector<int16_t> samples(static_cast<size_t>(owed) * kFormat.channels);
    for (size_t i = 0; i < samples.size(); i += kFormat.channels) {
        // The phase follows the running frame count, so the tone continues smoothly from packet to
        // packet.
        const double phase = 2 * std::numbers::pi * 440 * static_cast<double>(sentFrames_++) / kFormat.sampleRate;
        samples[i] = samples[i + 1] = static_cast<int16_t>(8000 * std::sin(phase));
    }
    bytes.resize(samples.size() * sizeof(int16_t));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    silent = false;
    return true;
}

} // namespace lumora::recorder::test
