#include "lumora/output/video_output.h"

#include "lumora/recorder/video_recorder.h"
#include "lumora/vcam_writer/virtual_camera_dshow.h"

#include <plog/Log.h>

#include <atomic>
#include <mutex>

using lumora::recorder::VideoRecorder;
using lumora::vcam::VirtualCamera;
using lumora::vcam::VirtualCameraDshow;

namespace {

// The ring's pixel-format number of I420.
constexpr int kPixelFormatI420 = 0;

} // namespace

VirtualCameraFactory VirtualCameraFactory::ringWriter() {
    return {[] { return std::make_unique<VirtualCameraDshow>(); },
            [](VirtualCamera& camera, int width, int height, int fps, int pixelFormat) {
                auto* writer = dynamic_cast<VirtualCameraDshow*>(&camera);
                return writer != nullptr && writer->setParameters(width, height, fps, pixelFormat);
            }};
}

struct VideoOutput::Private {
    VirtualCameraFactory factory;
    // Replaced only on the output thread; the lock lets the GUI thread ask it safely.
    std::unique_ptr<VirtualCamera> virtualCamera;
    mutable std::mutex virtualCameraMutex;
    QPointer<VideoRecorder> liveStream;
    std::atomic<bool> liveStreamOutput{false};
    std::mutex liveStreamMutex;
    QPointer<VideoRecorder> recorder;
    std::atomic<bool> recordingOutput{false};
    std::mutex recorderMutex;
    std::atomic<QSize> resolution{QSize()};
    int fps = 30;
    FrameData latestFrame;
    std::atomic<bool> newFrame{false};
    std::atomic<bool> running{false};
};

VideoOutput::VideoOutput(VirtualCameraFactory factory) : d(std::make_unique<Private>()) {
    d->factory = std::move(factory);
    connect(this, &VideoOutput::resolutionChanged, this, &VideoOutput::resolutionReady, Qt::QueuedConnection);
    connect(this, &VideoOutput::frameUpdate, this, &VideoOutput::sendFrame, Qt::QueuedConnection);
}

VideoOutput::~VideoOutput() {
    {
        std::lock_guard lock(d->virtualCameraMutex);
        if (d->virtualCamera) {
            d->virtualCamera->close();
            d->virtualCamera.reset();
        }
    }
    // The controller may have set them from its thread; the recorders are not ours.
    std::scoped_lock lock(d->recorderMutex, d->liveStreamMutex);
    d->recorder.clear();
    d->liveStream.clear();
}

bool VideoOutput::setResolution(QSize size) {
    if (size.isNull() || !size.isValid()) {
        PLOGE << "set composite resolution error, invalid parameter size: " << size.width() << "*" << size.height();
        return false;
    }
    if (d->resolution.exchange(size) != size) {
        emit resolutionChanged();
    }
    return true;
}

bool VideoOutput::isRunning() const {
    return d->running;
}

bool VideoOutput::isVirtualCameraRunning() const {
    std::lock_guard lock(d->virtualCameraMutex);
    return d->virtualCamera && d->virtualCamera->isRunning();
}

void VideoOutput::frameReady(FrameData frame) {
    d->latestFrame = std::move(frame);
    d->newFrame.exchange(true);
    emit frameUpdate();
}

void VideoOutput::sendFrame() {
    if (!d->newFrame.exchange(false)) {
        return;
    }
    const FrameData frame = d->latestFrame;
    const QSize size(frame.width, frame.height);
    if (!frame.valid || frame.image.empty() || !size.isValid() || size != d->resolution.load()) {
        return;
    }
    if (d->virtualCamera && d->virtualCamera->isRunning()) {
        d->virtualCamera->sendFrame(frame);
    }
    if (d->liveStreamOutput) {
        std::lock_guard lock(d->liveStreamMutex);
        if (d->liveStream) {
            d->liveStream->pushFrame(frame.image);
        }
    }
    if (d->recordingOutput) {
        std::lock_guard lock(d->recorderMutex);
        if (d->recorder) {
            d->recorder->pushFrame(frame.image);
        }
    }
}

void VideoOutput::resolutionReady() {
    if (!d->virtualCamera) {
        std::unique_ptr<VirtualCamera> created = d->factory.create();
        connect(created.get(), &VirtualCamera::stateChanged, this, &VideoOutput::stateReady, Qt::QueuedConnection);
        std::lock_guard lock(d->virtualCameraMutex);
        d->virtualCamera = std::move(created);
    }
    const QSize size = d->resolution;
    d->factory.setParameters(*d->virtualCamera, size.width(), size.height(), d->fps, kPixelFormatI420);
    if (!d->virtualCamera->initialize()) {
        PLOGE << "initialize virtual camera failed";
        {
            std::lock_guard lock(d->virtualCameraMutex);
            d->virtualCamera.reset();
        }
        // A reader it had reported goes with it; nobody else would report it gone.
        announceStoppedIfIdle();
    }
}

bool VideoOutput::setRecorder(QPointer<VideoRecorder> recorder) {
    std::lock_guard lock(d->recorderMutex);
    d->recorder = std::move(recorder);
    return true;
}

bool VideoOutput::setLiveStream(QPointer<VideoRecorder> liveStream) {
    std::lock_guard lock(d->liveStreamMutex);
    d->liveStream = std::move(liveStream);
    return true;
}

namespace {

// Switches one recorder's output on if that recorder still lives, else off.
bool switchOutput(std::mutex& mutex, const QPointer<VideoRecorder>& target, std::atomic<bool>& output) {
    bool living = false;
    {
        std::lock_guard lock(mutex);
        living = !target.isNull();
    }
    if (!living) {
        PLOGE << "video recorder not set";
    }
    output.exchange(living);
    return living;
}

} // namespace

bool VideoOutput::startRecordingOutput() {
    if (!switchOutput(d->recorderMutex, d->recorder, d->recordingOutput)) {
        return false;
    }
    announceRunning();
    return true;
}

bool VideoOutput::stopRecordingOutput() {
    d->recordingOutput.exchange(false);
    announceStoppedIfIdle();
    return true;
}

bool VideoOutput::startLiveStreamingOutput() {
    if (!switchOutput(d->liveStreamMutex, d->liveStream, d->liveStreamOutput)) {
        return false;
    }
    announceRunning();
    return true;
}

bool VideoOutput::stopLiveStreamingOutput() {
    d->liveStreamOutput.exchange(false);
    announceStoppedIfIdle();
    return true;
}

void VideoOutput::stateReady(bool isRunning) {
    if (isRunning == d->running) {
        return;
    }
    if (isRunning) {
        announceRunning();
    } else {
        announceStoppedIfIdle();
    }
}

bool VideoOutput::noConsumerActive() const {
    return !isVirtualCameraRunning() && !d->recordingOutput && !d->liveStreamOutput;
}

void VideoOutput::announceRunning() {
    if (!d->running.exchange(true)) {
        emit stateChanged(true);
    }
}

void VideoOutput::announceStoppedIfIdle() {
    if (d->running && noConsumerActive() && d->running.exchange(false)) {
        emit stateChanged(false);
    }
}
