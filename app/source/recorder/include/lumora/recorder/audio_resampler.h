#pragma once

#include <cstdint>
#include <vector>

struct SwrContext;

namespace lumora::recorder {

// Converts a device's interleaved PCM to the recording's rate, layout and sample format.
class AudioResampler {
public:
    AudioResampler() = default;
    ~AudioResampler();
    AudioResampler(const AudioResampler&) = delete;
    AudioResampler& operator=(const AudioResampler&) = delete;

    // Input formats by bits per sample: 8 unsigned, 16 and 32 signed. Runs once.
    bool init(int inChannels, int inSampleRate, int inBitsPerSample, int outChannels, int outSampleRate,
              int outSampleFormat);
    // Converts `frames` input frames; returns the converted bytes (interleaved output),
    // or -1 on failure. The resampler keeps its delay for the next call.
    int convert(const uint8_t* input, int frames);
    const uint8_t* output() const { return output_.data(); }

private:
    SwrContext* context_ = nullptr;
    bool initialised_ = false;
    int inSampleRate_ = 0;
    int outChannels_ = 0;
    int outSampleRate_ = 0;
    int outSampleFormat_ = -1;
    int outBytesPerFrame_ = 0;
    std::vector<uint8_t> output_;
    int64_t capacityFrames_ = -1;
};

} // namespace lumora::recorder
