// Audio cost per second of sound: resampling a 48 kHz device to 44.1 kHz stereo, and
// mixing, converting and AAC-encoding the 16-bit blocks into a file.
#include "lumora/recorder/audio_block.h"
#include "lumora/recorder/audio_resampler.h"
#include "lumora/recorder/media_muxer.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

using namespace lumora::recorder;

std::vector<int16_t> toneSecond(int rate, int channels) {
    std::vector<int16_t> samples(static_cast<size_t>(rate) * channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * (i / channels) / rate));
    }
    return samples;
}

void BM_ResampleSecond48kTo44k1(benchmark::State& state) {
    AudioResampler resampler;
    resampler.init(2, 48000, 16, 2, 44100, AV_SAMPLE_FMT_S16);
    const std::vector<int16_t> second = toneSecond(48000, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(resampler.convert(reinterpret_cast<const uint8_t*>(second.data()), 48000));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResampleSecond48kTo44k1)->Unit(benchmark::kMicrosecond);

void BM_MixAndEncodeSecond(benchmark::State& state) {
    QTemporaryDir dir;
    MediaMuxer muxer;
    muxer.open(dir.filePath("bench.m4a").toStdString());
    std::unique_ptr<AudioEncoder> encoder = muxer.addAudioStream(AudioParams{});
    if (!encoder || !muxer.writeHeader()) {
        state.SkipWithError("cannot set up the recording");
        return;
    }
    AVCodecContext* context = encoder->context();
    SwrContext* converter = nullptr;
    swr_alloc_set_opts2(&converter, &context->ch_layout, context->sample_fmt, 44100, &context->ch_layout,
                        AV_SAMPLE_FMT_S16, 44100, 0, nullptr);
    swr_init(converter);
    FramePtr frame(av_frame_alloc());
    frame->format = context->sample_fmt;
    frame->nb_samples = context->frame_size;
    frame->sample_rate = 44100;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    av_frame_get_buffer(frame.get(), 0);
    const std::vector<int16_t> tone = toneSecond(44100, 2);
    AudioBlock first;
    AudioBlock second;
    std::memcpy(first.bytes.data(), tone.data(), AudioBlock::kBytes);
    std::memcpy(second.bytes.data(), tone.data() + 4096, AudioBlock::kBytes);
    const PacketSink write = [&muxer](EncodedPacket& packet) { muxer.writeAudioPacket(packet); };
    int64_t pts = 0;
    for (auto _ : state) {
        for (int block = 0; block < 43; ++block) {
            AudioBlock mix;
            mixBlocks({&first, &second}, mix);
            const uint8_t* input = mix.bytes.data();
            av_frame_make_writable(frame.get());
            swr_convert(converter, frame->data, frame->nb_samples, &input, AudioBlock::kFrames);
            frame->pts = pts;
            pts += AudioBlock::kFrames;
            encodeFrame(context, frame.get(), write);
        }
    }
    swr_free(&converter);
    muxer.close();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MixAndEncodeSecond)->Unit(benchmark::kMillisecond);

} // namespace
