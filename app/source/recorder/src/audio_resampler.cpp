/*
 * Converts captured sound to another rate, channel count and sample format through libswresample.
 * After one successful init(), convert() can be called for piece after piece; the context carries
 * samples held back by rate conversion over to the next call. The output buffer is reused, so each
 * result must be consumed before the next conversion.
 */
#include "lumora/recorder/audio_resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <plog/Log.h>

namespace lumora::recorder {

namespace {

// Chosen by width alone, as interleaved samples: 32 bits are read as integers, and other widths
// such as 24 make init() fail.
AVSampleFormat inputFormatForBits(int bits) {
    switch (bits) {
    case 8:
        return AV_SAMPLE_FMT_U8;
    case 16:
        return AV_SAMPLE_FMT_S16;
    case 32:
        return AV_SAMPLE_FMT_S32;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

} // namespace

AudioResampler::~AudioResampler() {
    swr_free(&context_);
}

bool AudioResampler::init(int inChannels, int inSampleRate, int inBitsPerSample, int outChannels, int outSampleRate,
                          int outSampleFormat) {
    // A second setup is refused after a success; after a failure the context is freed and init()
    // may be tried again.
    if (initialised_) {
        return false;
    }
    const AVSampleFormat inFormat = inputFormatForBits(inBitsPerSample);
    PLOG_DEBUG << "sampleFormat " << inFormat;
    if (inFormat == AV_SAMPLE_FMT_NONE || inSampleRate <= 0 || outSampleRate <= 0) {
        return false;
    }
    AVChannelLayout inLayout;
    AVChannelLayout outLayout;
    av_channel_layout_default(&inLayout, inChannels);
    av_channel_layout_default(&outLayout, outChannels);
    const int made = swr_alloc_set_opts2(&context_, &outLayout, static_cast<AVSampleFormat>(outSampleFormat),
                                         outSampleRate, &inLayout, inFormat, inSampleRate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (made < 0 || swr_init(context_) < 0) {
        swr_free(&context_);
        return false;
    }
    inSampleRate_ = inSampleRate;
    outChannels_ = outChannels;
    outSampleRate_ = outSampleRate;
    outSampleFormat_ = outSampleFormat;
    outBytesPerFrame_ = outChannels * av_get_bytes_per_sample(static_cast<AVSampleFormat>(outSampleFormat));
    initialised_ = true;
    return true;
}

int AudioResampler::convert(const uint8_t* input, int frames) {
    if (!initialised_) {
        return -1;
    }
    // Counts the held-back input frames too and rounds up, so the output fits: 480 frames from
    // 44100 to 48000 Hz give 522.4, hence room for 523.
    const int64_t needed =
        av_rescale_rnd(swr_get_delay(context_, inSampleRate_) + frames, outSampleRate_, inSampleRate_, AV_ROUND_UP);
    if (needed > capacityFrames_) {
        output_.resize(static_cast<size_t>(needed) * outBytesPerFrame_);
        capacityFrames_ = needed;
    }
    uint8_t* out = output_.data();
    // Only one plane pointer is passed, so output with several channels must be in an interleaved
    // format.
    const int converted = swr_convert(context_, &out, static_cast<int>(capacityFrames_), &input, frames);
    // The result is in bytes: 441 stereo 16-bit frames return 1764.
    return converted < 0 ? -1 : converted * outBytesPerFrame_;
}

} // namespace lumora::recorder
