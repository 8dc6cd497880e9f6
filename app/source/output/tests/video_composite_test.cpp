#include "lumora/output/video_composite.h"

#include "i420_frames.h"
#include "lumora/cameras/testing/log_capture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimerEvent>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::output::test::flatFrame;
using lumora::output::test::sampleAt;
using lumora::output::test::Yuv;

constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kBlue{41, 240, 110};
constexpr Yuv kGreen{145, 54, 34};

// A camera that delivers the frames the test gives it, with the signals of a camera item.
class FeedingCamera : public QObject {
    Q_OBJECT
public:
    // As a camera item does, it says it goes before its parts go.
    ~FeedingCamera() override { emit retiring(this); }
    void deliver(const FrameData& frame) { emit cvMatReady(frame, this); }
    bool isWorking() { return working; }
    std::atomic<bool> working{false};

signals:
    void cvMatReady(FrameData matFrame, FeedingCamera* camera);
    void cameraAvailable();
    void retiring(FeedingCamera* camera);
};

class VideoCompositeTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPipelineMetaTypes();
        LogCapture::instance().clear();
        ASSERT_TRUE(pictures.isValid());
        composite.setPictureDirectory(pictures.path());
        QObject::connect(&composite, &VideoComposite::newFrame,
                         [this](const FrameData& frame) { emitted.push_back(frame); });
    }

    // The composite's tick, without waiting for its timer.
    void tick() {
        QTimerEvent event(1);
        QCoreApplication::sendEvent(&composite, &event);
    }

    Yuv lastAt(int x, int y) const {
        const FrameData& last = emitted.back();
        return sampleAt(last.image, last.width, last.height, QPoint(x, y));
    }

    QTemporaryDir pictures;
    VideoComposite composite;
    std::vector<FrameData> emitted;
    FeedingCamera first;
    FeedingCamera second;
    FeedingCamera third;
};

TEST_F(VideoCompositeTest, PlacesMustLieInsideASetCanvas) {
    composite.addCamera(&first, QRectF(0, 0, 1920, 1080), 0);
    EXPECT_TRUE(LogCapture::instance().contains(
        "add camera error, invalid parameter rect: canvasResolution: -1*-1;rectF: 0,0,1920,1080"));

    EXPECT_FALSE(composite.setResolution(QSize(0, 0)));
    EXPECT_FALSE(composite.setResolution(QSize(-1, 720)));
    EXPECT_TRUE(LogCapture::instance().contains("set composite resolution error, invalid parameter size: 0*0"));
    ASSERT_TRUE(composite.setResolution(QSize(1920, 1080)));

    LogCapture::instance().clear();
    composite.addCamera(&first, QRectF(0, 0, 1920, 1080), 0);
    EXPECT_TRUE(LogCapture::instance().contains(" top:0 left:0 width:1920 height:1080 order:0"));
    composite.addCamera(&second, QRectF(1, 0, 1920, 1080), 0);
    EXPECT_TRUE(LogCapture::instance().contains(
        "add camera error, invalid parameter rect: canvasResolution: 1920*1080;rectF: 0,1,1920,1080"));

    // Only the first camera is placed: its frames pass straight through.
    composite.needComposite(true);
    second.deliver(flatFrame(1920, 1080, kBlue));
    EXPECT_TRUE(emitted.empty());
    first.deliver(flatFrame(1920, 1080, kRed));
    ASSERT_EQ(emitted.size(), 1u);
}

TEST_F(VideoCompositeTest, OneCameraPassesItsFramesThroughWhenTheyFitTheCanvas) {
    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.addCamera(&first, QRectF(0, 0, 640, 360), 0);

    first.deliver(flatFrame(1280, 720, kRed));
    EXPECT_TRUE(emitted.empty()) << "nobody consumes the canvas yet";

    composite.needComposite(true);
    const FrameData frame = flatFrame(1280, 720, kRed);
    first.deliver(frame);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].image.data, frame.image.data) << "the pixels are not touched";
    EXPECT_FALSE(composite.timerRunning());

    first.deliver(flatFrame(640, 360, kRed));
    EXPECT_EQ(emitted.size(), 1u) << "a frame of another size than the canvas";
}

TEST_F(VideoCompositeTest, SeveralCamerasComposeOnTicksInStackingOrder) {
    ASSERT_TRUE(composite.setResolution(QSize(1920, 1080)));
    composite.addCamera(&first, QRectF(0, 0, 1920, 1080), 0);
    composite.addCamera(&second, QRectF(1280, 720, 640, 360), 1);

    first.deliver(flatFrame(1920, 1080, kRed));
    EXPECT_FALSE(composite.timerRunning()) << "no consumer, no ticks";
    composite.needComposite(true);
    second.deliver(flatFrame(640, 360, kBlue));
    EXPECT_TRUE(composite.timerRunning());
    EXPECT_TRUE(emitted.empty()) << "several cameras compose on ticks only";

    tick();
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].width, 1920);
    EXPECT_TRUE(emitted[0].valid);
    EXPECT_EQ(lastAt(100, 100), kRed);
    EXPECT_EQ(lastAt(1500, 900), kBlue);

    // Moved on top, the full-canvas camera hides the other one; it also lost its frame.
    composite.updateCamera(&first, QRectF(0, 0, 1920, 1080), 2);
    first.deliver(flatFrame(1920, 1080, kGreen));
    tick();
    EXPECT_EQ(lastAt(1500, 900), kGreen);

    composite.needComposite(false);
    EXPECT_FALSE(composite.timerRunning());
}

TEST_F(VideoCompositeTest, TheNewestOfEqualOrdersGoesUnderneath) {
    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.needComposite(true);
    composite.addCamera(&first, QRectF(0, 0, 640, 360), 1);
    composite.addCamera(&second, QRectF(320, 0, 640, 360), 1);
    composite.addCamera(&third, QRectF(160, 0, 640, 360), 1);
    first.deliver(flatFrame(640, 360, kRed));
    second.deliver(flatFrame(640, 360, kBlue));
    third.deliver(flatFrame(640, 360, kGreen));
    tick();
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(lastAt(200, 100), kRed) << "the first is drawn over the third";
    EXPECT_EQ(lastAt(700, 100), kBlue);
    EXPECT_EQ(lastAt(1000, 100), Yuv({16, 128, 128}));

    // A frame that does not fit its place spoils the whole tick.
    third.deliver(flatFrame(1280, 720, kGreen));
    tick();
    EXPECT_EQ(emitted.size(), 1u);

    // Removed, the third no longer counts.
    composite.removeCamera(&third);
    tick();
    EXPECT_EQ(emitted.size(), 2u);
}

TEST_F(VideoCompositeTest, BeRightBackWithoutAPictureFreezesTheLastCanvas) {
    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.addCamera(&first, QRectF(0, 0, 1280, 720), 0);
    composite.needComposite(true);
    first.deliver(flatFrame(1280, 720, kRed));
    ASSERT_EQ(emitted.size(), 1u);

    composite.startBrb();
    EXPECT_TRUE(composite.timerRunning());
    const size_t afterStart = emitted.size();
    first.deliver(flatFrame(1280, 720, kBlue));
    EXPECT_EQ(emitted.size(), afterStart) << "camera frames are ignored";
    tick();
    tick();
    ASSERT_EQ(emitted.size(), afterStart + 2);
    EXPECT_EQ(lastAt(640, 600), kRed);

    composite.needComposite(false);
    EXPECT_FALSE(composite.timerRunning());
    composite.needComposite(true);
    EXPECT_TRUE(composite.timerRunning());

    composite.stopBrb();
    EXPECT_FALSE(composite.timerRunning());
    first.deliver(flatFrame(1280, 720, kBlue));
    EXPECT_EQ(lastAt(640, 600), kBlue);
}

TEST_F(VideoCompositeTest, BeRightBackBlendsThePictureIntoANewBuffer) {
    cv::imwrite(pictures.filePath("brb.png").toStdString(), cv::Mat(350, 700, CV_8UC3, cv::Scalar(255, 255, 255)));
    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.addCamera(&first, QRectF(0, 0, 1280, 720), 0);
    composite.needComposite(true);
    const FrameData frame = flatFrame(1280, 720, Yuv{16, 128, 128});
    first.deliver(frame);

    composite.startBrb();
    tick();
    const FrameData& frozen = emitted.back();
    EXPECT_NE(frozen.image.data, frame.image.data);
    EXPECT_EQ(sampleAt(frame.image, 1280, 720, QPoint(640, 640)).y, 16) << "the emitted frame is never written";
    cv::Mat bgr;
    cv::cvtColor(frozen.image, bgr, cv::COLOR_YUV2BGR_I420);
    EXPECT_NEAR(bgr.at<cv::Vec3b>(597, 549)[0], 179, 4) << "the picture's top-left corner";
    EXPECT_NEAR(bgr.at<cv::Vec3b>(687, 730)[0], 179, 4) << "its bottom-right corner";
    EXPECT_LE(bgr.at<cv::Vec3b>(595, 549)[0], 4);
    EXPECT_LE(bgr.at<cv::Vec3b>(690, 730)[0], 4);
}

TEST_F(VideoCompositeTest, BeRightBackFitsAPictureTallerThanTheCanvas) {
    cv::imwrite(pictures.filePath("brb.png").toStdString(), cv::Mat(2000, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
    ASSERT_TRUE(composite.setResolution(QSize(640, 360)));
    composite.addCamera(&first, QRectF(0, 0, 640, 360), 0);
    composite.needComposite(true);
    first.deliver(flatFrame(640, 360, Yuv{16, 128, 128}));

    composite.startBrb();
    tick();
    cv::Mat bgr;
    cv::cvtColor(emitted.back().image, bgr, cv::COLOR_YUV2BGR_I420);
    // 360 rows tall, 18 wide, centred.
    EXPECT_NEAR(bgr.at<cv::Vec3b>(0, 320)[0], 179, 4);
    EXPECT_NEAR(bgr.at<cv::Vec3b>(359, 320)[0], 179, 4);
    EXPECT_LE(bgr.at<cv::Vec3b>(180, 300)[0], 4);
}

TEST_F(VideoCompositeTest, CaptureComposesWhateverTheConsumers) {
    FrameData captured;
    EXPECT_FALSE(composite.captureFrame(captured)) << "nothing was ever composed";

    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.addCamera(&first, QRectF(0, 0, 640, 360), 0);
    composite.addCamera(&second, QRectF(640, 360, 640, 360), 0);
    first.deliver(flatFrame(640, 360, kRed));
    ASSERT_TRUE(composite.captureFrame(captured));
    EXPECT_EQ(captured.width, 1280);
    EXPECT_EQ(sampleAt(captured.image, 1280, 720, QPoint(10, 10)), kRed);
    EXPECT_EQ(emitted.size(), 1u) << "the capture is emitted as well";

    composite.removeCamera(&first);
    composite.removeCamera(&second);
    FrameData again;
    EXPECT_TRUE(composite.captureFrame(again)) << "the last canvas stays";
    EXPECT_EQ(again.image.data, captured.image.data);
}

TEST_F(VideoCompositeTest, AnyCameraWorkingIsAskedOfEveryPlacedCamera) {
    ASSERT_TRUE(composite.setResolution(QSize(1280, 720)));
    composite.addCamera(&first, QRectF(0, 0, 640, 360), 0);
    composite.addCamera(&second, QRectF(640, 0, 640, 360), 0);
    bool answer = true;
    QMetaObject::invokeMethod(&composite, "getAnyCameraIsWork", Q_RETURN_ARG(bool, answer));
    EXPECT_FALSE(answer);
    second.working = true;
    QMetaObject::invokeMethod(&composite, "getAnyCameraIsWork", Q_RETURN_ARG(bool, answer));
    EXPECT_TRUE(answer);
}

// On its own thread, as in the program: frames arrive queued and ticks run there while
// the GUI thread captures and rearranges.
TEST(VideoCompositeThreads, CaptureAndPlacementFromAnotherThreadWhileFramesArrive) {
    registerPipelineMetaTypes();
    QThread thread;
    auto* composite = new VideoComposite();
    QTemporaryDir pictures;
    composite->setPictureDirectory(pictures.path());
    composite->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, composite, &QObject::deleteLater);
    ASSERT_TRUE(composite->setResolution(QSize(320, 180)));
    FeedingCamera first;
    FeedingCamera second;
    composite->addCamera(&first, QRectF(0, 0, 160, 90), 0);
    composite->addCamera(&second, QRectF(160, 90, 160, 90), 1);
    std::atomic<int> composed{0};
    QObject::connect(composite, &VideoComposite::newFrame, composite, [&composed] { ++composed; });
    thread.start();
    QMetaObject::invokeMethod(composite, "needComposite", Qt::QueuedConnection, Q_ARG(bool, true));

    for (int round = 0; round < 200; ++round) {
        first.deliver(flatFrame(160, 90, kRed));
        second.deliver(flatFrame(160, 90, kBlue));
        FrameData captured;
        if (composite->captureFrame(captured)) {
            EXPECT_EQ(captured.image.rows, 270);
        }
        if (round % 50 == 25) {
            composite->updateCamera(&second, QRectF(0, 90, 160, 90), 1);
        }
    }
    // Once the composite has worked off its queue, the canvas holds both cameras.
    QMetaObject::invokeMethod(
        composite, [] {}, Qt::BlockingQueuedConnection);
    FrameData captured;
    ASSERT_TRUE(composite->captureFrame(captured));
    EXPECT_EQ(sampleAt(captured.image, 320, 180, QPoint(10, 10)), kRed);
    EXPECT_EQ(sampleAt(captured.image, 320, 180, QPoint(10, 100)), kBlue);

    QMetaObject::invokeMethod(composite, "startBrb", Qt::BlockingQueuedConnection);
    EXPECT_GT(composed.load(), 0);
    FrameData frozen;
    EXPECT_TRUE(composite->captureFrame(frozen));
    QMetaObject::invokeMethod(composite, "stopBrb", Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

// Captures composing on the GUI thread while the be-right-back picture is prepared
// on the composite's thread never replace the frozen canvas with a plain one.
TEST(VideoCompositeThreads, CapturesDuringTheBeRightBackPreparationKeepThePicture) {
    registerPipelineMetaTypes();
    QThread thread;
    auto* composite = new VideoComposite();
    QTemporaryDir pictures;
    cv::imwrite(pictures.filePath("brb.png").toStdString(), cv::Mat(350, 700, CV_8UC3, cv::Scalar(255, 255, 255)));
    composite->setPictureDirectory(pictures.path());
    composite->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, composite, &QObject::deleteLater);
    ASSERT_TRUE(composite->setResolution(QSize(1280, 720)));
    FeedingCamera camera;
    composite->addCamera(&camera, QRectF(0, 0, 1280, 720), 0);
    thread.start();
    const auto settle = [composite] {
        QMetaObject::invokeMethod(
            composite, [] {}, Qt::BlockingQueuedConnection);
    };

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        camera.deliver(flatFrame(1280, 720, Yuv{16, 128, 128}));
        settle();
        QMetaObject::invokeMethod(composite, "startBrb", Qt::QueuedConnection);
        FrameData captured;
        for (int capture = 0; capture < 50; ++capture) {
            composite->captureFrame(captured);
        }
        settle();
        ASSERT_TRUE(composite->captureFrame(captured));
        EXPECT_GT(sampleAt(captured.image, 1280, 720, QPoint(640, 640)).y, 100) << "the picture shows";
        QMetaObject::invokeMethod(composite, "stopBrb", Qt::BlockingQueuedConnection);
    }
    thread.quit();
    thread.wait();
}

// A camera item the QML layer deletes while its frames still reach the canvas, without
// removing it first: the canvas lets go of it as it goes.
TEST(VideoCompositeThreads, ACameraDeletedWhileFramesFlowLeavesTheCanvas) {
    registerPipelineMetaTypes();
    QThread thread;
    auto* composite = new VideoComposite();
    QTemporaryDir pictures;
    composite->setPictureDirectory(pictures.path());
    composite->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, composite, &QObject::deleteLater);
    ASSERT_TRUE(composite->setResolution(QSize(320, 180)));
    FeedingCamera staying;
    auto* leaving = new FeedingCamera;
    leaving->working = true;
    composite->addCamera(&staying, QRectF(0, 0, 320, 180), 0);
    composite->addCamera(leaving, QRectF(160, 90, 160, 90), 1);
    thread.start();
    QMetaObject::invokeMethod(composite, "needComposite", Qt::QueuedConnection, Q_ARG(bool, true));
    const auto anyWorking = [composite] {
        bool answer = false;
        QMetaObject::invokeMethod(composite, "getAnyCameraIsWork", Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(bool, answer));
        return answer;
    };

    for (int round = 0; round < 20; ++round) {
        staying.deliver(flatFrame(320, 180, kRed));
        leaving->deliver(flatFrame(160, 90, kBlue));
    }
    ASSERT_TRUE(anyWorking());
    for (int round = 0; round < 20; ++round) {
        staying.deliver(flatFrame(320, 180, kRed));
        leaving->deliver(flatFrame(160, 90, kBlue));
    }
    // Its frames are still queued on the composite's thread as it goes.
    delete leaving;
    EXPECT_FALSE(anyWorking()) << "no entry of the deleted camera is asked";
    staying.deliver(flatFrame(320, 180, kGreen));
    QMetaObject::invokeMethod(
        composite, [] {}, Qt::BlockingQueuedConnection);
    FrameData captured;
    ASSERT_TRUE(composite->captureFrame(captured));
    EXPECT_EQ(sampleAt(captured.image, 320, 180, QPoint(200, 120)), kGreen) << "the one camera left passes through";
    thread.quit();
    thread.wait();
}

} // namespace

#include "video_composite_test.moc"
