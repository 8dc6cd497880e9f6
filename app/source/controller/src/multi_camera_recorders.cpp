/*
 * Starts, pauses, stops and retires the file recorder and the live stream. Each gets a new
 * VideoRecorder on a thread of its own, configured by createRecorder, wired to this object's
 * signals and handed to the output before the start signal goes out. That signal reaches both the
 * recorder and the output. When a recorder reports that it has stopped, the release slot retires
 * it and then tells the listeners. The same retiring step runs before each new start, so at most
 * one of each kind is current.
 */
#include "lumora/controller/multi_camera.h"

#include "lumora/controller/recording_file.h"
#include "lumora/output/video_output.h"
#include "lumora/recorder/recorder_params.h"
#include "lumora/recorder/stream_address.h"
#include "lumora/recorder/video_recorder.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <plog/Log.h>

using lumora::recorder::AudioDeviceEntry;
using lumora::recorder::CaptureParams;
using lumora::recorder::VideoParams;
using lumora::recorder::VideoRecorder;

// Returns a raw pointer that the caller keeps in a QPointer; retireRecorder or shutdown later
// schedules the deletion. All parameters are set by plain calls, so this has to be finished before
// the start signal is emitted.
VideoRecorder* MultiCamera::createRecorder(QThread& thread, const QString& target) {
    VideoRecorder* recorder = seams_.createRecorder().release();
    recorder->moveToThread(&thread);

    VideoParams video;
    video.width = canvasResolution_.width();
    video.height = canvasResolution_.height();
    video.fps = outputFps_;
    recorder->setVideoParams(video);
    CaptureParams capture;
    capture.width = canvasResolution_.width();
    capture.height = canvasResolution_.height();
    recorder->setCaptureParams(capture);
    recorder->setUrl(target);

    // At most one device is listed, the default input. With no audio input the list stays empty.
    QList<AudioDeviceEntry> devices;
    if (!seams_.audioInputs().isEmpty()) {
        devices.append(AudioDeviceEntry{1, seams_.defaultAudioInput(), false});
    }
    recorder->setAudioDevices(devices);
    return recorder;
}

// Queued behind the output's own start, so a start that failed or a recording that ended
// on its own no longer counts as a running output: a hidden window then stops the cameras.
void MultiCamera::switchOutputOff(bool liveStream) {
    if (!output_) {
        return;
    }
    if (liveStream) {
        QMetaObject::invokeMethod(output_.data(), &VideoOutput::stopLiveStreamingOutput, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(output_.data(), &VideoOutput::stopRecordingOutput, Qt::QueuedConnection);
    }
}

// The fan-out lets go first, then the recorder is ended and deleted on its own
// thread, where it may still be encoding; a late signal of it reaches nobody.
void MultiCamera::retireRecorder(QPointer<VideoRecorder>& recorder, bool liveStream) {
    VideoRecorder* old = recorder.data();
    // The parameter refers to the member itself, so recorder_ or liveStream_ is null from here on,
    // and a pause or resume that checks recorder_ no longer emits anything.
    recorder.clear();
    if (output_) {
        if (liveStream) {
            output_->setLiveStream(nullptr);
        } else {
            output_->setRecorder(nullptr);
        }
    }
    // Done even when there was no recorder to retire, so the output's own flag is reset in any
    // case.
    switchOutputOff(liveStream);
    if (old == nullptr) {
        return;
    }
    // The start and stop signals of this object are shared by successive recorders. Without this
    // cut the old one would also receive the start meant for its successor.
    disconnect(this, nullptr, old, nullptr);
    disconnect(old, nullptr, this, nullptr);
    old->deleteLater();
}

// True means only that the recording was set going. Whether it really began is reported later by
// recorderStarted or recorderStartFailed.
bool MultiCamera::startRecording(QUrl url) {
    if (!checkUrl(url)) {
        return false;
    }
    // Never written through a file or link that was there before.
    if (!lumora::controller::createRecordingFile(url.toLocalFile())) {
        return false;
    }
    PLOGI << "start recording, file path: " << url.toLocalFile().toStdString();
    // Comes after the checks, so a refused target leaves a running recording untouched. It must
    // also come before the start signal: it queues a stop for the output, which would otherwise
    // arrive after the start and switch the new recording off.
    retireRecorder(recorder_, false);

    VideoRecorder* recorder = createRecorder(recordingThread_, url.toLocalFile());
    // writableLocation only names the Videos folder and does not create it.
    recorder->setKeepPath(lumora::controller::keptRecordingPath(
        url.toLocalFile(), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)));
    recorder_ = recorder;
    connect(this, &MultiCamera::startRecorderInOtherThread, recorder, &VideoRecorder::startRecorder);
    connect(this, &MultiCamera::pauseRecorderInOtherThread, recorder, &VideoRecorder::pause);
    connect(this, &MultiCamera::resumeRecorderInOtherThread, recorder, &VideoRecorder::resume);
    connect(this, &MultiCamera::stopRecorderInOtherThread, recorder,
            qOverload<const QUrl&, bool, bool>(&VideoRecorder::stop));
    // The file was made for this recording alone: one that never began leaves none behind.
    connect(recorder, &VideoRecorder::recorderStartedFailed, this, [this, path = url.toLocalFile()] {
        switchOutputOff(false);
        QFile::remove(path);
    });
    connect(recorder, &VideoRecorder::recorderStartedFailed, this, &MultiCamera::recorderStartFailed);
    connect(recorder, &VideoRecorder::recorderStarted, this, &MultiCamera::recorderStarted);
    connect(recorder, &VideoRecorder::paused, this, &MultiCamera::recorderPaused);
    connect(recorder, &VideoRecorder::resumed, this, &MultiCamera::recorderResumed);
    connect(recorder, &VideoRecorder::recordingFailed, this, &MultiCamera::recorderFailed);
    connect(recorder, &VideoRecorder::recordingKeptElsewhere, this, &MultiCamera::recorderKeptElsewhere);
    connect(recorder, &VideoRecorder::stopped, this, &MultiCamera::recorderRelease);

    recordingThread_.start(QThread::InheritPriority);
    // Handed over before the start signal, so the output already has its recorder when it begins
    // to deliver.
    if (output_) {
        output_->setRecorder(recorder);
    }
    emit startRecorderInOtherThread();
    return true;
}

void MultiCamera::pauseRecording() {
    if (recorder_) {
        emit pauseRecorderInOtherThread();
    }
}

void MultiCamera::resumeRecording() {
    if (recorder_) {
        emit resumeRecorderInOtherThread();
    }
}

// Emitted without looking at recorder_: when there is none, the signal still reaches the output's
// stopRecordingOutput.
void MultiCamera::stopRecording(QUrl url, bool save, bool replace) {
    emit stopRecorderInOtherThread(url, save, replace);
}

QUrl MultiCamera::recordingTempFolder() {
    const QString folder =
        lumora::controller::recordingFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
}

QUrl MultiCamera::videosFolder() {
    const QString folder = lumora::controller::videosFolder();
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
}

// QFileInfo follows links, so a link whose target is missing counts as not existing. A URL that is
// not a local file gives false.
bool MultiCamera::fileExists(QUrl url) {
    return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

QString MultiCamera::canonicalStreamAddress(const QString& text) const {
    return QString::fromStdString(lumora::recorder::canonicalStreamAddress(text.toStdString()));
}

// The passed size has no effect; the stream takes the canvas size through createRecorder. The
// result is true in every case, and a failed start is reported by liveStreamStartFailed.
bool MultiCamera::startLiveStream(QSize size, QString StreamingAddress) {
    Q_UNUSED(size)
    retireRecorder(liveStream_, true);

    // The address goes on unchanged and unlogged: it carries the stream key.
    VideoRecorder* liveStream = createRecorder(liveStreamThread_, StreamingAddress);
    liveStream_ = liveStream;
    connect(this, &MultiCamera::startLiveStreamInOtherThread, liveStream, &VideoRecorder::startLiveStream);
    connect(this, &MultiCamera::stopLiveStreamInOtherThread, liveStream,
            qOverload<const QUrl&, bool>(&VideoRecorder::stop));
    connect(liveStream, &VideoRecorder::LiveStreamStartedFailed, this, [this] { switchOutputOff(true); });
    connect(liveStream, &VideoRecorder::LiveStreamStartedFailed, this, &MultiCamera::liveStreamStartFailed);
    connect(liveStream, &VideoRecorder::LiveStreamStarted, this, &MultiCamera::liveStreamStarted);
    connect(liveStream, &VideoRecorder::recordingFailed, this, &MultiCamera::liveStreamFailed);
    connect(liveStream, &VideoRecorder::stopped, this, &MultiCamera::livestreamRelease);

    liveStreamThread_.start(QThread::InheritPriority);
    if (output_) {
        output_->setLiveStream(liveStream);
    }
    emit startLiveStreamInOtherThread();
    return true;
}

void MultiCamera::stopLiveStream() {
    emit stopLiveStreamInOtherThread(QUrl(), true);
}

void MultiCamera::recorderRelease() {
    // Only the current recorder's own end releases it.
    if (sender() != nullptr && sender() != recorder_.data()) {
        return;
    }
    // Retired before the signal goes out, so a listener can start the next recording from within
    // recorderStopped without having it torn down afterwards.
    retireRecorder(recorder_, false);
    emit recorderStopped();
}

void MultiCamera::livestreamRelease() {
    if (sender() != nullptr && sender() != liveStream_.data()) {
        return;
    }
    retireRecorder(liveStream_, true);
    emit liveStreamStopped();
}
