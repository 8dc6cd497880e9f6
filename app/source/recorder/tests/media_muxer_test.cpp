/*
 * Checks the muxer and the encoders it hands out on three levels: what opening, adding streams and
 * writing the header accept or refuse, how a raw picture becomes a frame without a copy, and what
 * a finished recording looks like from outside. Tests of the last kind let recordSimulated write a
 * file into the fixture's folder and read it back with ffprobe. A muxer is used in a fixed order:
 * open, add the streams, write the header, then packets and close.
 */
#include "lumora/recorder/media_muxer.h"

#include "media_probe.h"
#include "simulated_recording.h"
#include "synthetic_media.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora::recorder {
namespace {

using test::makeI420;

TEST(VideoBitRate, OnlyExactHeightsOfTheTableGetTheirRate) {
    // The match is exact, not by nearest height: 1080 gives 18'000'000, while 1081, 960 and 0 all
    // get the same 5'000'000.
    const std::pair<int, int> cases[] = {{480, 3'000'000},   {720, 8'000'000}, {1080, 18'000'000}, {1440, 32'000'000},
                                         {2160, 72'000'000}, {960, 5'000'000}, {1081, 5'000'000},  {0, 5'000'000}};
    for (const auto& [height, rate] : cases) {
        EXPECT_EQ(videoBitRateForHeight(height), rate) << height;
    }
}

// Which addresses stream is the table of stream_address_test.cpp.
TEST(MediaMuxerOpen, AcceptsFilesByTheContainerTheirNameGives) {
    // A missing extension and an unknown one both fail in open itself, before a stream is added.
    const std::pair<const char*, bool> cases[] = {
        {"/tmp/out.mp4", true},
        {"/tmp/out.flv", true},
        {"/tmp/out", false},
        {"/tmp/out.unknownext", false},
    };
    for (const auto& [target, opens] : cases) {
        MediaMuxer muxer;
        EXPECT_EQ(muxer.open(target), opens) << target;
    }
}

TEST(MediaMuxerOpen, AFileTargetThatLooksLikeAProtocolIsWrittenAsAFile) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The target has to be a bare relative name, because a folder in front of it would hide the
    // "pipe:" prefix. So the working directory moves into the temporary folder for the time of the
    // writing.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    MediaMuxer muxer;
    VideoParams video = test::videoParams(320, 240, 30);
    // The outcome goes into a bool instead of an ASSERT on each call: a failed ASSERT leaves the
    // test at once, and the working directory of the whole process would stay changed.
    const bool written = muxer.open("pipe:1.mp4") && muxer.addVideoStream(video) && muxer.writeHeader();
    QDir::setCurrent(previous);
    ASSERT_TRUE(written);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("pipe:1.mp4")));
}

TEST(MediaMuxerStreams, SoftwareVideoEncoderHasTheRecordingSettings) {
    MediaMuxer muxer;
    ASSERT_TRUE(muxer.open("/tmp/settings.mp4"));
    VideoParams video = test::videoParams(1920, 1080, 30);
    std::unique_ptr<VideoEncoder> encoder = muxer.addVideoStream(video);
    ASSERT_TRUE(encoder);
    const AVCodecContext* context = encoder->context();
    EXPECT_STREQ(context->codec->name, "libx264");
    EXPECT_EQ(context->bit_rate, 18'000'000);
    EXPECT_EQ(context->time_base.num, 1);
    // A time base of 1/30 makes one tick exactly as long as one frame at 30 frames a second.
    EXPECT_EQ(context->time_base.den, 30);
    // Ten frames at 30 a second put a key frame at least every third of a second.
    EXPECT_EQ(context->gop_size, 10);
    EXPECT_EQ(context->max_b_frames, 1);
    EXPECT_EQ(context->pix_fmt, AV_PIX_FMT_YUV420P);
    // Indexes follow the order in which streams are added, so video comes first here and the audio
    // below gets 1.
    EXPECT_EQ(muxer.videoStreamIndex(), 0);
    // MP4 wants the parameter sets in the stream header, not in the packets.
    EXPECT_TRUE(context->flags & AV_CODEC_FLAG_GLOBAL_HEADER);

    std::unique_ptr<AudioEncoder> audio = muxer.addAudioStream(AudioParams{});
    ASSERT_TRUE(audio);
    EXPECT_EQ(muxer.audioStreamIndex(), 1);
    EXPECT_EQ(audio->sampleRate(), 44100);
    // An AAC block holds 1024 samples for each channel, about 23.2 ms at 44100 Hz. Callers must
    // cut their sound into blocks of this size.
    EXPECT_EQ(audio->frameSize(), 1024);
    EXPECT_EQ(audio->context()->ch_layout.nb_channels, 2);
    // Planar float: each channel has its own plane, unlike the interleaved 16-bit samples a
    // capture device may send.
    EXPECT_EQ(audio->context()->sample_fmt, AV_SAMPLE_FMT_FLTP);
}

TEST(MediaMuxerStreams, HardwareEncodersThatAreMissingFailTheStream) {
    // None of these names may yield an encoder on the machine that runs the tests.
    for (const char* name : {"h264_vaapi", "h264_nvenc", "h264_dxva2", "not_an_encoder"}) {
        MediaMuxer muxer;
        ASSERT_TRUE(muxer.open("/tmp/hardware.mp4"));
        VideoParams video = test::videoParams(1280, 720, 30);
        video.useHardware = true;
        video.encoderName = name;
        EXPECT_FALSE(muxer.addVideoStream(video)) << name;
        // The index stays at -1, so a refused encoder does not count as a stream.
        EXPECT_EQ(muxer.videoStreamIndex(), -1) << name;
    }
}

TEST(MediaMuxerStreams, NoEncoderForTheCodecFailsTheStream) {
    MediaMuxer muxer;
    ASSERT_TRUE(muxer.open("/tmp/none.mp4"));
    VideoParams video = test::videoParams(640, 480, 30);
    video.codecId = AV_CODEC_ID_NONE;
    EXPECT_FALSE(muxer.addVideoStream(video));
}

TEST(MediaMuxerHeader, AFileThatCannotBeCreatedFailsTheHeader) {
    MediaMuxer muxer;
    // Opening succeeds although the folder does not exist: the name alone settles the container,
    // and the file is first needed when the header is written.
    ASSERT_TRUE(muxer.open("/nonexistent-folder/out.mp4"));
    VideoParams video = test::videoParams(320, 240, 30);
    ASSERT_TRUE(muxer.addVideoStream(video));
    EXPECT_FALSE(muxer.writeHeader());
    // After a failed header close also reports failure, so a caller that looks only at close does
    // not take the recording for saved.
    EXPECT_FALSE(muxer.close());
}

TEST(FramePlanes, TheFrameHoldsThePictureItPointsInto) {
    cv::Mat picture = makeI420(64, 48, 3);
    // A deep copy, so the comparisons below do not read the very buffer they check.
    const cv::Mat expected = picture.clone();
    FramePtr frame = wrapI420(picture, 64, 48);
    ASSERT_TRUE(frame);
    const uint8_t* pixels = picture.data;
    // Gives up the test's own reference. The pixels live on only if the frame holds one too, as
    // cv::Mat frees its buffer with the last reference.
    picture.release();
    ASSERT_EQ(frame->data[0], pixels);
    // The three planes lie one after another in one buffer: 64 * 48 = 3072 bytes of luma, then two
    // chroma planes of 32 * 24 = 768 bytes each, which begin at 3072 and 3840.
    EXPECT_EQ(frame->data[1], pixels + 64 * 48);
    EXPECT_EQ(frame->data[2], pixels + 64 * 48 + 64 * 48 / 4);
    EXPECT_EQ(frame->linesize[1], 32);
    EXPECT_EQ(0, std::memcmp(frame->data[0], expected.data, expected.total()));
    // A second reference shares the same pixels instead of copying them.
    FramePtr reference(av_frame_clone(frame.get()));
    frame.reset();
    EXPECT_EQ(reference->data[0], pixels);
    // 64 * 48 * 5 / 4 = 3840 is where the last plane begins. Checking it after the first frame is
    // gone shows that the whole buffer survived, not just its start.
    EXPECT_EQ(0, std::memcmp(reference->data[2], expected.data + 64 * 48 * 5 / 4, 64 * 48 / 4));
}

TEST(FramePlanes, APictureSmallerThanTheEncoderSizeIsRefused) {
    // A 64 x 32 picture in I420 has 3072 bytes where 64 x 48 needs 4608, so a frame over it would
    // point past the end of the buffer.
    EXPECT_FALSE(wrapI420(makeI420(64, 32, 0), 64, 48));
    EXPECT_FALSE(wrapI420(cv::Mat(), 64, 48));
}

// Gives each test a temporary folder of its own, which QTemporaryDir removes with the recorded
// files when the fixture is destroyed.
class RecordedFile : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(RecordedFile, ThreeSecondsAt1080pReadBackWithTheRecordingSettings) {
    test::RecordingPlan plan;
    plan.withAudio = true;
    // Dividing by 33 moves the last argument on by about one for each frame at 30 frames a second.
    plan.canvas = [](int64_t ms) { return makeI420(1920, 1080, static_cast<int>(ms / 33)); };
    const test::RecordingResult result = test::recordSimulated(path("full.mp4").toStdString(), plan);
    ASSERT_TRUE(result.headerWritten);
    EXPECT_TRUE(result.closed);
    // Three seconds at 30 frames a second make 90 frames. The packet count below must be the same
    // 90, so none may be left behind in the encoder when the file is closed.
    EXPECT_EQ(result.producedFrames, 90u);

    const QJsonObject probed = test::probeStreams(path("full.mp4"));
    const QJsonObject video = test::streamOfType(probed, "video");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["pix_fmt"].toString(), "yuv420p");
    EXPECT_EQ(video["width"].toInt(), 1920);
    EXPECT_EQ(video["height"].toInt(), 1080);
    // ffprobe writes rates, durations and packet counts as JSON strings, so they are read with
    // toString first; width, height and channels are real numbers.
    EXPECT_EQ(video["r_frame_rate"].toString(), "30/1");
    // Players convert back with the matrix the stream names: the one the canvas was made with.
    EXPECT_EQ(video["color_space"].toString(), "smpte170m");
    EXPECT_EQ(video["color_range"].toString(), "tv");
    EXPECT_EQ(video["nb_read_packets"].toString().toInt(), 90);
    EXPECT_NEAR(video["duration"].toString().toDouble(), 3.0, 0.05);
    const QJsonObject audio = test::streamOfType(probed, "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "44100");
    EXPECT_EQ(audio["channels"].toInt(), 2);
    // The sound is written in whole blocks only: 132300 samples hold 129 blocks of 1024, about
    // 2.995 s, so its length cannot be exactly three seconds.
    EXPECT_NEAR(audio["duration"].toString().toDouble(), 3.0, 0.1);

    // A key frame opens every group of ten, and no two B-frames follow each other.
    const QString types = test::videoPictureTypes(path("full.mp4"));
    ASSERT_EQ(types.size(), 90);
    for (int i = 0; i < types.size(); i += 10) {
        EXPECT_EQ(types[i], 'I') << types.toStdString();
    }
    EXPECT_FALSE(types.contains("BB")) << types.toStdString();
    EXPECT_TRUE(types.contains('B')) << types.toStdString();
}

TEST_F(RecordedFile, TheEncoderIsAskedForTheTableBitRate) {
    test::RecordingPlan plan;
    plan.width = 1280;
    plan.height = 720;
    plan.durationMs = 1000;
    plan.canvas = [](int64_t ms) { return makeI420(1280, 720, static_cast<int>(ms / 33)); };
    ASSERT_TRUE(test::recordSimulated(path("rate.mp4").toStdString(), plan).closed);
    // The file's own rate follows the content; the encoder's target travels in its settings.
    const QJsonObject format = test::probe(path("rate.mp4"), {"-show_streams"});
    const QJsonObject video = test::streamOfType(format, "video");
    QFile file(path("rate.mp4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // libx264 puts its settings as plain text into the stream and counts the rate in thousands of
    // bits, so the table's 8'000'000 for height 720 reads 8000.
    EXPECT_TRUE(file.readAll().contains("bitrate=8000")) << "x264 settings lack the target rate";
    EXPECT_EQ(video["codec_name"].toString(), "h264");
}

TEST_F(RecordedFile, AudioStampsCountTheBlocksAndFlvKeepsTheAudio) {
    test::RecordingPlan plan;
    plan.width = 320;
    plan.height = 240;
    plan.durationMs = 1000;
    plan.withAudio = true;
    plan.canvas = [](int64_t ms) { return makeI420(320, 240, static_cast<int>(ms / 33)); };
    for (const char* name : {"tone.mp4", "tone.flv"}) {
        ASSERT_TRUE(test::recordSimulated(path(name).toStdString(), plan).closed) << name;
        const QJsonObject packets =
            test::probe(path(name), {"-select_streams", "a", "-show_entries", "packet=pts,dts"});
        const QJsonArray list = packets["packets"].toArray();
        // One second at 44100 Hz holds 43 whole blocks. The lower bound keeps the loop below from
        // passing on an empty or nearly empty list.
        ASSERT_GE(list.size(), 40) << name;
        const bool flv = QString(name).endsWith("flv");
        // The container may shift the whole file so the B-frame delay starts at zero.
        const qint64 shift = list[0]["pts"].toInteger();
        for (int i = 0; i < list.size(); ++i) {
            // Packet 5 is expected at 5120 in MP4, which counts samples, and at 116 in FLV. The
            // truncation applies to the whole position, 116.1 ms, and not to each block, which
            // would add up to 115.
            const qint64 pts = list[i]["pts"].toInteger();
            // FLV stamps in milliseconds: 1024 samples are 23.22 ms, truncated.
            const qint64 expected = shift + (flv ? static_cast<qint64>(1024.0 / 44100 * 1000 * i) : 1024 * i);
            EXPECT_EQ(pts, expected) << name << " packet " << i;
            // Audio packets are not reordered, so decoding and presentation times must agree.
            EXPECT_EQ(list[i]["dts"].toInteger(), pts) << name << " packet " << i;
        }
    }
}

} // namespace
} // namespace lumora::recorder
