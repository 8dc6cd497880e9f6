// The last stage of the video road: keeps the newest canvas and hands it, on the
// output thread, to the virtual camera, the live stream and the file recording, and
// announces whether any of them is active.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

namespace lumora::vcam {
class VirtualCamera;
}
namespace lumora::recorder {
class VideoRecorder;
}

// How the output makes its virtual camera and sets the ring's format on it; the
// program's is the frame-ring writer, tests give a fake.
struct VirtualCameraFactory {
    std::function<std::unique_ptr<lumora::vcam::VirtualCamera>()> create;
    std::function<bool(lumora::vcam::VirtualCamera& camera, int width, int height, int fps, int pixelFormat)>
        setParameters;

    static VirtualCameraFactory ringWriter();
};

class VideoOutput : public QObject {
    Q_OBJECT
public:
    explicit VideoOutput(VirtualCameraFactory factory = VirtualCameraFactory::ringWriter());
    ~VideoOutput() override;

    // Called directly from the GUI thread.
    bool setResolution(QSize size);
    bool isRunning() const;
    // Whether another application reads the virtual camera; false while none exists.
    bool isVirtualCameraRunning() const;

signals:
    void stateChanged(bool isRunning);
    void resolutionChanged();
    void frameUpdate();
    // Emitted by the controller once the output sits on its thread; nothing to do yet.
    void startInit();

public slots:
    void frameReady(FrameData frame);
    bool setRecorder(QPointer<lumora::recorder::VideoRecorder> recorder);
    bool setLiveStream(QPointer<lumora::recorder::VideoRecorder> liveStream);
    bool startRecordingOutput();
    bool stopRecordingOutput();
    bool startLiveStreamingOutput();
    bool stopLiveStreamingOutput();

private slots:
    void sendFrame();
    void resolutionReady();
    void stateReady(bool isRunning);

private:
    struct Private;

    bool noConsumerActive() const;
    void announceRunning();
    void announceStoppedIfIdle();

    std::unique_ptr<Private> d;
};
