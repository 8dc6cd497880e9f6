// The main program's end of the virtual camera: owns the ring writer, re-creates the
// ring when the frame size changes, writes frames only while a reader is attached, and
// reports as its running state whether one is. It never waits on its thread: after a
// ring is closed, and between failed creations, the next creation is due at a deadline
// that the next frame or state poll checks; frames before it are dropped.
#pragma once

#include "lumora/vcam_writer/virtual_camera.h"

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace lumora::vcam {

class SharedQueueWriter;

class VirtualCameraDshow : public VirtualCamera {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    VirtualCameraDshow();
    ~VirtualCameraDshow() override;

    bool setParameters(int width, int height, int fps, int pixelFormat);
    bool initialize() override;
    // (Re)creates the ring, at once or when its pause is over; false only when every
    // creation has failed.
    bool initVirtualCameraDshow();
    bool sendFrame(const FrameData& frame) override;
    bool close() override;

    // The clock of the creation deadlines; tests pass one they move by hand.
    void setClock(Clock clock) { now_ = std::move(clock); }

private slots:
    void checkVirtualCameraState();

private:
    void updateRunning(bool attached);
    void dropWriter();
    // Runs the pending creation if it is due; false when the last one failed.
    bool createWhenDue();

    int width = -1;
    int height = -1;
    int fps = 30;
    int pixelFormat = 0;
    bool initialised = false;
    std::unique_ptr<SharedQueueWriter> writer;
    QTimer* timer = nullptr;
    // Creations still to try, the next at `creationDue`.
    int creationsLeft = 0;
    std::chrono::steady_clock::time_point creationDue{};
    Clock now_;
};

} // namespace lumora::vcam
