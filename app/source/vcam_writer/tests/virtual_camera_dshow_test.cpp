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
    void SetUp() override {
        test::OwnRingNamespace::SetUp();
        camera_.setSleeper([this](std::chrono::milliseconds duration) { sleeps_.push_back(duration); });
    }
    void TearDown() override {
        shared_queue_close(&reader_, &converter_);
        test::OwnRingNamespace::TearDown();
    }
    static cv::Mat frame(int width, int height, std::uint8_t luma) {
        cv::Mat image(height * 3 / 2, width, CV_8UC1, cv::Scalar(128));
        image.rowRange(0, height).setTo(luma);
        return image;
    }
    static FrameData record(int width, int height, const cv::Mat& image) {
        FrameData data;
        data.width = width;
        data.height = height;
        data.image = image;
        data.valid = true;
        return data;
    }
    void poll() { QMetaObject::invokeMethod(&camera_, "checkVirtualCameraState", Qt::DirectConnection); }
    void attach() {
        ASSERT_TRUE(shared_queue_open(&reader_));
        ASSERT_TRUE(share_queue_init_index(&reader_));
    }

    VirtualCameraDshow camera_;
    std::vector<std::chrono::milliseconds> sleeps_;
    SharedQueueReader reader_;
    FrameConverter converter_;
};

TEST_F(VirtualCameraDshowTest, WithoutReaderNothingIsCopiedButFramesAreAccepted) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    QSignalSpy changes(&camera_, &VirtualCamera::stateChanged);
    EXPECT_TRUE(camera_.sendFrame(record(64, 36, frame(64, 36, 90))));
    EXPECT_TRUE(sleeps_.empty()) << "the same size keeps the ring";
    EXPECT_FALSE(camera_.isRunning());
    EXPECT_EQ(changes.count(), 0);
    auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
    ASSERT_TRUE(view.valid());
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
    EXPECT_NEAR(output[0], 30, 1);

    shared_queue_close(&reader_, &converter_);
    EXPECT_TRUE(camera_.sendFrame(record(64, 36, frame(64, 36, 50))));
    poll();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.takeFirst().at(0).toBool());
}

TEST_F(VirtualCameraDshowTest, AnotherSizeRecreatesTheRingAfterAPause) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    attach();
    // The reader sees the close during the pause and lets go, as the filter does at its
    // next sample.
    camera_.setSleeper([this](std::chrono::milliseconds duration) {
        sleeps_.push_back(duration);
        if (ringState(reader_) == kRingClosed) {
            shared_queue_close(&reader_, &converter_);
        }
    });
    EXPECT_TRUE(camera_.sendFrame(record(128, 72, frame(128, 72, 60))));
    EXPECT_EQ(sleeps_, std::vector<std::chrono::milliseconds>{500ms});
    auto view = lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly);
    ASSERT_TRUE(view.valid());
    const auto* header = reinterpret_cast<const SharedQueueHeader*>(view.data());
    EXPECT_EQ(header->width, 128);
    EXPECT_EQ(header->height, 72);
    EXPECT_EQ(header->write_index, 0);
    const auto* slot0 = reinterpret_cast<const SharedQueueSlotHeader*>(view.data() + kRingHeaderSize);
    EXPECT_EQ(slot0->ready, 0) << "the new ring has no reader yet, so the frame was not written";
}

TEST_F(VirtualCameraDshowTest, LargerRingCannotBeMadeWhileAReaderHoldsTheOldOne) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    attach();
    EXPECT_FALSE(camera_.sendFrame(record(128, 72, frame(128, 72, 60))));
    EXPECT_EQ(sleeps_, (std::vector<std::chrono::milliseconds>{500ms, 100ms, 100ms}));
    shared_queue_close(&reader_, &converter_);
    // The owner initialises again on its next size change; then it succeeds.
    EXPECT_TRUE(camera_.initialize());
}

TEST_F(VirtualCameraDshowTest, FailedCreationRetriesTwiceThenLeavesNoRing) {
    // Too large for the ring's 32-bit size fields.
    camera_.setParameters(40000, 30000, 30, 28);
    EXPECT_FALSE(camera_.initialize());
    EXPECT_EQ(sleeps_, (std::vector<std::chrono::milliseconds>{100ms, 100ms}));
    EXPECT_FALSE(camera_.sendFrame(record(40000, 30000, cv::Mat())));
}

TEST_F(VirtualCameraDshowTest, SetParametersKeepsValuesForNonPositiveSizes) {
    camera_.setParameters(64, 36, 30, 0);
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
    attach();
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, frame(32, 18, 1))));
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, cv::Mat(54, 64, CV_8UC3))));
}

TEST_F(VirtualCameraDshowTest, CloseDropsTheRing) {
    camera_.setParameters(64, 36, 30, 0);
    ASSERT_TRUE(camera_.initialize());
    EXPECT_TRUE(camera_.close());
    EXPECT_FALSE(lumora::filemapping::FileMapping::open(kRingName, lumora::filemapping::Access::ReadOnly).valid());
    EXPECT_FALSE(camera_.sendFrame(record(64, 36, frame(64, 36, 1))));
}

} // namespace
} // namespace lumora::vcam
