// The main program's end of the virtual camera: owns the ring writer, re-creates the
// ring when the frame size changes, writes frames only while a reader is attached, and
// reports as its running state whether one is.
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
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    VirtualCameraDshow();
    ~VirtualCameraDshow() override;

    bool setParameters(int width, int height, int fps, int pixelFormat);
    bool initialize() override;
    bool initVirtualCameraDshow();
    bool sendFrame(const FrameData& frame) override;
    bool close() override;

    // The pauses between ring re-creations block the caller; tests pass a recorder.
    void setSleeper(Sleeper sleeper) { sleep_ = std::move(sleeper); }

private slots:
    void checkVirtualCameraState();

private:
    void updateRunning(bool attached);
    void dropWriter();

    int width = -1;
    int height = -1;
    int fps = 30;
    int pixelFormat = 0;
    bool initialised = false;
    std::unique_ptr<SharedQueueWriter> writer;
    QTimer* timer = nullptr;
    Sleeper sleep_;
};

} // namespace lumora::vcam
