/*
 * Runs AICamera end to end against a pattern camera and fake hardware. The fixture supplies seams
 * for capture, controls, monitor, power and frame rate; a test chooses the camera, waits for the
 * hardware discovery, writes switches and starts it with update(). Frames come from a processing
 * thread, so tests either wait in the Qt event loop or use direct connections with atomics and
 * promises. Several tests hold that thread inside a frame to check release and deletion.
 */
#include "lumora/items/ai_camera.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/extended_property.h"
#include "lumora/cameras/testing/fake_controller.h"
#include "lumora/cameras/testing/log_capture.h"
#include "lumora/cameras/video_source_manager.h"
#include "lumora/capture/pattern_camera.h"
#include "support/fake_monitor.h"
#include "support/frame_collector.h"

#include <QPointer>
#include <QSignalSpy>
#include <QVideoSink>

#include <gtest/gtest.h>

#include "lumora/items/brb_mode.h"
#include "lumora/items/testing/process_until.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>

namespace {

using lumora::camera::DigitalWindowMode;
using lumora::camera::testing::DriverCall;
using lumora::camera::testing::FixtureDevice;
using lumora::camera::testing::FixtureIo;
using lumora::camera::testing::ScopedIo;
using lumora::cameras::test::FakeCamera;
using lumora::cameras::test::FakeController;
using lumora::cameras::test::LogCapture;
using lumora::capture::kPatternCameraId;
using lumora::items::PowerFacts;
using lumora::items::test::FrameCollector;
using lumora::items::test::MonitorLog;
namespace cameras = lumora::cameras;

const QSize kCameraSize(320, 180);
using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

// The answer of the hardware discovery, which comes from its own thread, taken on the
// test thread.
class SupportRelay : public QObject {
    Q_OBJECT

public:
    // The discovery emits from its own thread. The queued connection moves the answer to the
    // thread the relay lives in, so the spy on the relay is touched by the test thread alone.
    explicit SupportRelay(AICamera& camera) {
        connect(&camera, &AICamera::hardwareFunctionSpport, this, &SupportRelay::answered, Qt::QueuedConnection);
    }

signals:
    void answered(QVariantMap support);
};

// The path equals the id of the pattern camera, so the fixture io has a device under the same name
// that setDeviceId() is given.
FixtureDevice patternCameraNode() {
    FixtureDevice node;
    node.path = kPatternCameraId.toStdString();
    node.card = "Lumora Pattern Camera";
    return node;
}

class AICameraTest : public ::testing::Test {
protected:
    // The log capture is one object for the whole program, so it is emptied here to keep records
    // of an earlier test out of this one's checks.
    AICameraTest() : io(std::vector<FixtureDevice>{patternCameraNode()}), scope(io) { LogCapture::instance().clear(); }

    // The lambdas read power and runtimeFps from the fixture at each call, so a test can change
    // them after the camera is built. They hold a pointer to the fixture, which must outlive the
    // camera.
    AICamera::Seams seams() {
        return {lumora::capture::patternCameraSeams(kCameraSize, 200),
                lumora::cameras::test::openerOf(device),
                lumora::items::test::monitorFactoryOf(monitorLog),
                [] { return std::vector<std::string>{kPatternCameraId.toStdString()}; },
                [this] { return power; },
                [this] { return runtimeFps; }};
    }

    // The camera of `seams` chosen and its hardware discovery finished.
    void choose(AICamera& camera) {
        // The relay and its spy exist before the device is chosen, so a quick answer cannot be
        // missed. A failed assertion here returns from this helper alone; the test that called it
        // goes on.
        SupportRelay relay(camera);
        QSignalSpy discovered(&relay, &SupportRelay::answered);
        camera.setDeviceId(kPatternCameraId);
        ASSERT_TRUE(discovered.wait(10000));
        support = discovered.at(0).at(0).toMap();
    }

    // Answers the night-mode query of the driver with the capability bit.
    void offerNightMode() {
        // The reply is zeroed and the capability written into the 8 bytes from offset 16. Other
        // driver calls also succeed with 0, but their buffers stay as they were.
        io.setDriverScript([](const DriverCall& call, std::uint8_t* out, std::size_t size) {
            if (call.code == cameras::kNightModeQuery && size == cameras::kNightModeBytes) {
                std::memset(out, 0, size);
                std::memcpy(out + 16, &cameras::kNightModeOffered, 8);
            }
            return 0;
        });
    }

    // Blur, automatic framing and eye-gaze correction on offer, all off.
    void offerEffects() {
        for (std::uint32_t control :
             {cameras::kBackgroundSegmentation, cameras::kDigitalWindow, cameras::kEyeGazeCorrection})
            device.controls[control] = {0, 1};
        device.window = DigitalWindowMode::Off;
    }

    // The extended-control writes since the last call, as control and flags.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> takeWrites() {
        // Emptying the record at the end makes each check see just the writes of its own step.
        // Digital window changes are recorded apart, in device.windowWrites, and do not show up
        // here.
        std::vector<std::pair<std::uint32_t, std::uint64_t>> written;
        for (const FakeCamera::Write& write : device.writes)
            written.emplace_back(FakeController::controlOf(write.id),
                                 cameras::ExtendedPropertyHeader::parse(write.value)->flags);
        device.writes.clear();
        return written;
    }

    // Counts over the whole life of the fixture io; unlike takeWrites() it resets nothing.
    int nightModeSets() const {
        int count = 0;
        for (const DriverCall& call : io.driverCalls())
            count += call.code == cameras::kNightModeSet ? 1 : 0;
        return count;
    }

    // Declared before the scope that is built from it, so it is constructed first and destroyed
    // last.
    FixtureIo io;
    ScopedIo scope;
    FakeCamera device;
    MonitorLog monitorLog;
    // No battery puts frameBudget() on its subtracting branch: with the rate of 30 below, one
    // heavy effect gives 26.
    PowerFacts power{false, false};
    int runtimeFps = 30;
    QVariantMap support;
    // A transformer without transforms: frames pass unchanged through the chain.
    TransformerPool pool{[](tqlu::qlm::TransformSettings&) { return std::make_shared<tqlu::qlm::Transformer>(); }};
};

TEST_F(AICameraTest, SettingsArePreparedForTheTransforms) {
    AICamera camera(seams());
    // No device is chosen here, so these values must come from the constructor.
    const tqlu::qlm::TransformSettings settings = camera.settingsSnapshot();
    EXPECT_EQ(settings.autoCameraPeriod, 1);
    EXPECT_EQ(settings.appInfo, tqlu::qlm::Transformer::getAppInfo());
    EXPECT_TRUE(LogCapture::instance().contains("AICamera constructed "));
}

TEST_F(AICameraTest, DeviceChoiceIgnoresUnknownAndRepeatedIdsAndAnEmptyIdCloses) {
    AICamera camera(seams());
    // An id the capture lookup does not know is refused, and the camera stays without a device.
    camera.setDeviceId("no-such-camera");
    EXPECT_TRUE(camera.deviceId().isEmpty());

    choose(camera);
    EXPECT_EQ(camera.deviceId(), kPatternCameraId);
    EXPECT_EQ(camera.cameraConfig().deviceName, lumora::capture::kPatternCameraName);
    EXPECT_EQ(support.value("mep").toBool(), false);
    EXPECT_EQ(support.value("nightMode").toBool(), false);
    EXPECT_EQ(support.value("antifliker").toInt(), -1) << "the camera has no power-line control";

    // Cleared so that the next two checks see the second call alone: choosing the same id again
    // must report the open camera and must not start a new discovery.
    LogCapture::instance().clear();
    camera.setDeviceId(kPatternCameraId);
    EXPECT_TRUE(LogCapture::instance().contains("camera has been opened: Lumora Pattern Camera"));
    EXPECT_FALSE(LogCapture::instance().contains("initCameraHardwareFeature check begin"));

    camera.setDeviceId(QString());
    EXPECT_TRUE(camera.deviceId().isEmpty());
    EXPECT_TRUE(LogCapture::instance().contains("release ai camera: "));
}

TEST_F(AICameraTest, AntiFlickerIsTheCamerasPowerLineFrequency) {
    // Set before the camera is chosen, since the discovery reads it and puts it into its answer.
    device.powerline = 2;
    AICamera camera(seams());
    choose(camera);
    EXPECT_EQ(support.value("antifliker").toInt(), 2) << "60 Hz, as the interface counts it";
    EXPECT_EQ(camera.getKSVideoProAmpValue(13), 2);
    EXPECT_TRUE(camera.setKSVideoProAmpValue(13, 1));
    EXPECT_EQ(device.powerline, 1);
    EXPECT_EQ(device.openNow, 0) << "the control is opened only for the change";

    // Without the control a write must fail and a read must give -1, the same value the discovery
    // reports for a camera that lacks it.
    device.powerline.reset();
    EXPECT_FALSE(camera.setKSVideoProAmpValue(13, 2));
    EXPECT_EQ(camera.getKSVideoProAmpValue(13), -1);
}

TEST_F(AICameraTest, FramesOfThePatternCameraComeOutOfTheItem) {
    AICamera camera(seams());
    camera.setSize(kCameraSize);
    choose(camera);
    // The scene switch counts as a heavy effect in frameBudget(). Writing 0 makes the bypass
    // certain, whatever value the settings started with.
    camera.setSwitches({{"AutoSceneSwitch", 0}});
    ASSERT_FALSE(camera.cameraConfig().transformsNeeded) << "nothing on: the transforms are skipped";

    QVideoSink sink;
    camera.addVideoSink(&sink);
    FrameCollector collector(camera);
    QSignalSpy arrived(&collector, &FrameCollector::arrived);
    QSignalSpy opened(&camera, &AICamera::sizeChanged);
    camera.update();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toSize(), kCameraSize);
    EXPECT_EQ(opened.at(0).at(1).toInt(), 200);
    // The budget is 30 with nothing on and the pattern camera runs at 200, so the smaller value of
    // 30 wins.
    EXPECT_EQ(camera.cameraConfig().targetFps, 30) << "the lower of the budget and the camera";

    // Waiting on the spy runs the event loop, which frames need to reach the collector. The size
    // is tested again after each arrival, because one arrival may not be enough.
    while (collector.records.size() < 2)
        ASSERT_TRUE(arrived.wait(10000));
    const FrameData& record = collector.records[0];
    EXPECT_TRUE(record.valid);
    EXPECT_EQ(record.width, 320);
    EXPECT_EQ(record.height, 180);
    // 270 is 180 × 3 / 2: the 180 rows of brightness are followed by 90 rows of colour, as in a
    // 4:2:0 image held in a single matrix.
    EXPECT_EQ(record.image.rows, 270);
    EXPECT_TRUE(collector.relayed.empty()) << "outside automatic selection frames go to the sinks";
    EXPECT_TRUE(camera.isWorking());

    QSignalSpy available(&camera, &BaseCamera::cameraAvailable);
    camera.checkCameraAvailablity();
    EXPECT_EQ(available.count(), 1);

    // Releasing stops the frames but leaves the last picture on the sink. Blanking is a separate
    // step, done further down by clearVideoSinkListFrame().
    camera.release();
    EXPECT_TRUE(sink.videoFrame().isValid());
    EXPECT_EQ(sink.videoFrame().size(), kCameraSize);

    QSignalSpy cleared(&camera, &BaseCamera::cvMatReady);
    camera.clearVideoSinkListFrame();
    EXPECT_FALSE(sink.videoFrame().isValid());
    // Clearing also sends one record marked invalid, which tells receivers of the records that the
    // picture is gone.
    ASSERT_EQ(cleared.count(), 1);
    EXPECT_FALSE(cleared.at(0).at(0).value<FrameData>().valid);
}

TEST_F(AICameraTest, AMemberOfTheAutomaticCameraRelaysItsFramesWhileSelected) {
    AICamera camera(seams());
    // Membership makes the transforms necessary, so the pool hands out a transformer with nothing
    // in it and the frames pass unchanged.
    camera.videoProcess().setPool(&pool);
    // The clock stands still at 100,000 and the selection below is stamped 99,000. The member
    // therefore stays selected 1,000 ms ago for the whole test, however slowly it runs.
    camera.videoProcess().setClock([] { return int64_t{100'000}; });
    camera.setSize(kCameraSize);
    choose(camera);
    camera.setSwitches({{"AutoSceneSwitch", 0}});

    camera.enterAutoCamera();
    EXPECT_TRUE(camera.autoCameraGate().inAutoCamera);
    EXPECT_TRUE(camera.settingsSnapshot().autoCameraSwitch);
    EXPECT_TRUE(camera.cameraConfig().transformsNeeded);
    // The automatic camera switch is a heavy effect: 30 - 4 = 26. Leaving the group brings 30 back
    // at the end.
    EXPECT_EQ(camera.cameraConfig().targetFps, 26);
    camera.autoCameraGate().selectedAtMs = 99'000;

    QVideoSink sink;
    camera.addVideoSink(&sink);
    FrameCollector collector(camera);
    QSignalSpy arrived(&collector, &FrameCollector::arrived);
    camera.update();
    // Both kinds of output are awaited, since the relayed preview and the record are separate
    // signals and either may come first.
    while (collector.relayed.empty() || collector.records.empty())
        ASSERT_TRUE(arrived.wait(10000));
    camera.release();
    EXPECT_FALSE(sink.videoFrame().isValid()) << "the automatic camera shows the frames";
    EXPECT_EQ(camera.autoCameraScore(), 0.0);

    camera.leaveAutoCamera();
    EXPECT_FALSE(camera.autoCameraGate().inAutoCamera);
    EXPECT_FALSE(camera.settingsSnapshot().autoCameraSwitch);
    EXPECT_EQ(camera.cameraConfig().targetFps, 30);
}

TEST_F(AICameraTest, SwitchesAndCornersChangeWhileFramesAreProcessed) {
    AICamera camera(seams());
    camera.videoProcess().setPool(&pool);
    camera.setSize(kCameraSize);
    choose(camera);
    // Counted on the processing thread itself, so that the writes below overlap its frames
    // without the test thread's event loop in between.
    std::atomic<int> processed{0};
    std::atomic<bool> allValid{true};
    QObject::connect(
        &camera, &BaseCamera::cvMatReady, &camera,
        [&](FrameData record, BaseCamera*) {
            allValid = allValid && record.valid && record.width == 320;
            ++processed;
        },
        Qt::DirectConnection);
    camera.update();
    // Every write alternates between the transforms and the bypass and moves the
    // corners the keystone reads.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Even passes set zoom 1.0, which needs no transforms, and odd ones 1.5, which does. The loop
    // ends after six frames or at the deadline, and in the latter case the count check below fails
    // instead of the test hanging.
    for (int i = 0; processed < 6 && std::chrono::steady_clock::now() < deadline; ++i) {
        camera.setSwitches({{"AutoSceneSwitch", 0},
                            {"ZoomMultiple", i % 2 == 0 ? 1.0 : 1.5},
                            {"QuickBreakText", QString("text %1").arg(i)}});
        // One corner is given, so the first moves with each pass while the other three stay at
        // zero.
        camera.setKsInfo({{"ksPoints", QVariantList{QVariantMap{{"width", i}, {"height", i}}}}});
        (void)camera.ksInfo();
    }
    // The camera is released before the results are judged.
    camera.release();
    EXPECT_GE(processed, 6);
    EXPECT_TRUE(allValid);
}

// A frame that does not end (here a receiver of the frame that blocks) keeps the
// processing thread from quitting: release() gives up waiting, the thread is never
// killed, and once the frame returns the thread ends and the camera opens again.
TEST_F(AICameraTest, AProcessingThreadThatDoesNotQuitIsLeftToEndNotKilled) {
    AICamera::Seams quick = seams();
    // A short wait keeps the test quick, as the thread is certain not to quit within it.
    quick.processQuitWaitMs = 50;
    AICamera camera(quick);
    camera.setSize(kCameraSize);
    choose(camera);
    camera.setSwitches({{"AutoSceneSwitch", 0}});
    // Two promises steer the blocked frame: entered tells the test that the thread is inside the
    // receiver, and letGo lets it out again.
    std::promise<void> entered;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> blocked{false};
    std::atomic<int> records{0};
    QObject::connect(
        &camera, &BaseCamera::cvMatReady, &camera,
        [&](FrameData, BaseCamera*) {
            ++records;
            // Just the first record blocks. The exchange also guards set_value(), which throws
            // when it is called twice on one promise.
            if (!blocked.exchange(true)) {
                entered.set_value();
                released.wait();
            }
        },
        Qt::DirectConnection);
    // The direct connection above runs the receiver on the thread that emits, so waiting in it
    // holds up the processing and not the test.
    camera.update();
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);

    // Returns although the thread is still inside the frame. Getting past this line at all shows
    // that release() does not wait for ever.
    camera.release();
    EXPECT_TRUE(LogCapture::instance().contains("Process Thread quit failed: "));
    QSignalSpy failed(&camera, &AICamera::cameraOpenFailed);
    QSignalSpy opened(&camera, &AICamera::sizeChanged);
    camera.update();
    EXPECT_EQ(failed.count(), 1) << "not opened again while its old thread still runs";
    EXPECT_EQ(opened.count(), 0);

    letGo.set_value();
    // The old thread ends at a moment the test cannot know, so update() is tried on each pass
    // until the camera opens. processUntil() also handles the events that need this thread.
    ASSERT_TRUE(lumora::items::test::processUntil(
        [&] {
            camera.update();
            return opened.count() > 0;
        },
        20000));
    // Records from before the block must not count, so flow is proven by growth beyond this
    // number.
    const int before = records;
    ASSERT_TRUE(lumora::items::test::processUntil([&] { return records > before; }, 20000)) << "frames flow again";
    camera.release();
}

// An item deleted while its processing thread is held inside a frame: the thread is
// let go of, ends once the frame returns, and touches nothing of the item meanwhile.
TEST_F(AICameraTest, AnItemDeletedWhileItsFrameDoesNotEndLeavesTheThreadToEnd) {
    AICamera::Seams quick = seams();
    quick.processQuitWaitMs = 50;
    // Held by pointer so that the item can be destroyed in the middle of the test, while its
    // thread is busy.
    auto camera = std::make_unique<AICamera>(quick);
    camera->setSize(kCameraSize);
    choose(*camera);
    camera->setSwitches({{"AutoSceneSwitch", 0}});
    std::promise<void> entered;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> blocked{false};
    // Not a slot of the item: the receiver outlives it, as a stuck transform would.
    QObject receiver;
    // Connected to the processing object itself, not to a signal of the item, so the blocked call
    // does not run through the object that is about to be deleted.
    QObject::connect(
        &camera->videoProcess(), &VideoProcess::imageMatReady, &receiver,
        [&](const FrameData&) {
            if (!blocked.exchange(true)) {
                entered.set_value();
                released.wait();
            }
        },
        Qt::DirectConnection);
    camera->update();
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // Fetched while the item still exists. A QPointer turns null when its object is deleted, which
    // is how the test later sees that the thread object is gone.
    QPointer<QThread> worker = camera->videoProcess().thread();

    camera.reset();
    EXPECT_TRUE(LogCapture::instance().contains("processing thread still busy, left to end by itself"));
    // The thread object must outlive the item here, as its frame is still held until letGo is set.
    ASSERT_FALSE(worker.isNull());
    letGo.set_value();
    EXPECT_TRUE(lumora::items::test::processUntil([&] { return worker.isNull(); }, 20000))
        << "the thread ends and goes once its frame returns";
}

// The be-right-back switch reaches the processing: one more frame, then the stream
// ends and nothing is emitted until the mode is off again.
TEST_F(AICameraTest, TheBeRightBackModeEndsTheProcessedStreamUntilItStops) {
    // The mode is a process-wide switch, so the test has to set it back to off; otherwise it would
    // stay on for the tests that follow.
    AICamera camera(seams());
    camera.setSize(kCameraSize);
    choose(camera);
    camera.setSwitches({{"AutoSceneSwitch", 0}});
    std::atomic<int> records{0};
    QObject::connect(
        &camera, &BaseCamera::cvMatReady, &camera, [&](FrameData, BaseCamera*) { ++records; }, Qt::DirectConnection);
    camera.update();
    ASSERT_TRUE(lumora::items::test::processUntil([&] { return records > 0; }, 20000));

    lumora::items::BrbModeSwitch::instance().set(true);
    // The state is polled, since the end of the stream is reached on the processing side some time
    // after the switch is set.
    EXPECT_TRUE(
        lumora::items::test::processUntil([&] { return camera.videoProcess().brbState() == BrbStreamEnded; }, 20000));
    lumora::items::BrbModeSwitch::instance().set(false);
    EXPECT_TRUE(lumora::items::test::processUntil([&] { return camera.videoProcess().brbState() == BrbOff; }, 20000));
    // Counted after the mode is off, so a frame from before or during it cannot pass for the
    // resumed stream.
    const int before = records;
    EXPECT_TRUE(lumora::items::test::processUntil([&] { return records > before; }, 20000));
    camera.release();
}

// The show switch is written on the GUI thread while the processing reads it for
// every frame: with it off, the preview stops and the records go on.
TEST_F(AICameraTest, TheShowSwitchChangesWhileFramesFlow) {
    AICamera camera(seams());
    camera.setSize(kCameraSize);
    choose(camera);
    camera.setSwitches({{"AutoSceneSwitch", 0}});
    std::atomic<int> records{0};
    std::atomic<int> previews{0};
    QObject::connect(
        &camera, &BaseCamera::cvMatReady, &camera, [&](FrameData, BaseCamera*) { ++records; }, Qt::DirectConnection);
    QObject::connect(
        &camera, &AICamera::videoFrameChanged, &camera, [&] { ++previews; }, Qt::DirectConnection);
    camera.update();
    // Passes alternate between off (0, 2, 4) and on (1, 3, 5). Each waits for two further records,
    // so the records are shown to continue in both positions.
    for (int i = 0; i < 6; ++i) {
        const int before = records;
        camera.setCameraShow(i % 2 == 1);
        ASSERT_TRUE(lumora::items::test::processUntil([&] { return records > before + 1; }, 20000));
    }
    camera.setCameraShow(false);
    int before = records;
    // The first further record may belong to a frame that read the switch before it was turned
    // off. After the second one the count of previews is steady and can be taken as the reference.
    ASSERT_TRUE(lumora::items::test::processUntil([&] { return records > before + 1; }, 20000));
    const int shown = previews;
    before = records;
    // Three more records pass without a preview, which separates a stopped preview from a stopped
    // camera.
    ASSERT_TRUE(lumora::items::test::processUntil([&] { return records > before + 2; }, 20000));
    EXPECT_EQ(previews, shown) << "no preview while the switch is off";
    camera.release();
}

TEST_F(AICameraTest, AFailedOpenIsReported) {
    AICamera::Seams failing = seams();
    // The lookup accepts the id, so choosing the camera works, but the one format on offer is
    // JPEG. The failure thus comes from opening and not from an unknown device.
    failing.capture.lookup = [](const QString& id) -> std::optional<CaptureDevice> {
        return CaptureDevice{id, "MJPEG only", {{1280, 720, QVideoFrameFormat::Format_Jpeg, 30, 30}}, {}, {}};
    };
    AICamera camera(failing);
    camera.setSize(QSize(1280, 720));
    choose(camera);
    QSignalSpy failed(&camera, &AICamera::cameraOpenFailed);
    camera.update();
    EXPECT_GE(failed.count(), 1);
    EXPECT_TRUE(LogCapture::instance().contains("open camera failed: MJPEG only"));
    EXPECT_FALSE(camera.isWorking());

    // After the failed open the availability check must take its other path and report the camera
    // as not available.
    QSignalSpy unavailable(&camera, &AICamera::cameraNotAvailable);
    camera.checkCameraAvailablity();
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_TRUE(LogCapture::instance().contains(" camera is not available"));
}

TEST_F(AICameraTest, SizeWritesReopenOnlyForANewHeightOrAspect) {
    AICamera camera(seams());
    EXPECT_FALSE(camera.setSize(QSize(640, 360), false)) << "no device yet";
    EXPECT_FALSE(camera.cameraConfig().ratioNormal);
    choose(camera);
    // sizeChanged is emitted when the camera opens, so its count stands for the number of opens.
    QSignalSpy reopened(&camera, &AICamera::sizeChanged);

    // Goes from 640 × 360 to 480 × 360: the stored size changes, but the height stays at 360 and
    // nothing is opened.
    camera.setSize(QSize(480, 360));
    EXPECT_EQ(reopened.count(), 0) << "same height";
    EXPECT_EQ(camera.size(), QSize(480, 360));
    EXPECT_FALSE(camera.setSize(QSize(640, 360), false));
    EXPECT_EQ(reopened.count(), 0);

    // The size is the same as in the call before; the second argument, now true, is what causes
    // the open.
    EXPECT_TRUE(camera.setSize(QSize(640, 360), true)) << "same height, other aspect";
    EXPECT_EQ(reopened.count(), 1);
    camera.setSize(QSize(1280, 720));
    EXPECT_EQ(reopened.count(), 2);
    camera.release();
}

TEST_F(AICameraTest, EffectCodesReachTheCameraOnceAndOnlyOnChange) {
    // Offered before the camera is chosen, because the discovery decides then whether the camera
    // has hardware effects.
    offerEffects();
    AICamera camera(seams());
    choose(camera);
    ASSERT_TRUE(support.value("mep").toBool());
    ASSERT_TRUE(camera.getSupportMep());
    // All three keys are needed for the blur code: background replacement on, type 1, and the
    // hardware chosen for blur.
    const QVariantMap blur{{"BGReplaceSwitch", 1}, {"BGReplaceType", 1}, {"BlurMepOpened", 1}};

    camera.setSwitches(blur);
    EXPECT_EQ(takeWrites(), (Writes{{cameras::kBackgroundSegmentation, 1}})) << "framing and eye gaze are off already";
    EXPECT_EQ(camera.switches().value("BGReplaceSwitch").toInt(), 0) << "the hardware blurs";
    // Counts how often the control was opened, so even a call that writes nothing would be
    // noticed.
    const int opens = device.opens;
    camera.setSwitches(blur);
    EXPECT_EQ(device.opens, opens) << "no change, no call";

    QVariantMap picture = blur;
    // Type 3 is not blur, so the camera gets its off code and the software takes over, which the
    // switch read back as 1 confirms.
    picture["BGReplaceType"] = 3;
    camera.setSwitches(picture);
    EXPECT_EQ(takeWrites(), (Writes{{cameras::kBackgroundSegmentation, 0}}));
    EXPECT_EQ(camera.switches().value("BGReplaceSwitch").toInt(), 1);

    camera.setSwitches({{"EyeContactSwitch", 1}, {"AutoSceneSwitch", 0}});
    EXPECT_TRUE(takeWrites().empty()) << "eye gaze needs the scene: code 6, which is applied";
    camera.setSwitches({{"EyeContactSwitch", 1}, {"AutoSceneSwitch", 1}});
    EXPECT_EQ(takeWrites(), (Writes{{cameras::kEyeGazeCorrection, 1}}));
    // This map has no EyeContactSwitch, and an absent request counts as off. Eye gaze is therefore
    // switched off in the same write that turns framing on. Framing goes through the digital
    // window, so it appears in windowWrites and not among the other writes.
    camera.setSwitches({{"AutoFrameSwitch", 1}, {"AutoFramingMepOpened", 1}});
    EXPECT_EQ(takeWrites(), (Writes{{cameras::kEyeGazeCorrection, 0}}));
    EXPECT_EQ(device.windowWrites, std::vector<DigitalWindowMode>{DigitalWindowMode::Auto});
    EXPECT_EQ(camera.switches().value("AutoFrameSwitch").toInt(), 0);
}

TEST_F(AICameraTest, TheMonitorKeepsTheUsersChoiceAgainstOtherApplications) {
    offerEffects();
    AICamera camera(seams());
    camera.setSize(kCameraSize);
    choose(camera);
    camera.setSwitches({{"AutoSceneSwitch", 0}});
    camera.update();
    EXPECT_EQ(monitorLog.starts, 1);
    // The result is dropped on purpose: writes made up to here would otherwise mix with the answer
    // to the monitor.
    takeWrites();

    // Another application switches the hardware blur on; the user has it off.
    device.controls[cameras::kBackgroundSegmentation].flags = 1;
    LogCapture::instance().clear();
    // Calls the sink as the monitor would. The camera must answer with the user's code for this
    // control, off, although its own remembered state has not changed.
    monitorLog.sink.load()->OnChange(lumora::camera::kExtendedCameraControl, cameras::kBackgroundSegmentation);
    EXPECT_EQ(takeWrites(), (Writes{{cameras::kBackgroundSegmentation, 0}}));
    EXPECT_TRUE(LogCapture::instance().contains(
        "callbackForCameraMonitor:{1CB79112-C0D2-4213-9CA6-CD4FDB927972} controlId:41"));

    // Two events that must be ignored: one from a foreign property set with a known control, and
    // one from the right set with control 13, which has no effect code.
    const lumora::camera::Guid other{1, 2, 3, {}};
    camera.callbackForCameraMonitor(other, cameras::kBackgroundSegmentation);
    camera.callbackForCameraMonitor(lumora::camera::kExtendedCameraControl, 13);
    EXPECT_TRUE(takeWrites().empty());

    camera.release();
    EXPECT_EQ(monitorLog.stops, 1);
}

TEST_F(AICameraTest, ACameraWithoutHardwareEffectsGetsNoCodes) {
    AICamera camera(seams());
    // offerEffects() is not called, so the hardware choices in the map below have no camera to act
    // on and both effects stay in software.
    choose(camera);
    camera.setSwitches({{"BGReplaceSwitch", 1},
                        {"BGReplaceType", 1},
                        {"BlurMepOpened", 1},
                        {"AutoFrameSwitch", 1},
                        {"AutoFramingMepOpened", 1}});
    EXPECT_EQ(camera.switches().value("BGReplaceSwitch").toInt(), 1);
    EXPECT_EQ(camera.switches().value("AutoFrameSwitch").toInt(), 1);
    camera.callbackForCameraMonitor(lumora::camera::kExtendedCameraControl, cameras::kBackgroundSegmentation);
    EXPECT_TRUE(device.writes.empty());
    EXPECT_EQ(monitorLog.starts, 0) << "no monitor without hardware effects";
}

TEST_F(AICameraTest, HardwareNightModeTakesTheLowLightSwitch) {
    // Has to come before the camera is chosen, since the discovery asks the driver for this
    // capability.
    offerNightMode();
    AICamera camera(seams());
    choose(camera);
    EXPECT_TRUE(support.value("nightMode").toBool());
    EXPECT_TRUE(camera.getSupportLowLight());
    camera.setSwitches({{"AutoSceneLowLight", 1}});
    // The switch reaches the driver once, while the software setting reads 0 because the camera
    // has taken the job.
    EXPECT_EQ(nightModeSets(), 1);
    EXPECT_EQ(camera.switches().value("AutoSceneLowLight").toInt(), 0);
}

TEST_F(AICameraTest, KeystoneCornersAreAlwaysFour) {
    AICamera camera(seams());
    const auto corner = [](int x, int y) { return QVariantMap{{"width", x}, {"height", y}}; };
    // No device is needed, as the corners live in shared data of the item. Two are given, and the
    // missing two are filled with zeros.
    camera.setKsInfo({{"ksPoints", QVariantList{corner(10, 20), corner(30, 40)}}});
    QVariantMap info = camera.ksInfo();
    EXPECT_EQ(info.value("ksPoints").toList(), (QVariantList{QSize(10, 20), QSize(30, 40), QSize(0, 0), QSize(0, 0)}));
    EXPECT_FALSE(info.value("isDoc").toBool());
    EXPECT_FALSE(info.value("detected").toBool());

    QVariantList six;
    for (int i = 1; i <= 6; ++i)
        six << corner(i, i);
    // Of six corners the first four are kept. They replace all earlier values, so nothing of the
    // previous write shows through.
    camera.setKsInfo({{"ksPoints", six}});
    EXPECT_EQ(camera.ksInfo().value("ksPoints").toList(),
              (QVariantList{QSize(1, 1), QSize(2, 2), QSize(3, 3), QSize(4, 4)}));

    // Clearing leaves no corners at all, not four zeros; the next write would bring the list back
    // to four.
    camera.clearKSInfo();
    EXPECT_TRUE(camera.ksInfo().value("ksPoints").toList().isEmpty());
}

TEST_F(AICameraTest, AnUnknownCameraHasNoResolutions) {
    AICamera camera(seams());
    EXPECT_TRUE(camera.resolutionList().isEmpty());
    EXPECT_EQ(camera.getKSVideoProAmpValue(13), -1) << "no camera chosen";
}

TEST_F(AICameraTest, APatternCameraOfTheStartOptionDeliversMovingFramesThroughTheSystemCapture) {
    // The application's camera list, as the program builds it with the start option.
    ::setenv("LUMORA_PATTERN_CAMERAS", "2", 1);
    // The variable is set just before this call and removed right after it, so the option does not
    // reach anything started later.
    VideoSourceManager& cameras = VideoSourceManager::getInstance();
    ::unsetenv("LUMORA_PATTERN_CAMERAS");
    cameras.updateCameraListAsync();
    // The list is filled asynchronously, so the test handles events until both cameras are in it.
    ASSERT_TRUE(lumora::items::test::processUntil([&] { return cameras.getCameraList().size() >= 2; }, 10000));

    AICamera::Seams withSystemCapture = seams();
    // Just the capture is the system's; controls, monitor, power and frame rate remain the fakes
    // of the fixture.
    withSystemCapture.capture = AICamera::systemSeams().capture;
    AICamera unlisted(withSystemCapture);
    // Two cameras were asked for, so number 3 is a well-formed id without an entry in the list.
    unlisted.setDeviceId(QStringLiteral("lumora-pattern-camera-3"));
    EXPECT_TRUE(unlisted.deviceId().isEmpty()) << "a pattern camera not in the list stays closed";

    AICamera camera(withSystemCapture);
    camera.setSize(QSize(1280, 720));
    // choose() always takes the fixture's own camera id, so its steps are repeated here for
    // another one.
    SupportRelay relay(camera);
    QSignalSpy discovered(&relay, &SupportRelay::answered);
    camera.setDeviceId(QStringLiteral("lumora-pattern-camera-2"));
    ASSERT_EQ(camera.deviceId(), QStringLiteral("lumora-pattern-camera-2"));
    ASSERT_TRUE(discovered.wait(10000));
    EXPECT_EQ(camera.cameraConfig().deviceName, QStringLiteral("Pattern Camera 2"));
    camera.setSwitches({{"AutoSceneSwitch", 0}});

    FrameCollector collector(camera);
    QSignalSpy arrived(&collector, &FrameCollector::arrived);
    camera.update();
    while (collector.records.size() < 3)
        ASSERT_TRUE(arrived.wait(10000));
    const FrameData& first = collector.records.front();
    const FrameData& last = collector.records.back();
    ASSERT_TRUE(first.valid && last.valid);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    // The L1 norm adds up all absolute differences. Divided by the number of elements it is the
    // mean change, which must exceed one brightness step, so a still picture with an average
    // change of 0 would fail.
    EXPECT_GT(cv::norm(first.image, last.image, cv::NORM_L1) / first.image.total(), 1.0) << "the pattern moves";
    camera.release();
}

} // namespace

#include "ai_camera_test.moc"
