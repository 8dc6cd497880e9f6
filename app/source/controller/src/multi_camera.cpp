/*
 * Ties the camera state, the canvas and the outputs together. The constructor puts a composite and
 * an output each on a thread of its own and wires them so that composed frames go to the output,
 * while the output's state goes back to the composite. Starts, stops, window changes and output
 * changes all pass through applyStep, which stores the new state and emits the camera signals.
 * shutdown ends the recorder threads first, then the canvas, then the output; the destructor calls
 * it as well.
 */
#include "lumora/controller/multi_camera.h"

#include "lumora/base/env_manager.h"
#include "lumora/base/launch_mode.h"
#include "lumora/items/address_text.h"
#include "lumora/items/base_camera.h"
#include "lumora/items/brb_mode.h"
#include "lumora/output/video_composite.h"
#include "lumora/output/video_output.h"
#include "lumora/recorder/audio_capture_source.h"
#include "lumora/recorder/video_recorder.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSemaphore>

#include <memory>

#include <plog/Log.h>

using lumora::controller::CameraAction;
using lumora::controller::CameraStep;
using lumora::items::addressText;
using lumora::recorder::VideoRecorder;

namespace {

// The crash handler's own alarm ends the process a few seconds later in any case.
constexpr int kCrashCloseWaitMs = 1000;

} // namespace

// Each entry is a function called when its result is needed, not a value fetched here, so the
// audio inputs are listed afresh for each recorder that is created.
MultiCameraSeams MultiCameraSeams::program() {
    MultiCameraSeams seams;
    seams.activeLaunch = [] { return LaunchMode::isActiveLaunch(); };
    seams.createOutput = [] { return std::make_unique<VideoOutput>(); };
    seams.createRecorder = [] { return std::make_unique<VideoRecorder>(); };
    seams.audioInputs = [] { return lumora::recorder::AudioCaptureSource::getDeviceList(1); };
    seams.defaultAudioInput = [] { return QMediaDevices::defaultAudioInput().description(); };
    return seams;
}

// Built on the first call and destroyed with the other statics at program exit. A shutdown()
// called before that leaves the destructor nothing to stop.
MultiCamera* MultiCamera::getInstance() {
    static MultiCamera instance;
    return &instance;
}

MultiCamera::MultiCamera(MultiCameraSeams seams, QQuickItem* parent) : QQuickItem(parent), seams_(std::move(seams)) {
    PLOGI << "begin constructing MultiCamera " << addressText(this);
    // Only the state is set here; no startAllCamera is emitted. After an active launch the cameras
    // already count as started, so startMultiCamera(true) then changes nothing and announces
    // nothing.
    multiCameraState_ = seams_.activeLaunch() ? lumora::controller::StartedActive : lumora::controller::StoppedActive;
    // The virtual camera must close even when the program goes down.
    connect(EnvManager::getInstance(), &EnvManager::appCrashed, this, &MultiCamera::closeOutputOnCrash,
            Qt::DirectConnection);
    PLOGI << "MultiCamera constructed " << addressText(this);
    createComposite();
    createOutput();
    connect(composite_, &VideoComposite::newFrame, output_, &VideoOutput::frameReady);
    connect(output_, &VideoOutput::stateChanged, composite_, &VideoComposite::needComposite);
}

MultiCamera::~MultiCamera() {
    shutdown();
    PLOGI << "MultiCamera destructed " << addressText(this);
}

// Runs once: the flag is set before anything is torn down, so a later call, the destructor's
// included, returns at once. It blocks until all four threads have ended.
void MultiCamera::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // Recorders end on their own threads, so an interrupted recording is finished
    // and kept; the deferred deletions run at the latest as those threads finish.
    if (output_) {
        // The output has to let go of both recorders before their deletion is scheduled, or it
        // could hand a frame to one that is gone.
        output_->setRecorder(nullptr);
        output_->setLiveStream(nullptr);
    }
    if (liveStream_) {
        liveStream_->deleteLater();
    }
    if (recorder_) {
        recorder_->deleteLater();
    }
    for (QThread* thread : {&recordingThread_, &liveStreamThread_}) {
        thread->quit();
        thread->wait();
    }
    PLOGI << "shutdown: recorders stopped";
    // The canvas first, so that no frame is on its way when the virtual camera closes.
    for (QThread* thread : {&compositeThread_, &outputThread_}) {
        thread->quit();
        thread->wait();
    }
    PLOGI << "shutdown: canvas and virtual camera closed";
}

void MultiCamera::createComposite() {
    // Made without a parent, since Qt refuses to move an object that has one to another thread.
    // The picture directory is set before the move, while no other thread can be using the
    // composite. The thread's finished signal takes care of the deletion.
    auto* composite = new VideoComposite();
    if (!seams_.brbPictureDirectory.isEmpty()) {
        composite->setPictureDirectory(seams_.brbPictureDirectory);
    }
    composite_ = composite;
    composite->moveToThread(&compositeThread_);
    connect(this, &MultiCamera::brbModeStart, composite, &VideoComposite::startBrb);
    connect(this, &MultiCamera::brbModeStop, composite, &VideoComposite::stopBrb);
    connect(&compositeThread_, &QThread::finished, composite, &QObject::deleteLater);
    compositeThread_.start(QThread::InheritPriority);
}

void MultiCamera::createOutput() {
    // Ownership leaves the unique_ptr here and passes to the finished handler below. That handler
    // holds a weak pointer because closeOutputOnCrash may have deleted the output earlier;
    // deleting the null pointer then does nothing.
    VideoOutput* output = seams_.createOutput().release();
    output_ = output;
    output->moveToThread(&outputThread_);
    connect(this, &MultiCamera::startRecorderInOtherThread, output, &VideoOutput::startRecordingOutput);
    // For the output a pause is the same as a stop, and a resume the same as a start. Only the
    // recorder has separate slots for them.
    connect(this, &MultiCamera::pauseRecorderInOtherThread, output, &VideoOutput::stopRecordingOutput);
    connect(this, &MultiCamera::resumeRecorderInOtherThread, output, &VideoOutput::startRecordingOutput);
    connect(this, &MultiCamera::stopRecorderInOtherThread, output, &VideoOutput::stopRecordingOutput);
    connect(this, &MultiCamera::startLiveStreamInOtherThread, output, &VideoOutput::startLiveStreamingOutput);
    connect(this, &MultiCamera::stopLiveStreamInOtherThread, output, &VideoOutput::stopLiveStreamingOutput);
    connect(output, &VideoOutput::stateChanged, this, &MultiCamera::videoOutputStateChanged);
    // Deleted on its own thread as that thread ends; the weak pointer clears itself.
    connect(
        &outputThread_, &QThread::finished, &outputThread_,
        [guard = QPointer<VideoOutput>(output)] { delete guard.data(); }, Qt::DirectConnection);
    outputThread_.start(QThread::InheritPriority);
    emit output->startInit();
}

// Connected directly, so it runs on whichever thread reports the crash, not necessarily on the one
// this object lives in.
void MultiCamera::closeOutputOnCrash() {
    VideoOutput* output = output_.data();
    if (output == nullptr) {
        return;
    }
    // Deleting right here is possible only on the output's own thread or when that thread is not
    // running. In the second case a queued call would never be handled and the wait would only use
    // up its time.
    if (output->thread() == QThread::currentThread() || !output->thread()->isRunning()) {
        delete output;
        return;
    }
    // The output is busy on its own thread; deleting it from the crashing one would
    // pull its state from under it. Its thread deletes it; a thread that does not
    // answer in time is not waited for, the crash handler has more to do.
    auto done = std::make_shared<QSemaphore>();
    // The semaphore is shared with the queued call because that call may run after the wait below
    // has given up and this method has returned; one on the stack would be gone by then.
    QMetaObject::invokeMethod(
        output,
        [output, done] {
            delete output;
            done->release();
        },
        Qt::QueuedConnection);
    if (!done->tryAcquire(1, kCrashCloseWaitMs)) {
        PLOGE << "the virtual camera could not be closed: its thread does not answer";
    }
}

void MultiCamera::setCanvasResolution(QSize size) {
    if (size == canvasResolution_) {
        return;
    }
    PLOGI << "set canvasResolution from " << canvasResolution_.width() << "*" << canvasResolution_.height() << " to "
          << size.width() << "*" << size.height();
    // createRecorder reads this size for each new recorder. A recorder that already exists is not
    // told of the change here.
    canvasResolution_ = size;
    if (composite_) {
        composite_->setResolution(size);
    }
    if (output_) {
        output_->setResolution(size);
    }
}

bool MultiCamera::brbMode() const {
    return lumora::items::brbModeOn();
}

void MultiCamera::startBRBmode() {
    // The switch is set before the signal goes out, so whoever handles the signal and asks
    // brbMode() already gets the new value.
    lumora::items::BrbModeSwitch::instance().set(true);
    emit brbModeStart();
}

void MultiCamera::stopBRBmode() {
    lumora::items::BrbModeSwitch::instance().set(false);
    emit brbModeStop();
}

void MultiCamera::addCamera(BaseCamera* camera, QRectF rect, int order) {
    if (composite_) {
        composite_->addCamera(camera, rect, order);
    }
}

void MultiCamera::removeCamera(BaseCamera* camera) {
    if (composite_) {
        composite_->removeCamera(camera);
    }
}

void MultiCamera::updateCamera(BaseCamera* camera, QRectF rect, int order) {
    // A changed rectangle or order is applied by taking the camera out and adding it again with
    // the new values.
    if (composite_) {
        composite_->removeCamera(camera);
        composite_->addCamera(camera, rect, order);
    }
}

bool MultiCamera::isVirtualCameraRunnig() {
    return output_ && output_->isVirtualCameraRunning();
}

void MultiCamera::applyStep(const CameraStep& step) {
    // Stored before emitting: a slot called directly may come back into this class and must find
    // the new state. Otherwise a nested stopMultiCamera would still see the cameras as stopped and
    // do nothing.
    multiCameraState_ = step.next;
    // The Announce and Emit actions send the same signals; they differ only in the log line.
    switch (step.action) {
    case CameraAction::AnnounceStart:
        PLOGI << "send signal startAllCamera " << (step.loggedActive ? 1 : 0);
        emit startAllCamera();
        break;
    case CameraAction::AnnounceStop:
        PLOGI << "send signal stopAllCamera " << (step.loggedActive ? 1 : 0);
        emit stopAllCamera();
        break;
    case CameraAction::EmitStart:
        emit startAllCamera();
        break;
    case CameraAction::EmitStop:
        emit stopAllCamera();
        break;
    case CameraAction::None:
        break;
    }
}

void MultiCamera::startMultiCamera(bool active) {
    applyStep(lumora::controller::startMultiCameraStep(multiCameraState_, active));
}

void MultiCamera::stopMultiCamera(bool active) {
    applyStep(lumora::controller::stopMultiCameraStep(multiCameraState_, active));
}

// A missing output counts as not running, so a window change then stops cameras that are started.
void MultiCamera::setMultiCameraState(bool active) {
    const bool outputRunning = output_ && output_->isRunning();
    applyStep(lumora::controller::windowStateStep(multiCameraState_, active, outputRunning));
}

void MultiCamera::videoOutputStateChanged(bool isRuning) {
    applyStep(lumora::controller::outputStateStep(multiCameraState_, isRuning));
}

void MultiCamera::suspendCameras() {
    applyStep(lumora::controller::suspendStep(multiCameraState_));
}

void MultiCamera::resumeCameras() {
    applyStep(lumora::controller::resumeStep(multiCameraState_));
}
