/*
 * Runs one recording at a time, to a file or a live stream, through the states Idle, Recording and
 * Paused. A clock thread advances time_; the video thread and the audio sources measure themselves
 * against it, and the encoders' packets meet in the muxer. Starting opens the output first, then
 * the consumers, then the clock; stopping goes the other way round, so the time no longer moves
 * while the threads finish. At the end the encoders are drained, the output is closed, and the
 * file is moved, deleted or, after a failed write, cut back to what plays.
 */
#include "lumora/recorder/video_recorder.h"

#include "lumora/recorder/audio_capture_source.h"
#include "lumora/recorder/audio_encode_thread.h"
#include "lumora/recorder/file_move.h"
#include "lumora/recorder/media_muxer.h"
#include "lumora/recorder/saved_part.h"
#include "lumora/recorder/stream_address.h"
#include "lumora/recorder/time_counter.h"
#include "lumora/recorder/video_capture_source.h"
#include "lumora/recorder/video_encoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <plog/Log.h>

#include <cerrno>
#include <cstring>

namespace lumora::recorder {

VideoRecorder::VideoRecorder(RecorderSeams seams) : seams_(std::move(seams)) {
    // timePassed crosses from the clock thread to this one, and a queued connection can only carry
    // registered types.
    qRegisterMetaType<lumora::recorder::Time>();
    if (!seams_.openAudioDevice) {
        seams_.openAudioDevice = openPlatformAudioDevice;
    }
}

VideoRecorder::~VideoRecorder() {
    // An interrupted recording stays at its recording path.
    if (state_ != Idle) {
        stop();
    }
}

// Like the setters below, ignored unless idle: a recording reads target_ and keepPath_ again when
// it ends, so they must not change under it.
void VideoRecorder::setVideoParams(const VideoParams& params) {
    if (state_ == Idle) {
        videoParams_ = params;
    }
}

void VideoRecorder::setCaptureParams(const CaptureParams& params) {
    if (state_ == Idle) {
        captureParams_ = params;
    }
}

void VideoRecorder::setUrl(const QString& url) {
    if (state_ == Idle) {
        target_ = url;
    }
}

void VideoRecorder::setKeepPath(const QString& path) {
    if (state_ == Idle) {
        keepPath_ = path;
    }
}

void VideoRecorder::setAudioDevices(const QList<AudioDeviceEntry>& devices) {
    if (state_ == Idle) {
        audioDevices_ = devices;
    }
}

void VideoRecorder::setAudioParams(const AudioParams& params) {
    if (state_ == Idle) {
        audioParams_ = params;
    }
}

void VideoRecorder::pushFrame(const cv::Mat& picture) {
    if (state_ != Recording) {
        return;
    }
    // The lock keeps endRecording() from destroying the source while a picture is being put into
    // it from another thread.
    std::lock_guard lock(captureLock_);
    if (captureSource_) {
        captureSource_->setFrame(picture);
    }
}

bool VideoRecorder::openOutput() {
    muxer_ = std::make_unique<MediaMuxer>();
    const bool opened = isLiveStreamTarget(target_.toStdString())
                            ? muxer_->open(target_.toLocal8Bit().toStdString(), "flv")
                            : muxer_->open(target_.toUtf8().toStdString());
    if (!opened) {
        return false;
    }
    // Streams must be added before the header is written, since the header describes them. On a
    // failure start() releases what is already open.
    videoEncoder_ = muxer_->addVideoStream(videoParams_);
    if (!videoEncoder_) {
        return false;
    }
    if (!audioDevices_.isEmpty()) {
        audioEncoder_ = muxer_->addAudioStream(audioParams_);
        if (!audioEncoder_) {
            return false;
        }
    }
    return muxer_->writeHeader();
}

void VideoRecorder::releaseOutput() {
    audioEncoder_.reset();
    videoEncoder_.reset();
    muxer_.reset();
}

// The counter gets no parent, because Qt does not move an object with a parent to another thread.
// Living in clockThread_, it has start() and finish() called there, so its timer is created and
// stopped in its own thread. With external ticks it gets no timer.
void VideoRecorder::createClock() {
    clockThread_ = new QThread(this);
    counter_ = new TimeCounter(time_, !seams_.externalClockTicks);
    counter_->moveToThread(clockThread_);
    connect(counter_, qOverload<lumora::recorder::Time>(&TimeCounter::timePassed), this, &VideoRecorder::timePassed);
    connect(clockThread_, &QThread::started, counter_, &TimeCounter::start);
    connect(clockThread_, &QThread::finished, counter_, &TimeCounter::finish);
}

void VideoRecorder::createVideoEncoding() {
    const RecordingClock clock = [this] { return time_.milliseconds(); };
    {
        std::lock_guard lock(captureLock_);
        captureSource_ = std::make_unique<VideoCaptureSource>(captureParams_);
    }
    videoThread_ = new VideoEncodeThread(clock, videoParams_.fps, *captureSource_, *videoEncoder_, *muxer_, this);
    if (seams_.videoTiming) {
        videoThread_->setTiming(seams_.videoTiming());
    }
}

void VideoRecorder::createAudioCapture() {
    const RecordingClock clock = [this] { return time_.milliseconds(); };
    std::vector<AudioBlockQueue*> queues;
    for (const AudioDeviceEntry& entry : audioDevices_) {
        auto* source = new AudioCaptureSource(clock, audioParams_, entry, seams_.openAudioDevice(entry), this);
        // A device that fails is left out and the recording goes on. If none remains, the audio
        // thread is created but never started.
        if (!source->init()) {
            PLOG_ERROR << " audio init failed";
            delete source;
            continue;
        }
        audioSources_.push_back(source);
        queues.push_back(&source->queue());
    }
    audioThread_ = new AudioEncodeThread(std::move(queues), *audioEncoder_, *muxer_, this);
    if (seams_.audioIdleSleep) {
        audioThread_->setIdleSleep(seams_.audioIdleSleep);
    }
}

void VideoRecorder::startConsumers() {
    videoThread_->startLoop();
    if (!audioSources_.empty()) {
        audioThread_->startLoop();
        for (AudioCaptureSource* source : audioSources_) {
            source->startLoop();
        }
    }
}

// Waiting lets finish() run in the clock thread before this returns, so time_ no longer changes
// afterwards.
void VideoRecorder::stopClock() {
    clockThread_->quit();
    clockThread_->wait();
}

void VideoRecorder::stopConsumers() {
    // The clock already stands still, so every consumer ends against the same value.
    videoThread_->requestStop();
    videoThread_->wait();
    skippedFrames_ = videoThread_->skippedFrameCount();
    // Sources are waited for first, so no block can join a queue after the audio thread was asked
    // to stop.
    if (!audioSources_.empty()) {
        for (AudioCaptureSource* source : audioSources_) {
            source->requestStop();
            source->wait();
        }
        audioThread_->requestStop();
        audioThread_->wait();
    }
}

// Returns false if a recording is already running or paused, or if the output cannot be opened.
// Write failures arrive later through a queued call: handled on an encoding thread, the stop would
// have that thread wait for itself.
bool VideoRecorder::start() {
    if (state_ != Idle) {
        return false;
    }
    PLOG_INFO << "try to start recording";
    if (!openOutput()) {
        // Whatever was opened (context, streams, file or connection) goes now.
        releaseOutput();
        return false;
    }
    // The encode threads meet a failed write; the recording ends on this thread.
    muxer_->setFailureHandler(
        [this] { QMetaObject::invokeMethod(this, &VideoRecorder::stopAfterWriteFailure, Qt::QueuedConnection); });
    createClock();
    createVideoEncoding();
    if (!audioDevices_.isEmpty()) {
        createAudioCapture();
    }
    startConsumers();
    state_ = Recording;
    clockThread_->start();
    emit started();
    PLOG_INFO << "recording started";
    return true;
}

void VideoRecorder::startRecorder() {
    if (start()) {
        emit recorderStarted();
    } else {
        emit recorderStartedFailed();
    }
}

void VideoRecorder::startLiveStream() {
    if (start()) {
        emit LiveStreamStarted();
    } else {
        emit LiveStreamStartedFailed();
    }
}

// Threads, encoders and output stay in place and time_ keeps its value: paused at 5000 ms, the
// recording resumes at 5000 ms, with no gap for the pause.
bool VideoRecorder::pause() {
    if (state_ != Recording) {
        return false;
    }
    PLOG_INFO << "try to pause recording";
    stopClock();
    stopConsumers();
    state_ = Paused;
    emit paused();
    PLOG_INFO << "recording paused";
    return true;
}

bool VideoRecorder::resume() {
    if (state_ != Paused) {
        return false;
    }
    PLOG_INFO << "try to resume recording";
    startConsumers();
    clockThread_->start();
    state_ = Recording;
    PLOG_INFO << "recorder resumed";
    emit resumed();
    return true;
}

// Ends the recording, then places or deletes the file. True means that the file is where it was
// asked for, was deleted, or that the target is a live stream; false means no recording was
// active, the writing failed with save set, or the file had to stay elsewhere. Except when idle,
// one stopped signal is sent.
bool VideoRecorder::stop(const QUrl& url, bool save, bool replace) {
    if (state_ == Idle) {
        return false;
    }
    PLOG_INFO << "try to stop recording";
    const QString failure = endRecording();
    if (!failure.isEmpty() && save) {
        // The stop's own writing failed, or a failure came first and was still waiting:
        // either way one message, with the place the stop asked for.
        const bool asked = url.isLocalFile() && url.toLocalFile() != target_;
        // Without a local URL other than the recording path, as in stop(), the part goes to
        // keepPath_.
        reportFailure(failure, asked ? url.toLocalFile() : keepPath_, replace);
        return false;
    }
    if (!failure.isEmpty()) {
        PLOG_ERROR << "recording failed while it was deleted: " << failure.toStdString();
    }
    const bool placed = keepOrDeleteFile(url, save, replace);
    PLOG_INFO << "recording stopped";
    emit stopped(placed);
    return placed;
}

bool VideoRecorder::stop(const QUrl& url, bool save) {
    return stop(url, save, false);
}

// Several failures may queue several calls; the first leaves the state Idle, so the others return
// here.
void VideoRecorder::stopAfterWriteFailure() {
    // A stop got there first, or a later recording with an output of its own runs now.
    if (state_ == Idle || !muxer_ || !muxer_->failed()) {
        return;
    }
    PLOG_INFO << "try to stop recording";
    // What was written goes where the recording would have gone: in the Videos folder a
    // reboot keeps it, where the recording folder may be emptied.
    reportFailure(endRecording(), keepPath_, false);
}

// Ends every thread, drains the encoders and closes the output; the reason the file
// could not be written whole, or nothing.
QString VideoRecorder::endRecording() {
    // The order matters from here on: the clock thread has ended before its counter is deleted,
    // and time_ is final before the consumers are told to stop. After a pause the threads have
    // already ended and the waits return at once.
    stopClock();
    delete counter_;
    counter_ = nullptr;
    delete clockThread_;
    clockThread_ = nullptr;

    stopConsumers();
    delete videoThread_;
    videoThread_ = nullptr;
    {
        std::lock_guard lock(captureLock_);
        captureSource_.reset();
    }
    // It holds pointers to the sources' queues, so it goes before them.
    delete audioThread_;
    audioThread_ = nullptr;
    for (AudioCaptureSource* source : audioSources_) {
        delete source;
    }
    audioSources_.clear();
    // Only now: the consumers' clocks read time_, and an earlier reset would move them back to 0.
    time_.reset();

    const PacketSink writeVideo = [this](EncodedPacket& packet) { muxer_->writeVideoPacket(packet); };
    // The encoders may still hold packets. They are drained once no thread uses them and before
    // close(), or the end of the recording would be lost.
    videoEncoder_->drain(writeVideo);
    if (audioEncoder_) {
        const PacketSink writeAudio = [this](EncodedPacket& packet) { muxer_->writeAudioPacket(packet); };
        while (encodeFrame(audioEncoder_->context(), nullptr, writeAudio) > 0) {
        }
    }
    QString failure;
    if (!muxer_->close()) {
        const std::string reason = muxer_->failureReason();
        // In the system's words, as every other reason, so it reads in the user's language.
        failure = reason.empty() ? QString::fromLocal8Bit(std::strerror(EIO)) : QString::fromStdString(reason);
    }
    releaseOutput();
    state_ = Idle;
    return failure;
}

// Cutting happens at the recording path before the part is moved. For a live stream no file is
// touched, and the signal carries 0 ms and an empty path. recordingFailed is sent before
// stopped(false).
void VideoRecorder::reportFailure(const QString& failure, const QString& destination, bool replace) {
    PLOG_INFO << "recording stopped";
    PLOG_ERROR << "recording failed: " << failure.toStdString();
    SavedPart part;
    QString keptAt;
    if (!isLiveStreamTarget(target_.toStdString())) {
        part = keepWholeFragments(target_);
        if (part.playable) {
            keptAt = destination.isEmpty() ? target_ : placeFile(destination, replace).keptAt;
            PLOG_INFO << "the recording's first " << part.milliseconds << " ms are kept at " << keptAt.toStdString();
        } else {
            // A header without a picture, or not even that: nothing to keep.
            QFile::remove(target_);
            PLOG_INFO << "nothing was recorded";
        }
    }
    emit recordingFailed(failure, part.playable ? part.milliseconds : 0, keptAt);
    emit stopped(false);
}

bool VideoRecorder::stop(const QUrl& url) {
    return stop(url, true);
}

bool VideoRecorder::stop() {
    return stop(QUrl(), true);
}

bool VideoRecorder::keepOrDeleteFile(const QUrl& url, bool save, bool replace) {
    // A live stream has no file: its address must never reach the file system.
    if (isLiveStreamTarget(target_.toStdString())) {
        return true;
    }
    if (!save) {
        QFile::remove(target_);
        return true;
    }
    if (url.isEmpty() || url.toLocalFile() == target_) {
        return true;
    }
    const QString destination = url.isLocalFile() ? url.toLocalFile() : QString();
    const Placement placement = placeFile(destination, replace);
    if (placement.failure.isEmpty()) {
        return true;
    }
    emit recordingKeptElsewhere(destination.isEmpty() ? url.toString() : destination, placement.failure,
                                placement.keptAt);
    return false;
}

// keptAt names where the file ends up, failure why it is not at the destination; both are set when
// the file was kept elsewhere.
VideoRecorder::Placement VideoRecorder::placeFile(const QString& destination, bool replace) {
    Placement placement;
    if (destination == target_) {
        placement.keptAt = target_;
        return placement;
    }
    // Refused, for example: "videos/a.mp4" as relative and "/videos/" as lacking a file name.
    if (destination.isEmpty() || !QFileInfo(destination).isAbsolute() || QFileInfo(destination).fileName().isEmpty()) {
        // Never a path relative to wherever the program was started.
        placement.failure = QString::fromLocal8Bit(std::strerror(EINVAL));
    } else {
        // The user's Videos folder need not exist yet on a new account.
        QDir().mkpath(QFileInfo(destination).absolutePath());
        placement.failure = moveFile(target_, destination, replace);
        if (placement.failure.isEmpty()) {
            placement.keptAt = destination;
            return placement;
        }
    }
    PLOG_ERROR << "recording not moved to " << destination.toStdString() << ": " << placement.failure.toStdString();
    // Kept where the user finds it and a reboot does not remove it, never over another file.
    placement.keptAt = target_;
    // keepPath_ is not tried again if it was the destination that just failed. If this move fails
    // too, the file stays at target_.
    if (!keepPath_.isEmpty() && keepPath_ != destination && QDir().mkpath(QFileInfo(keepPath_).absolutePath())) {
        const QString keepFailure = moveFile(target_, keepPath_, false);
        if (keepFailure.isEmpty()) {
            placement.keptAt = keepPath_;
        } else {
            PLOG_ERROR << "recording not kept at " << keepPath_.toStdString() << ": " << keepFailure.toStdString();
        }
    }
    PLOG_INFO << "the recording is kept at " << placement.keptAt.toStdString();
    return placement;
}

} // namespace lumora::recorder
