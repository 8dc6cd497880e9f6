/*
 * Checks the sink handling that cameras inherit from BaseCamera: adding, removing and clearing
 * video sinks, and showing delivered frames on those held. A small subclass exposes the protected
 * steps, and a synthetic source supplies the frames. The log capture and the mode flag are shared
 * between tests, so the fixture clears the log before each one and resets the flag before and
 * after.
 */
#include "lumora/items/base_camera.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/items/brb_mode.h"
#include "lumora/pipeline/synthetic_frame_source.h"

#include <QVideoSink>

#include <gtest/gtest.h>

namespace {

using lumora::cameras::test::LogCapture;

// A camera that delivers frames the way the derived items do.
class DeliveringCamera : public BaseCamera {
public:
    // Keeping serves sinks added later, showing serves those already held.
    void deliver(const QVideoFrame& frame) {
        keepLastFrame(frame);
        showOnSinks(frame);
    }
    // Takes the mutex that goes with the sink list, so the count is read under the lock.
    int sinkCount() {
        std::lock_guard lock(sinkMutex);
        return static_cast<int>(videoSinks.size());
    }
};

class BaseCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::instance().clear();
        // A flag left on by another test would make deliver keep frames and break the checks that
        // expect a new sink to stay blank.
        lumora::items::brbModeFlag() = false;
    }
    void TearDown() override { lumora::items::brbModeFlag() = false; }

    SyntheticFrameSource frames{QSize(64, 36)};
    DeliveringCamera camera;
};

TEST_F(BaseCameraTest, SinksAreASetAndEveryOneShowsEachFrame) {
    QVideoSink first;
    QVideoSink second;
    camera.addVideoSink(&first);
    camera.addVideoSink(&first);
    camera.addVideoSink(&second);
    EXPECT_EQ(camera.sinkCount(), 2);
    // The repeated add also logs success, hence three messages for two sinks.
    EXPECT_EQ(LogCapture::instance().count("add new video sink success"), 3);

    camera.deliver(frames.next());
    EXPECT_TRUE(first.videoFrame().isValid());
    EXPECT_TRUE(second.videoFrame().isValid());
}

TEST_F(BaseCameraTest, RemovingBlanksTheSinkEvenWhenItWasNeverAdded) {
    QVideoSink stranger;
    // The sink needs a valid frame first, or the blank check below would pass without anything
    // being removed.
    stranger.setVideoFrame(frames.next());
    camera.removeVideoSink(&stranger);
    EXPECT_FALSE(stranger.videoFrame().isValid());
    EXPECT_EQ(camera.sinkCount(), 0);

    QVideoSink member;
    camera.addVideoSink(&member);
    camera.deliver(frames.next());
    camera.removeVideoSink(&member);
    EXPECT_FALSE(member.videoFrame().isValid());
    // A second frame shows that the sink was dropped from the list and not merely blanked once.
    camera.deliver(frames.next());
    EXPECT_FALSE(member.videoFrame().isValid());
}

TEST_F(BaseCameraTest, NullSinksAreRefusedWithTheirOwnMessages) {
    camera.addVideoSink(nullptr);
    camera.removeVideoSink(nullptr);
    EXPECT_TRUE(LogCapture::instance().contains("add new video sink error: videoSink invaild"));
    EXPECT_TRUE(LogCapture::instance().contains("remove video sink error: videoSink invaild"));
    EXPECT_EQ(camera.sinkCount(), 0);
}

TEST_F(BaseCameraTest, ANewSinkShowsTheKeptFrameOnlyInBeRightBackMode) {
    camera.deliver(frames.next());
    QVideoSink outside;
    camera.addVideoSink(&outside);
    EXPECT_FALSE(outside.videoFrame().isValid()) << "outside the mode nothing is kept";

    lumora::items::brbModeFlag() = true;
    // The frame delivered before the mode was switched on was not kept, so a new one is needed for
    // the next sink to show.
    camera.deliver(frames.next());
    QVideoSink during;
    camera.addVideoSink(&during);
    EXPECT_TRUE(during.videoFrame().isValid());
}

TEST_F(BaseCameraTest, ClearBlanksAndForgetsEverySink) {
    // Clearing with no sinks held still writes its log line.
    camera.clearVideoSink();
    EXPECT_TRUE(LogCapture::instance().contains("======clearVideoSink"));

    QVideoSink sink;
    camera.addVideoSink(&sink);
    camera.deliver(frames.next());
    camera.clearVideoSink();
    EXPECT_FALSE(sink.videoFrame().isValid());
    EXPECT_EQ(camera.sinkCount(), 0);
}

TEST_F(BaseCameraTest, TheBaseAnswersNoSizeAndNotWorking) {
    BaseCamera base;
    EXPECT_FALSE(base.size().isValid());
    EXPECT_FALSE(base.isWorking());
    base.setCameraShow(false);
    EXPECT_FALSE(base.cameraConfig().show);
}

} // namespace
