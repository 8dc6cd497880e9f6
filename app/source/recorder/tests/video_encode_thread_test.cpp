/*
 * Checks how captured pictures are stored and how the encode loop turns recorded time into video
 * packets. The fixture's plan describes one second at 320x240; the loop tests run it as it is or
 * with one property changed through recordSimulated, then compare the returned counters with the
 * packets probed from the file.
 */
#include "lumora/recorder/video_capture_source.h"

#include "media_probe.h"
#include "simulated_recording.h"
#include "synthetic_media.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora::recorder {
namespace {

using test::makeI420;

TEST(VideoCaptureSource, KeepsOnlyPicturesOfTheCaptureSizeAndSharesThem) {
    CaptureParams capture;
    capture.width = 64;
    capture.height = 48;
    VideoCaptureSource source(capture);
    cv::Mat out;
    EXPECT_FALSE(source.getFrame(out, 64, 72));

    // Both are refused: the first has 40 luma rows instead of 48, the second has 48 rows in all
    // where I420 at 64x48 needs 72.
    source.setFrame(makeI420(64, 40, 0));
    source.setFrame(cv::Mat(48, 64, CV_8UC1));
    EXPECT_FALSE(source.getFrame(out, 64, 72));

    const cv::Mat picture = makeI420(64, 48, 1);
    source.setFrame(picture);
    EXPECT_FALSE(source.getFrame(out, 32, 72));
    ASSERT_TRUE(source.getFrame(out, 64, 72));
    // Equal data pointers prove that the pixels are shared, not copied; the second read shows that
    // taking a picture does not use it up.
    EXPECT_EQ(out.data, picture.data);
    cv::Mat again;
    ASSERT_TRUE(source.getFrame(again, 64, 72));
    EXPECT_EQ(again.data, picture.data);
}

class EncodeLoop : public ::testing::Test {
protected:
    test::RecordingPlan plan() const {
        test::RecordingPlan plan;
        plan.width = 320;
        plan.height = 240;
        plan.durationMs = 1000;
        // The pattern changes about once per 30 fps slot: 0 to 32 ms give index 0, 33 to 65 ms
        // index 1.
        plan.canvas = [](int64_t ms) { return makeI420(320, 240, static_cast<int>(ms / 33)); };
        return plan;
    }
    int videoPackets(const QString& file) const {
        return test::streamOfType(test::probeStreams(file), "video")["nb_read_packets"].toString().toInt();
    }
    QTemporaryDir dir;
};

TEST_F(EncodeLoop, OneFramePerSlotOfRecordedTime) {
    const QString file = dir.filePath("steady.mp4");
    const test::RecordingResult result = test::recordSimulated(file.toStdString(), plan());
    EXPECT_EQ(result.producedFrames, 30u);
    EXPECT_EQ(result.skippedFrames, 0u);
    EXPECT_EQ(videoPackets(file), 30);
}

TEST_F(EncodeLoop, TheLastPictureFillsSlotsAndNoPictureLeavesThemEmpty) {
    test::RecordingPlan half = plan();
    half.canvas = [](int64_t ms) { return ms < 500 ? makeI420(320, 240, 0) : cv::Mat(); };
    // Nothing ever arrives: every slot is given up, the loop still ends.
    test::RecordingPlan none = plan();
    none.canvas = [](int64_t) { return cv::Mat(); };

    const QString halfFile = dir.filePath("half.mp4");
    const test::RecordingResult halfResult = test::recordSimulated(halfFile.toStdString(), half);
    EXPECT_GE(halfResult.producedFrames, 29u);
    // The last picture stays stored, so only a picture that never came leaves slots empty.
    EXPECT_EQ(videoPackets(halfFile), 30);

    const QString noneFile = dir.filePath("none.mp4");
    const test::RecordingResult noneResult = test::recordSimulated(noneFile.toStdString(), none);
    EXPECT_TRUE(noneResult.closed);
    // A slot given up for want of a picture still counts as produced, though it leaves no packet
    // in the file.
    EXPECT_GE(noneResult.producedFrames, 29u);
    EXPECT_EQ(videoPackets(noneFile), 0);
}

TEST_F(EncodeLoop, AStopAskedForBeforeTheLoopBeginsEndsIt) {
    // A recording stopped right after its start: the loop must not forget the request.
    test::RecordingPlan early = plan();
    early.stopBeforeStart = true;
    const test::RecordingResult result = test::recordSimulated(dir.filePath("early.mp4").toStdString(), early);
    EXPECT_TRUE(result.closed);
    EXPECT_EQ(result.producedFrames, 0u);
}

TEST_F(EncodeLoop, ALateLoopSkipsAheadAndStaysWithinTwoSlots) {
    test::RecordingPlan late = plan();
    late.clockStepMs = 100; // three slots fall due while the loop sleeps once
    const QString file = dir.filePath("late.mp4");
    const test::RecordingResult result = test::recordSimulated(file.toStdString(), late);
    EXPECT_EQ(result.producedFrames, 30u);
    const int packets = videoPackets(file);
    // One picture per 100 ms sleep would give only about ten packets, so 18 shows that a late loop
    // catches up in part; fewer than 30 shows that it also skips.
    EXPECT_GE(packets, 18);
    EXPECT_LT(packets, 30);
    EXPECT_EQ(static_cast<uint64_t>(packets) + result.skippedFrames, 30u) << "every slot is encoded or counted";
}

} // namespace
} // namespace lumora::recorder
