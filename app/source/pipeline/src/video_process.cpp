/*
 * Turns incoming camera frames into I420 output at a target rate. frameReady keeps the newest
 * frame and queues startWork, which converts it to BGR, copies the bound inputs under a lock,
 * sends the frame through the transforms or straight to output, writes the share record back and
 * then waits out the frame interval. Processing runs on the copies, so the lock is not held during
 * the slow part. A borrowed transformer stays with the object across frames until release ends its
 * stream and returns it to the pool.
 */
#include "lumora/pipeline/video_process.h"

#include "lumora/pipeline/frame_conversion.h"
#include "lumora/pipeline/gallery_tiling.h"
#include "lumora/pipeline/scale_to_output.h"

#include <QDateTime>
#include <QThread>

#include <opencv2/imgproc.hpp>
#include <plog/Log.h>

#include <exception>

namespace {

constexpr int64_t kAutoCameraHoldMs = 1500;

// The byte is XORed in before the multiply, as FNV-1a requires. Reading it as unsigned char keeps
// values above 127 from being sign-extended into the upper bits of the hash.
uint64_t fnv1a64(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

VideoProcess::VideoProcess(QObject* parent)
    : QObject(parent), timer(std::make_unique<PreciseTimer>()),
      nowMs([] { return QDateTime::currentMSecsSinceEpoch(); }),
      sleepMs([](int64_t ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {
    // The queued connection lets frameReady return at once; startWork runs later from the event
    // loop of this object's thread.
    connect(this, &VideoProcess::frameUpdate, this, &VideoProcess::startWork, Qt::QueuedConnection);
}

VideoProcess::~VideoProcess() {
    release();
}

bool VideoProcess::setInputs(tqlu::qlm::TransformSettings* settings, tqlu::qlm::_FrameShareData* share,
                             CameraConfig* config, AutoCameraGate* gate) {
    this->settings = settings;
    this->share = share;
    this->config = config;
    this->gate = gate;
    return true;
}

// Waits for a copy in or out of the inputs that is under way. Afterwards startWork and changeFps
// find null pointers and no longer reach the old objects through them.
void VideoProcess::unbind() {
    std::lock_guard lock(inputs);
    settings = nullptr;
    share = nullptr;
    config = nullptr;
    gate = nullptr;
}

void VideoProcess::start() {
    stopped = false;
    stopRequested = false;
    pending = false;
}

// Ends the stream before handing the transformer back, so the next borrower does not get one in
// mid-stream. A throwing host is logged and the hand-back still goes ahead. A second call finds no
// transformer and only logs, which matters because the destructor calls this too.
void VideoProcess::release() {
    stopped = true;
    if (transformer) {
        if (streaming) {
            try {
                transformer->onEndStreaming();
            } catch (const std::exception& error) {
                LOGE << "end streaming failed: " << error.what();
            }
            streaming = false;
        }
        pool->release(std::move(transformer));
        transformer.reset();
    }
    LOGI << "video process stop";
}

void VideoProcess::changeFps() {
    int fps = 1;
    {
        std::lock_guard lock(inputs);
        if (config)
            fps = config->targetFps;
    }
    // The lock is dropped before the signal goes out, so a directly connected slot may call back
    // into code that takes it.
    emit fpsChanged(frameIntervalMs(fps) + 1);
}

// One more frame still goes through and moves the state to BrbStreamEnded. Frames after that end
// the stream and put nothing out, until brbModeStop.
void VideoProcess::brbModeStart() {
    brb = BrbStarting;
}

void VideoProcess::brbModeStop() {
    brb = BrbOff;
}

// While a pass is queued, newer frames only replace latestFrame: three frames arriving before
// startWork runs cause one frameUpdate, and the third is the one processed.
void VideoProcess::frameReady(const QVideoFrame& frame) {
    latestFrame = frame;
    if (!pending) {
        pending = true;
        emit frameUpdate();
    }
}

void VideoProcess::startWork() {
    if (!pending)
        return;
    // Cleared before the work and the early returns below, so the next frameReady can queue a pass
    // even if this frame is dropped.
    pending = false;
    if (stopped || stopRequested)
        return;
    {
        std::lock_guard lock(inputs);
        if (!config || !settings || !share || !gate)
            return;
    }
    if (!CVMatFromQVideoFrame(latestFrame, inputPicture)) {
        ++droppedFrames;
        return;
    }
    {
        // Checked a second time because unbind may have run while the conversion went on without
        // the lock.
        std::lock_guard lock(inputs);
        if (!config || !settings || !share || !gate)
            return;
        frameConfig = *config;
        frameSettings = *settings;
        frameShare = *share;
        cornersAtFrameStart = share->keystoneCorners;
        frameInAutoCamera = gate->inAutoCamera.load();
        frameSelectedAtMs = gate->selectedAtMs.load();
    }
    processFrame();
    {
        std::lock_guard lock(inputs);
        if (share) {
            // Corners the user set while the frame was under way win over the frame's.
            if (share->keystoneCorners != cornersAtFrameStart)
                frameShare.keystoneCorners = share->keystoneCorners;
            *share = std::move(frameShare);
        }
    }
    pace(frameIntervalMs(frameConfig.targetFps));
}

void VideoProcess::processFrame() {
    // A failing transform host costs this frame only; the camera keeps running.
    try {
        if (frameConfig.transformsNeeded)
            doWork();
        else
            doWorkWithoutTransform();
    } catch (const std::exception& error) {
        LOGE << "frame skipped, transform host failed: " << error.what();
    }
}

// Waits for what is left of the interval since the previous pass ended: with an interval of 33 and
// 20 ms gone, 13 ms. The first pass has no previous end and does not wait. A late pass does not
// wait either, and since the end time is taken afresh, the delay is not made up by later frames.
void VideoProcess::pace(int intervalMs) {
    if (!timer || !timer->isValid()) {
        LOGE << "PreciseTimer init failed.";
        return;
    }
    if (lastLoopEndMs != 0) {
        const int64_t delay = intervalMs - (nowMs() - lastLoopEndMs);
        if (delay > 0)
            timer->wait(delay, &stopRequested);
    }
    lastLoopEndMs = nowMs();
}

// streaming becomes true only in doWork with a transformer held, so the pointer is set here. If
// the call throws, streaming stays true and the next frame in BrbStreamEnded tries again.
void VideoProcess::endStream() {
    if (!streaming)
        return;
    LOGI << "on end streaming";
    transformer->onEndStreaming();
    streaming = false;
}

void VideoProcess::doWork() {
    if (brb == BrbStreamEnded) {
        endStream();
        return;
    }
    if (!transformer) {
        // With the pool exhausted this frame is passed over, and the next one asks again.
        transformer = pool->acquire();
        if (!transformer)
            return;
    }
    if (!streaming || inputPicture.cols != inputWidth || inputPicture.rows != inputHeight) {
        inputWidth = inputPicture.cols;
        inputHeight = inputPicture.rows;
        if (streaming) {
            // Cleared ahead of the call: if onEndStreaming throws, the next frame still starts a
            // new stream, although the stored size already matches by then.
            streaming = false;
            transformer->onEndStreaming();
            LOGI << "input size changed";
        }
        resetShareForStream();
        transformer->onStartStreaming(frameSettings, frameShare);
        streaming = true;
    }
    int starting = BrbStarting;
    // Moves on only if the state is still BrbStarting, so a brbModeStop that came in meanwhile is
    // not overwritten.
    brb.compare_exchange_strong(starting, BrbStreamEnded);

    const QSize size = evenSize(frameConfig.size);
    // I420 holds a full luma plane and two quarter-size chroma planes, hence 3 / 2 of the height:
    // 1280 x 720 needs 1080 rows. Both sides must be even for the chroma planes to come out whole.
    cv::Mat i420(size.height() * 3 / 2, size.width(), CV_8UC1);
    // resetShareForStream sets 0, so the first frame of a stream carries index 1.
    ++frameShare.frameIndex;
    transformer->onPreTransform(frameSettings, frameShare);
    transformer->transform(inputPicture, transformedPicture, frameSettings, frameShare);
    reportStartFailures();

    bool transitionPlayed = false;
    galleryHandOff(i420, transitionPlayed);
    // A transition has already put out its own frames and run onPostTransform through the
    // callbacks, so the steps below would repeat that.
    if (transitionPlayed)
        return;

    toOutput(transformedPicture, i420);
    transformer->onPostTransform();
    if (gateOpen())
        emitFrame(i420);
}

void VideoProcess::reportStartFailures() {
    for (const tqlu::qlm::StartFailure& failure : frameShare.startFailures) {
        QStringList missing;
        for (const std::string& archive : failure.missingArchives)
            missing.append(QString::fromStdString(archive));
        emit transformStartFailed(QString::fromStdString(failure.transform), missing,
                                  QString::fromStdString(failure.unreadablePicture));
    }
    // Emptied after reporting, and written back to the share with the record, so the next frame
    // does not signal the same failures again.
    frameShare.startFailures.clear();
}

// Acquires no transformer. One kept from earlier frames stays with its stream open until
// BrbStreamEnded ends it.
void VideoProcess::doWorkWithoutTransform() {
    if (brb == BrbStreamEnded) {
        if (transformer)
            endStream();
        return;
    }
    int starting = BrbStarting;
    brb.compare_exchange_strong(starting, BrbStreamEnded);
    // The transforms still hear their switches: an effect turned off and on again while
    // the frames passed them by is then switched on anew, and may try a failed start again.
    if (transformer && streaming)
        transformer->updateSwitches(frameSettings, frameShare);
    const QSize size = evenSize(frameConfig.size);
    cv::Mat i420(size.height() * 3 / 2, size.width(), CV_8UC1);
    toOutput(inputPicture, i420);
    emitFrame(i420);
}

void VideoProcess::toOutput(const cv::Mat& bgr, cv::Mat& i420) const {
    // Recovers the picture height from the I420 rows: 1080 * 2 / 3 = 720.
    const QSize size(i420.cols, i420.rows * 2 / 3);
    if (bgr.cols == size.width() && bgr.rows == size.height()) {
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        return;
    }
    cv::Mat fitted;
    scaleToOutput(bgr, fitted, size);
    if (!fitted.empty())
        cv::cvtColor(fitted, i420, cv::COLOR_BGR2YUV_I420);
}

// Outside auto camera the gate is open. Inside it, frames pass up to and including 1500 ms after
// the selection.
bool VideoProcess::gateOpen() const {
    return !frameInAutoCamera || nowMs() - frameSelectedAtMs <= kAutoCameraHoldMs;
}

// Must run before onStartStreaming, which receives this record. keystoneCorners is left as it
// stands, so corners the user set carry over into the new stream.
void VideoProcess::resetShareForStream() {
    frameShare.cameraId = frameConfig.deviceId.toStdString();
    frameShare.cameraName = frameConfig.deviceName.toStdString();
    frameShare.cameraNameHash = fnv1a64(frameShare.cameraName);
    frameShare.frameWidth = inputPicture.cols;
    frameShare.frameHeight = inputPicture.rows;
    frameShare.frameIndex = 0;
    frameShare.streamStart = std::chrono::steady_clock::now();
    frameShare.faces.clear();
    frameShare.framedFaces.clear();
    frameShare.facesUpdated = false;
    frameShare.faceInterval = 60;
    frameShare.trackRects.clear();
    frameShare.unusedFlag = false;
    frameShare.skipResize = false;
    frameShare.keystoneFound = false;
    frameShare.keystoneUpdated = false;
    frameShare.keystoneInterval = 15;
    // A score of the previous stream must not get this camera selected.
    frameShare.autoCameraScore = 0;
}

// A lastPersonCount of -1 means there is no earlier gallery frame to compare with, so the first
// frame after switching on is tiled without a transition. Later, going from 2 to 3 people with one
// newcomer plays a transition, while 1 to 3 goes straight to the new tiles because no single
// changed person is found.
void VideoProcess::galleryHandOff(cv::Mat& i420, bool& transitionPlayed) {
    if (!frameSettings.gallerySwitch) {
        lastPersonCount = -1;
        return;
    }
    const int count = static_cast<int>(frameShare.trackRects.size());
    if (lastPersonCount == -1) {
        lastPersonCount = count;
        previousShare = frameShare;
    }
    const int changed = findChangedPerson(previousShare, frameShare);
    if (lastPersonCount != count && count > 0 && changed != -1) {
        GalleryOutput output;
        output.outputSize = QSize(i420.cols, i420.rows * 2 / 3);
        output.fps = frameConfig.targetFps;
        output.postTransform = [this] { transformer->onPostTransform(); };
        output.stopped = [this] { return stopRequested.load(); };
        output.gateOpen = [this] { return gateOpen(); };
        output.emitFrame = [this](const cv::Mat& frame) { emitFrame(frame); };
        output.nowMs = nowMs;
        output.sleepMs = sleepMs;
        playGalleryTransition(output, changed, lastPersonCount, count, previousShare, frameShare, transformedPicture);
        lastPersonCount = count;
        previousShare = frameShare;
        transitionPlayed = true;
        return;
    }
    tileGallery(frameShare, transformedPicture);
    lastPersonCount = count;
    previousShare = frameShare;
}

void VideoProcess::emitFrame(const cv::Mat& i420) {
    if (frameConfig.show) {
        QVideoFrame preview = videoFrameFromI420(i420);
        if (preview.isValid())
            emit imageReady(preview);
    }
    FrameData record;
    record.width = i420.cols;
    record.height = i420.rows * 2 / 3;
    record.image = i420;
    record.valid = true;
    emit imageMatReady(record);
}
