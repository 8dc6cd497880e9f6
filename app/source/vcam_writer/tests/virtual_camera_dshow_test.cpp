/*
 * Drives VirtualCameraDshow through the life of its ring: creation, a reader coming and going, a
 * change of size, failed creations and close. Time is a variable the tests move, and the state
 * check is called by hand, so no test sleeps or needs an event loop. The real reader functions
 * stand at the other end and must attach after initialize(), because there is no ring to open
 * before it. Both sendFrame() and the state check can carry out a creation that is due, and the
 * tests use one or the other to show that each does.
 */
#include "lumora/vcam_writer/virtual_camera_dshow.h"

#include "lumora/vcam/frame_ring.h"
#include "ring/shared_queue_reader.h"
#include "ring_namespace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

namespace lumora::vcam {
namespace {

using namespace std::chrono_literals;

class VirtualCameraDshowTest : public test::OwnRingNamespace {
protected:
    // The base class runs first so that the name space is set before a test creates or opens a
    // ring.
    void SetUp() override {
        test::OwnRingNamespace::SetUp();
        // The camera asks this function for the time, so adding to now_ is all it takes to let a
        // pause pass.
        camera_.setClock([this] { return now_; });
    }
    void TearDown() override {
        // Runs after each test, including those that never opened the reader or closed it already.
        shared_queue_close(&reader_, &converter_);
        test::OwnRingNamespace::TearDown();
    }
    // Builds I420 in one single-channel image: for 64 x 36 it has 54 rows, 36 of luma and 18 of
    // chroma at the neutral value 128. The height has to be even for the rows to come out whole.
    static cv::Mat frame(int width, int height, std::uint8_t luma) {
        cv::Mat image(height * 3 / 2, width, CV_8UC1, cv::Scalar(128));
        image.rowRange(0, height).setTo(luma);
        return image;
    }
    static FrameData record(int width, int height, const cv::Mat& image) {
        FrameData data;
        data.width = width;
        data.height = height;
        // Assigning a cv::Mat shares the pixels and does not copy them.
        data.image = image;
        data.valid = true;
        return data;
    }
    // Called by name, so a renamed method still compiles here and fails only at run time. The
    // direct connection makes it finish before poll() returns.
    void poll() { QMetaObject::invokeMethod(&camera_, "checkVirtualCameraState", Qt::DirectConnection); }
    void attach() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(shared_queue_open(&reader_));
        ASSERT_TRUE(share_queue_init_index(&reader_));
    }
    // The width of the ring that exists now, 0 for none.
    static int ringWidth() {
        // The view closes on return, so asking for the width does not keep an old ring alive.
        auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
        return view.valid() ? reinterpret_cast<const SharedQueueHeader*>(view.data())->width : 0;
    }

    VirtualCameraDshow camera_;
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1000)};
    SharedQueueReader reader_;
    FrameConverter converter_;
};

TEST_F(VirtualCameraDshowTest, WithoutReaderNothingIsCopiedButFramesAreAccepted) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    QSignalSpy changes(&camera_, &VirtualCamera::stateChanged);
    EXPECT_TRUE(camera_.sendFrame(record(64, 36, frame(64, 36, 90)))) << "the same size keeps the ring";
    EXPECT_FALSE(camera_.isRunning());
    EXPECT_EQ(changes.count(), 0);
    auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
    ASSERT_TRUE(view.valid());
    // The read-only view does not count as a reader, so the slot keeps the zeros of a newly made
    // object although sendFrame() returned true.
    const auto* slot0 = reinterpret_cast<const SharedQueueSlotHeader*>(view.data() + kRingHeaderSize);
    EXPECT_EQ(slot0->ready, 0);
    EXPECT_EQ(slot0->width, 0) << "no slot was written";
}

TEST_F(VirtualCameraDshowTest, RunningFollowsTheReaderWithOneSignalPerChange) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    QSignalSpy changes(&camera_, &VirtualCamera::stateChanged);
    attach();
    poll();
    poll();
    // Two polls saw the same reader, and only the change is signalled. takeFirst() below empties
    // the spy, so the next count starts from 0 again.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes.takeFirst().at(0).toBool());
    EXPECT_TRUE(camera_.isRunning());

    // Frames now reach the reader, one behind the writer.
    for (std::uint8_t luma : {10, 20, 30, 40}) {
        EXPECT_TRUE(camera_.sendFrame(record(64, 36, frame(64, 36, luma))));
    }
    converter_.setDestination(64, 36);
    std::vector<std::uint8_t> output(64 * 36 * 2);
    std::int64_t timestamp = 0;
    ASSERT_TRUE(shared_queue_get_video(&reader_, &converter_, output.data(), &timestamp));
    // The newest frame has luma 40 and the reader stays one behind, which gives 30. The tolerance
    // of 1 allows for the conversion.
    EXPECT_NEAR(output[0], 30, 1);

    shared_queue_close(&reader_, &converter_);
    EXPECT_TRUE(camera_.sendFrame(record(64, 36, frame(64, 36, 50))));
    poll();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.takeFirst().at(0).toBool());
}

// The pause after a close lets readers let go of the old ring; frames that come during
// it are dropped at once instead of waiting on the output thread.
TEST_F(VirtualCameraDshowTest, AnotherSizeRecreatesTheRingAfterAPauseWithoutWaiting) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    attach();
    EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 60)))) << "no ring during the pause";
    // Readable only because the reader still holds the old object; this state is how it learns to
    // let go.
    EXPECT_EQ(ringState(reader_), kRingClosed);
    // The reader lets go at its next sample, as the filter does.
    shared_queue_close(&reader_, &converter_);
    now_ += 499ms;
    EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 61))));
    EXPECT_EQ(ringWidth(), 0);

    // Brings the total to exactly 500 ms, at which the creation is due. The frame that arrives
    // then makes the ring itself, and 499 ms was still too early.
    now_ += 1ms;
    EXPECT_TRUE(camera_.sendFrame(record(128, 72, frame(128, 72, 62))));
    auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
    ASSERT_TRUE(view.valid());
    const auto* header = reinterpret_cast<const SharedQueueHeader*>(view.data());
    EXPECT_EQ(header->width, 128);
    EXPECT_EQ(header->height, 72);
    EXPECT_EQ(header->write_index, 0);
    const auto* slot0 = reinterpret_cast<const SharedQueueSlotHeader*>(view.data() + kRingHeaderSize);
    EXPECT_EQ(slot0->ready, 0) << "the new ring has no reader yet, so the frame was not written";
}

// Without frames (nobody reads, so the output sends none) the state poll ends the pause;
// until then the running state stays as it was.
TEST_F(VirtualCameraDshowTest, StatePollCreatesTheRingWhenThePauseIsOver) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    attach();
    poll();
    ASSERT_TRUE(camera_.isRunning());
    // Set up after the reader was noticed, so it counts only changes from the pause onwards.
    QSignalSpy changes(&camera_, &VirtualCamera::stateChanged);
    camera_.setParameters(128, 72, 30, 0);
    EXPECT_TRUE(camera_.initialize()) << "the creation is due later";
    shared_queue_close(&reader_, &converter_);
    now_ += 200ms;
    poll();
    EXPECT_EQ(ringWidth(), 0);
    EXPECT_EQ(changes.count(), 0);
    // 200 ms and 300 ms complete the 500 ms pause, and this poll both creates the ring and reports
    // that nobody reads it.
    now_ += 300ms;
    poll();
    EXPECT_EQ(ringWidth(), 128);
    ASSERT_EQ(changes.count(), 1) << "the new ring has no reader";
    EXPECT_FALSE(changes.takeFirst().at(0).toBool());
}

TEST_F(VirtualCameraDshowTest, LargerRingCannotBeMadeWhileAReaderHoldsTheOldOne) {
    // The reader lets go after `triesFailed` creations; three are made, 100 ms apart.
    for (const int triesFailed : {1, 2, 3}) {
        SCOPED_TRACE(triesFailed);
        camera_.setParameters(64, 36, 30, 0);
        ASSERT_TRUE(camera_.initialize());
        attach();
        EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 60))));
        now_ += 500ms;
        // Creations fall due at 500, 600 and 700 ms after the size change. With one or two
        // failures a try is left once the reader lets go; with three the last frame finds none
        // left, and no ring exists.
        for (int tried = 0; tried < triesFailed; ++tried) {
            EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 60))));
            EXPECT_EQ(ringWidth(), 64) << "the reader still holds the old ring";
            now_ += 99ms;
            // One millisecond too early for the next try. A creation here would use up one of the
            // three, and the case of two failures could no longer succeed.
            EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 60))));
            now_ += 1ms;
        }
        shared_queue_close(&reader_, &converter_);
        EXPECT_EQ(camera_.sendFrame(record(128, 72, frame(128, 72, 60))), triesFailed < 3);
        EXPECT_EQ(ringWidth(), triesFailed < 3 ? 128 : 0);
        // The owner initialises again on its next size change; then it succeeds.
        camera_.close();
        // No time passes after the explicit close, yet the ring is there at once: the pause
        // belongs to a size change of a live ring, not to a fresh start.
        camera_.setParameters(64, 36, 30, 0);
        EXPECT_TRUE(camera_.initialize());
        EXPECT_EQ(ringWidth(), 64);
        camera_.close();
    }
}

TEST_F(VirtualCameraDshowTest, FailedCreationRetriesTwiceThenLeavesNoRing) {
    // Too large for the ring's 32-bit size fields.
    camera_.setParameters(40000, 30000, 30, 28);
    EXPECT_TRUE(camera_.initialize()) << "two creations are still to come";
    // The first creation ran inside initialize(); these polls spend the other two. The extra
    // second afterwards shows that no fourth follows.
    for (int retry = 0; retry < 2; ++retry) {
        now_ += 100ms;
        poll();
    }
    now_ += 1s;
    poll();
    // An empty image will do, which spares the test 1800000000 bytes of picture.
    EXPECT_FALSE(camera_.sendFrame(record(40000, 30000, cv::Mat())));
    EXPECT_EQ(ringWidth(), 0);
}

TEST_F(VirtualCameraDshowTest, CloseCancelsAPendingCreation) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 1))));
    EXPECT_TRUE(camera_.close());
    // Twice the pause, so a creation that was still pending would have happened by this poll.
    now_ += 1s;
    poll();
    EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 1))));
    EXPECT_EQ(ringWidth(), 0);
}

TEST_F(VirtualCameraDshowTest, SetParametersKeepsValuesForNonPositiveSizes) {
    camera_.setParameters(64, 36, 30, 0);
    // Each argument here is out of range, and the header must still show the values of the call
    // before.
    camera_.setParameters(0, -1, 0, -1);
    ASSERT_TRUE(camera_.initialize());
    auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
    const auto* header = reinterpret_cast<const SharedQueueHeader*>(view.data());
    EXPECT_EQ(header->width, 64);
    EXPECT_EQ(header->height, 36);
    EXPECT_EQ(header->frame_interval, 33333333);
}

TEST_F(VirtualCameraDshowTest, PictureSmallerThanItsSizeIsRefused) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    // With a reader attached the frames would really be copied, so the image has to be checked
    // against the size it claims. The first has 27 rows of 32 bytes for a claimed 64 x 36; the
    // second has the right 54 x 64 shape but three channels.
    attach();
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, frame(32, 18, 1))));
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, cv::Mat(54, 64, CV_8UC3))));
}

TEST_F(VirtualCameraDshowTest, CloseDropsTheRing) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    EXPECT_TRUE(camera_.close());
    // With no reader holding on, the name itself is gone, and the frame sent afterwards does not
    // bring the ring back.
    EXPECT_FALSE(lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly).valid());
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, frame(64, 36, 1))));
}

} // namespace
} // namespace lumora::vcam
