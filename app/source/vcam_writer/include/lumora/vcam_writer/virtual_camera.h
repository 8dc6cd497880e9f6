// The interface through which the video output sees the virtual camera.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QObject>

#include <opencv2/core/mat.hpp>

#include <atomic>

namespace lumora::vcam {

class VirtualCamera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool initialize() = 0;
    virtual bool close() = 0;
    virtual bool isRunning() { return running; }
    // One processed frame: its `image` is a contiguous 8-bit I420 picture of
    // height x 3 / 2 rows and width columns.
    virtual bool sendFrame(const FrameData& frame) = 0;

signals:
    void stateChanged(bool isRunning);

protected:
    std::atomic<bool> running{false};
};

} // namespace lumora::vcam
