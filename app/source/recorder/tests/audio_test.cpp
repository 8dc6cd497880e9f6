/*
 * Checks the audio path from single blocks to a finished file: mixing, queueing, resampling, and
 * encoding to AAC. The first tests use each piece alone with constant samples or a sine tone. The
 * last one joins them, feeding two queues through the encode thread into a muxer and probing the
 * file that results. There the order matters: stream, header, blocks, flushed encoder, close.
 */
#include "lumora/recorder/audio_block.h"
#include "lumora/recorder/audio_encode_thread.h"
#include "lumora/recorder/audio_resampler.h"
#include "lumora/recorder/media_muxer.h"

#include "media_probe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace lumora::recorder {
namespace {

// Fills the whole block with one value, so a mix can be judged from any of its samples.
std::unique_ptr<AudioBlock> blockOf(int16_t value, uint32_t index = 0) {
    auto block = std::make_unique<AudioBlock>();
    std::vector<int16_t> samples(AudioBlock::kBytes / 2, value);
    std::memcpy(block->bytes.data(), samples.data(), AudioBlock::kBytes);
    block->index = index;
    return block;
}

int16_t sampleAt(const AudioBlock& block, int i) {
    int16_t sample;
    // The block holds raw bytes, so the sample is copied out rather than read through a cast
    // pointer; i counts 16-bit samples, not frames.
    std::memcpy(&sample, block.bytes.data() + 2 * i, 2);
    return sample;
}

TEST(AudioMix, SumsSamplesAndClipsInsteadOfWrapping) {
    struct Case {
        int16_t a, b, mixed;
    };
    // Wrapping would show clearly: 0x7FFF + 0x7FFF = 65534 would become -2, and 20000 + 20000 =
    // 40000 would become -25536.
    const Case cases[] = {{1000, -300, 700}, {0x7FFF, 0x7FFF, 0x7FFF}, {-32768, -1, -32768}, {20000, 20000, 32767}};
    for (const Case& c : cases) {
        AudioBlock mix;
        const auto a = blockOf(c.a);
        const auto b = blockOf(c.b);
        mixBlocks({a.get(), b.get()}, mix);
        EXPECT_EQ(sampleAt(mix, 0), c.mixed) << c.a << " + " << c.b;
        // The last sample shows that the mix covers the block to its end.
        EXPECT_EQ(sampleAt(mix, AudioBlock::kBytes / 2 - 1), c.mixed) << c.a << " + " << c.b;
    }
}

TEST(AudioBlockQueue, HandsOutTheOldestBlockFirst) {
    AudioBlockQueue queue;
    EXPECT_FALSE(queue.take());
    for (uint32_t i = 0; i < 3; ++i) {
        queue.push(blockOf(0, i));
    }
    for (uint32_t i = 0; i < 3; ++i) {
        const auto block = queue.take();
        ASSERT_TRUE(block);
        EXPECT_EQ(block->index, i);
    }
    EXPECT_FALSE(queue.take());
}

TEST(AudioResampler, InitialisesOnceAndOnlyForKnownSampleSizes) {
    AudioResampler unknown;
    EXPECT_FALSE(unknown.init(2, 48000, 24, 2, 44100, AV_SAMPLE_FMT_S16));
    // After a failed init() convert() must report -1 and leave its input alone, which is null
    // here.
    EXPECT_EQ(unknown.convert(nullptr, 10), -1);
    AudioResampler resampler;
    EXPECT_TRUE(resampler.init(2, 48000, 16, 2, 44100, AV_SAMPLE_FMT_S16));
    // Even the same arguments are refused a second time.
    EXPECT_FALSE(resampler.init(2, 48000, 16, 2, 44100, AV_SAMPLE_FMT_S16));
}

TEST(AudioResampler, TwoSecondsAt48kBecomeTwoSecondsAt44k1KeepingTheTone) {
    AudioResampler resampler;
    ASSERT_TRUE(resampler.init(1, 48000, 16, 2, 44100, AV_SAMPLE_FMT_S16));
    std::vector<int16_t> second(48000);
    std::vector<int16_t> converted;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 48000; ++i) {
            // The phase runs on from the first pass into the second, so the converter sees one
            // unbroken tone.
            second[i] = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * 441 * (pass * 48000 + i) / 48000));
        }
        const int bytes = resampler.convert(reinterpret_cast<const uint8_t*>(second.data()), 48000);
        ASSERT_GT(bytes, 0);
        const auto* out = reinterpret_cast<const int16_t*>(resampler.output());
        // convert() returns bytes; half of that is the number of 16-bit samples.
        converted.insert(converted.end(), out, out + bytes / 2);
    }
    // Stereo frames; the resampler holds back only its filter delay.
    const size_t frames = converted.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 88200.0, 64.0);
    // A 441 Hz tone at 44 100 Hz repeats every 100 frames, identically on both channels.
    for (size_t frame = 1000; frame < 1100; ++frame) {
        EXPECT_EQ(converted[2 * frame], converted[2 * frame + 1]);
        EXPECT_NEAR(converted[2 * frame], converted[2 * (frame + 100)], 60);
    }
}

TEST(AudioEncodeThread, MixesTheHeadsOfAllQueuesIntoOneAacStream) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.m4a");
    MediaMuxer muxer;
    ASSERT_TRUE(muxer.open(path.toStdString()));
    std::unique_ptr<AudioEncoder> encoder = muxer.addAudioStream(AudioParams{});
    ASSERT_TRUE(encoder);
    ASSERT_TRUE(muxer.writeHeader());

    AudioBlockQueue first;
    AudioBlockQueue second;
    for (uint32_t i = 0; i < 43; ++i) {
        first.push(blockOf(static_cast<int16_t>((i % 2) ? 3000 : -3000), i));
    }
    // The second queue runs dry after 20 blocks. The other 23 of the first must still be encoded,
    // so the count is that of the longer queue, 43, and not 20 or 63.
    for (uint32_t i = 0; i < 20; ++i) {
        second.push(blockOf(500, i));
    }
    AudioEncodeThread thread({&first, &second}, *encoder, muxer);
    // Empty queues mean everything was taken: end the run there.
    thread.setIdleSleep([&thread](int) { thread.requestStop(); });
    thread.start();
    thread.wait();
    EXPECT_EQ(thread.encodedBlockCount(), 43u);
    EXPECT_FALSE(first.take());
    EXPECT_FALSE(second.take());
    // A null frame flushes the encoder. The packets it still holds must be written before close()
    // finishes the file.
    while (encodeFrame(encoder->context(), nullptr, [&](EncodedPacket& p) { muxer.writeAudioPacket(p); }) > 0) {
    }
    ASSERT_TRUE(muxer.close());

    const QJsonObject audio = test::streamOfType(test::probeStreams(path), "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "44100");
    EXPECT_EQ(audio["channels"].toInt(), 2);
    // An AAC packet holds 1024 samples per channel, so 43 blocks need at least 43 packets;
    // flushing may add more. The probe gives this number as a string, hence the two conversions.
    EXPECT_GE(audio["nb_read_packets"].toString().toInt(), 43);
    EXPECT_NEAR(audio["duration"].toString().toDouble(), 43 * 1024 / 44100.0, 0.1);
}

} // namespace
} // namespace lumora::recorder
