// A controller of its own for each test: a virtual camera whose reader the test
// switches, a camera item that delivers frames, no audio device, and ways to let the
// controller's threads catch up.
#pragma once

#include "lumora/controller/multi_camera.h"
#include "lumora/items/base_camera.h"
#include "lumora/output/video_composite.h"
#include "lumora/output/video_output.h"
#include "lumora/recorder/video_recorder.h"
#include "lumora/vcam_writer/virtual_camera.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace lumora::controller::test {

class FakeVirtualCamera : public lumora::vcam::VirtualCamera {
public:
    bool initialize() override { return true; }
    bool close() override { return true; }
    bool sendFrame(const FrameData&) override { return true; }
    void setReader(bool reading) {
        running = reading;
        emit stateChanged(reading);
    }
};

// Frames enter the canvas the way a processed camera item sends them.
class TestCamera : public BaseCamera {
public:
    void deliver(const FrameData& frame) { emit cvMatReady(frame, this); }
};

// Runs the events already queued for `object` on its thread, then those the GUI
// thread got meanwhile.
inline void catchUp(QObject* object) {
    if (object != nullptr && object->thread() != QThread::currentThread() && object->thread()->isRunning()) {
        QMetaObject::invokeMethod(
            object, [] {}, Qt::BlockingQueuedConnection);
    }
    QCoreApplication::processEvents();
}

class MultiCameraFixture : public ::testing::Test {
protected:
    MultiCameraSeams seams(bool activeLaunch) {
        MultiCameraSeams seams;
        seams.activeLaunch = [activeLaunch] { return activeLaunch; };
        seams.createOutput = [this] {
            VirtualCameraFactory factory;
            factory.create = [this] {
                auto camera = std::make_unique<FakeVirtualCamera>();
                virtualCamera = camera.get();
                return camera;
            };
            factory.setParameters = [this](lumora::vcam::VirtualCamera&, int, int, int, int) {
                ++parameterWrites;
                return true;
            };
            return std::make_unique<VideoOutput>(std::move(factory));
        };
        seams.createRecorder = [this] {
            lumora::recorder::RecorderSeams recorderSeams;
            recorderSeams.externalClockTicks = externalClock;
            return std::make_unique<lumora::recorder::VideoRecorder>(std::move(recorderSeams));
        };
        seams.audioInputs = [] { return QStringList(); };
        seams.defaultAudioInput = [] { return QString(); };
        seams.brbPictureDirectory = QCoreApplication::applicationDirPath() + "/no-brb-picture";
        return seams;
    }

    void catchUpOutput(MultiCamera& controller) {
        catchUp(controller.videoOutput());
        QCoreApplication::processEvents();
    }

    // Set: recorders' clocks move only by TimeCounter::tick().
    bool externalClock = false;
    // Set on the output thread when the output makes its virtual camera.
    std::atomic<FakeVirtualCamera*> virtualCamera{nullptr};
    std::atomic<int> parameterWrites{0};
};

} // namespace lumora::controller::test
