/*
 * Drives a MultiCamera through window, reader, suspend and crash events and checks the state
 * number, signals and log it answers with. The states met here are 1 with the cameras running and
 * the window shown, 2 with the cameras running for the output while the window is hidden, 3 after
 * a launch with seams(false), and 4 after a stop. Where the output is involved, catchUpOutput()
 * has to come before a test reads what it did. The log and the be-right-back flag outlive a single
 * test, so the fixture resets them around it.
 */
#include "multi_camera_fixture.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/items/brb_mode.h"

#include "lumora/base/env_manager.h"

#include <QSignalSpy>

#include <thread>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::controller::test::MultiCameraFixture;

class MultiCameraStateTest : public MultiCameraFixture {
protected:
    void SetUp() override { LogCapture::instance().clear(); }
    // Done here and not at the end of a test, so the shared flag is reset even when an ASSERT
    // leaves the test early.
    void TearDown() override { lumora::items::brbModeFlag() = false; }

    // The output makes its virtual camera once it has a size.
    lumora::controller::test::FakeVirtualCamera* attachVirtualCamera(MultiCamera& controller) {
        controller.setCanvasResolution(QSize(320, 180));
        catchUpOutput(controller);
        return virtualCamera.load();
    }

    void setReader(MultiCamera& controller, bool reading) {
        // Needs attachVirtualCamera() first: the pointer is used without a check.
        virtualCamera.load()->setReader(reading);
        catchUpOutput(controller);
    }
};

TEST_F(MultiCameraStateTest, TheLaunchModeGivesTheFirstState) {
    // The controller is a temporary and dies at the end of the line, which is why the destructor
    // message can be checked below.
    EXPECT_EQ(MultiCamera(seams(true)).multiCameraState(), 1);
    EXPECT_EQ(MultiCamera(seams(false)).multiCameraState(), 3);
    EXPECT_TRUE(LogCapture::instance().contains("begin constructing MultiCamera 0x"));
    EXPECT_TRUE(LogCapture::instance().contains("MultiCamera destructed 0x"));
}

TEST_F(MultiCameraStateTest, HidingWithoutOutputStopsTheCamerasOnceAndShowingStartsThem) {
    MultiCamera controller(seams(true));
    // Attached after construction, so signals sent by the constructor are not counted.
    QSignalSpy stops(&controller, &MultiCamera::stopAllCamera);
    QSignalSpy starts(&controller, &MultiCamera::startAllCamera);

    controller.setMultiCameraState(false);
    EXPECT_EQ(controller.multiCameraState(), 4);
    // Evaluated again with nothing changed: the cameras are already stopped, so the count stays at
    // 1.
    controller.setMultiCameraState();
    EXPECT_EQ(stops.count(), 1);

    controller.startMultiCamera(true);
    EXPECT_EQ(controller.multiCameraState(), 1);
    EXPECT_EQ(starts.count(), 1);
    EXPECT_TRUE(LogCapture::instance().contains("send signal startAllCamera 1"));
}

TEST_F(MultiCameraStateTest, AReaderKeepsTheCamerasRunningBehindAHiddenWindowUntilItLeaves) {
    MultiCamera controller(seams(true));
    ASSERT_NE(attachVirtualCamera(controller), nullptr);
    QSignalSpy stops(&controller, &MultiCamera::stopAllCamera);

    setReader(controller, true);
    ASSERT_TRUE(controller.videoOutput()->isRunning());
    EXPECT_TRUE(controller.isVirtualCameraRunnig());
    // Without a reader the same call gives 4 and a stop; with one attached it gives 2 and no stop.
    controller.setMultiCameraState(false);
    EXPECT_EQ(controller.multiCameraState(), 2);
    EXPECT_EQ(stops.count(), 0);

    // The reader leaving is enough to take the controller from 2 to 4 and send the one stop; the
    // window is not touched again.
    setReader(controller, false);
    EXPECT_EQ(controller.multiCameraState(), 4);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_TRUE(LogCapture::instance().contains("send signal stopAllCamera 0"));
}

TEST_F(MultiCameraStateTest, AReaderAttachingWhileStoppedStartsTheCamerasHidden) {
    MultiCamera controller(seams(false));
    ASSERT_NE(attachVirtualCamera(controller), nullptr);
    QSignalSpy starts(&controller, &MultiCamera::startAllCamera);

    setReader(controller, true);
    // From state 3 as well: the cameras run for the output, the window stays as it is.
    EXPECT_EQ(controller.multiCameraState(), 2);
    EXPECT_EQ(starts.count(), 1);
    // The number at the end is 0 here and 1 after startMultiCamera(true), so it tells a hidden
    // start from a shown one.
    EXPECT_TRUE(LogCapture::instance().contains("send signal startAllCamera 0"));
}

TEST_F(MultiCameraStateTest, SuspendAndResumeRestartRunningCamerasOnly) {
    MultiCamera controller(seams(true));
    QSignalSpy stops(&controller, &MultiCamera::stopAllCamera);
    QSignalSpy starts(&controller, &MultiCamera::startAllCamera);
    controller.suspendCameras();
    controller.resumeCameras();
    EXPECT_EQ(controller.multiCameraState(), 1);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(starts.count(), 1);

    // Hiding sends the second stop. Suspend and resume then find the cameras stopped and send
    // nothing, so the counts stay at 2 stops and 1 start.
    controller.setMultiCameraState(false);
    controller.suspendCameras();
    controller.resumeCameras();
    EXPECT_EQ(controller.multiCameraState(), 4);
    EXPECT_EQ(stops.count(), 2);
    EXPECT_EQ(starts.count(), 1);
}

TEST_F(MultiCameraStateTest, AWrittenCanvasSizeReachesCompositeAndOutputOnlyWhenItChanges) {
    MultiCamera controller(seams(true));
    controller.setCanvasResolution(QSize(640, 360));
    catchUpOutput(controller);
    // -1*-1 is a default QSize, so no size was set before.
    EXPECT_TRUE(LogCapture::instance().contains("set canvasResolution from -1*-1 to 640*360"));
    EXPECT_EQ(controller.canvasResolution(), QSize(640, 360));
    EXPECT_EQ(parameterWrites.load(), 1);

    LogCapture::instance().clear();
    // Writes the same size again, this time through the Qt property; neither the log nor the count
    // of writes may move.
    controller.setProperty("canvasResolution", QSize(640, 360));
    catchUpOutput(controller);
    EXPECT_FALSE(LogCapture::instance().contains("set canvasResolution"));
    EXPECT_EQ(parameterWrites.load(), 1);

    // The composite took the size: a camera covering it is accepted.
    lumora::controller::test::TestCamera camera;
    controller.addCamera(&camera, QRectF(0, 0, 640, 360), 0);
    controller.updateCamera(&camera, QRectF(0, 0, 640, 360), 1);
    EXPECT_FALSE(LogCapture::instance().contains("add camera error"));
    // The camera is declared after the controller and so destroyed before it; it is taken out
    // while it still exists.
    controller.removeCamera(&camera);
}

TEST_F(MultiCameraStateTest, TheBeRightBackModeSetsTheSharedFlag) {
    MultiCamera controller(seams(true));
    QSignalSpy starts(&controller, &MultiCamera::brbModeStart);
    QSignalSpy stops(&controller, &MultiCamera::brbModeStop);

    controller.startBRBmode();
    EXPECT_TRUE(lumora::items::brbModeOn());
    EXPECT_TRUE(controller.brbMode());
    controller.stopBRBmode();
    EXPECT_FALSE(lumora::items::brbModeOn());
    EXPECT_FALSE(controller.brbMode());
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(stops.count(), 1);
}

// An output that notes on which thread it is deleted.
class NotingOutput : public VideoOutput {
public:
    NotingOutput(VirtualCameraFactory factory, std::atomic<QThread*>& deletedOn)
        : VideoOutput(std::move(factory)), deletedOn(deletedOn) {}
    // Runs on the thread that does the deleting, before the VideoOutput destructor.
    ~NotingOutput() override { deletedOn = QThread::currentThread(); }

private:
    // Belongs to the test and must outlive the output. Atomic because it is written and read on
    // different threads.
    std::atomic<QThread*>& deletedOn;
};

TEST_F(MultiCameraStateTest, ACrashOnAnotherThreadClosesTheOutputOnItsOwn) {
    std::atomic<QThread*> deletedOn{nullptr};
    MultiCameraSeams crashSeams = seams(true);
    crashSeams.createOutput = [&deletedOn] {
        VirtualCameraFactory factory;
        factory.create = [] { return std::make_unique<lumora::controller::test::FakeVirtualCamera>(); };
        factory.setParameters = [](lumora::vcam::VirtualCamera&, int, int, int, int) { return true; };
        return std::make_unique<NotingOutput>(std::move(factory), deletedOn);
    };
    MultiCamera controller(crashSeams);
    attachVirtualCamera(controller);
    // Read before the crash, since videoOutput() is null afterwards.
    QThread* outputThread = controller.videoOutput()->thread();
    QThread* crashingThread = nullptr;
    std::thread crashing([&] {
        crashingThread = QThread::currentThread();
        emit EnvManager::getInstance()->appCrashed();
    });
    crashing.join();
    // Nothing waits between join() and these checks, so the output must be gone by the time
    // appCrashed() returns.
    EXPECT_EQ(deletedOn.load(), outputThread);
    EXPECT_NE(deletedOn.load(), crashingThread);
    EXPECT_EQ(controller.videoOutput(), nullptr);
}

TEST_F(MultiCameraStateTest, TheProgramsOwnPartsComeUpAndGoDown) {
    MultiCamera controller;
    EXPECT_EQ(controller.multiCameraState(), 1);
    EXPECT_NE(controller.videoComposite(), nullptr);
    EXPECT_NE(controller.videoOutput(), nullptr);
    EXPECT_FALSE(controller.isVirtualCameraRunnig());
}

TEST_F(MultiCameraStateTest, AMissingDeviceHasNoResolution) {
    MultiCamera controller(seams(true));
    EXPECT_FALSE(controller.getMaxResolutionByDShow("/dev/no-such-camera#{guid}").isValid());
}

} // namespace
