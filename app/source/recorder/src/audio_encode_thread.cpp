/*
 * Turns the blocks queued by the capture sources into one encoded audio track. Each round takes at
 * most one block per source, mixes them, converts the mix to the encoder's sample format and
 * passes the resulting packets to the muxer. Time is counted in samples of encoded blocks, not
 * read from a clock.
 */
#include "lumora/recorder/audio_encode_thread.h"

#include "lumora/recorder/media_muxer.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <plog/Log.h>

#include <chrono>
#include <thread>

namespace lumora::recorder {

namespace {

constexpr int kIdleSleepMs = 3;

struct SwrDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

} // namespace

AudioEncodeThread::AudioEncodeThread(std::vector<AudioBlockQueue*> sources, AudioEncoder& encoder, MediaMuxer& muxer,
                                     QObject* parent)
    : QThread(parent), sources_(std::move(sources)), encoder_(encoder), muxer_(muxer),
      idleSleep_([](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }) {}

void AudioEncodeThread::run() {
    PLOG_DEBUG << "AudioEncodeThread::run " << std::this_thread::get_id();
    AVCodecContext* context = encoder_.context();
    FramePtr frame(av_frame_alloc());
    frame->format = context->sample_fmt;
    frame->nb_samples = context->frame_size;
    frame->sample_rate = context->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    SwrContext* made = nullptr;
    // Layout and rate are the same on both sides, so only the sample format changes and a block
    // keeps its number of frames. If the setup fails, the thread ends without encoding anything.
    if (av_frame_get_buffer(frame.get(), 0) < 0 ||
        swr_alloc_set_opts2(&made, &context->ch_layout, context->sample_fmt, context->sample_rate, &context->ch_layout,
                            AV_SAMPLE_FMT_S16, context->sample_rate, 0, nullptr) < 0 ||
        swr_init(made) < 0) {
        swr_free(&made);
        PLOG_ERROR << "audio converter cannot be set up";
        return;
    }
    std::unique_ptr<SwrContext, SwrDeleter> converter(made);
    const PacketSink write = [this](EncodedPacket& packet) { muxer_.writeAudioPacket(packet); };
    // Continues after the blocks already counted: 10 blocks of 1024 frames would make the next
    // timestamp 10240.
    int64_t samples = static_cast<int64_t>(encodedBlocks_) * AudioBlock::kFrames;

    while (true) {
        std::vector<std::unique_ptr<AudioBlock>> taken;
        for (AudioBlockQueue* source : sources_) {
            // A source with nothing queued is left out of this round's mix rather than waited for,
            // so one late device does not hold up the others.
            if (std::unique_ptr<AudioBlock> block = source->take()) {
                taken.push_back(std::move(block));
            }
        }
        if (taken.empty()) {
            // The sources have stopped before this thread is asked to: what they queued
            // is recorded time and is encoded first, or the track ends short.
            if (stopRequested) {
                break;
            }
            idleSleep_(kIdleSleepMs);
            continue;
        }
        AudioBlock mix;
        if (taken.size() == 1) {
            mix.bytes = taken.front()->bytes;
        } else {
            std::vector<const AudioBlock*> blocks;
            for (const auto& block : taken) {
                blocks.push_back(block.get());
            }
            mixBlocks(blocks, mix);
        }
        const uint8_t* input = mix.bytes.data();
        // The encoder may still hold a reference to the previous frame's data, so the buffer must
        // be made writable before it is filled again.
        if (av_frame_make_writable(frame.get()) < 0 ||
            swr_convert(converter.get(), frame->data, frame->nb_samples, &input, AudioBlock::kFrames) < 0) {
            // The block is dropped without advancing the sample count, and the next one takes its
            // timestamp.
            continue;
        }
        // Counted in the encoder's time base of one sample. The muxer later restamps audio packets
        // from its own packet count.
        frame->pts = samples;
        samples += AudioBlock::kFrames;
        encodeFrame(context, frame.get(), write);
        ++encodedBlocks_;
    }
}

} // namespace lumora::recorder
