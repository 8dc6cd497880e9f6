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

void VideoProcess::start() {
    stopped = false;
    pending = false;
}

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
    emit fpsChanged(frameIntervalMs(config ? config->targetFps : 1) + 1);
}

void VideoProcess::brbModeStart() {
    brb = 1;
}

void VideoProcess::brbModeStop() {
    brb = 0;
}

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
    pending = false;
    if (stopped || !config || !settings || !share || !gate)
        return;
    if (!CVMatFromQVideoFrame(latestFrame, inputPicture))
        return;
    int intervalMs;
    {
        std::lock_guard lock(inputs);
        intervalMs = frameIntervalMs(config->targetFps);
        // A failing transform host costs this frame only; the camera keeps running.
        try {
            if (config->transformsNeeded)
                doWork();
            else
                doWorkWithoutTransform();
        } catch (const std::exception& error) {
            LOGE << "frame skipped, transform host failed: " << error.what();
        } catch (...) {
            LOGE << "frame skipped, transform host failed";
        }
    }
    pace(intervalMs);
}

void VideoProcess::pace(int intervalMs) {
    if (!timer || !timer->isValid()) {
        LOGE << "PreciseTimer init failed.";
        return;
    }
    if (lastLoopEndMs != 0) {
        const int64_t delay = intervalMs - (nowMs() - lastLoopEndMs);
        if (delay > 0)
            timer->wait(delay);
    }
    lastLoopEndMs = nowMs();
}

void VideoProcess::endStream() {
    if (!streaming)
        return;
    LOGI << "on end streaming";
    transformer->onEndStreaming();
    streaming = false;
}

void VideoProcess::doWork() {
    if (brb == 2) {
        endStream();
        return;
    }
    if (!transformer) {
        transformer = pool->acquire();
        if (!transformer)
            return;
    }
    if (!streaming || inputPicture.cols != inputWidth || inputPicture.rows != inputHeight) {
        inputWidth = inputPicture.cols;
        inputHeight = inputPicture.rows;
        if (streaming) {
            streaming = false;
            transformer->onEndStreaming();
            LOGI << "input size changed";
        }
        resetShareForStream();
        transformer->onStartStreaming(*settings, *share);
        streaming = true;
    }
    if (brb == 1)
        brb = 2;

    const QSize size = evenSize(config->size);
    cv::Mat i420(size.height() * 3 / 2, size.width(), CV_8UC1);
    ++share->frameIndex;
    transformer->onPreTransform(*settings, *share);
    transformer->transform(inputPicture, transformedPicture, *settings, *share);

    bool transitionPlayed = false;
    galleryHandOff(i420, transitionPlayed);
    if (transitionPlayed)
        return;

    toOutput(transformedPicture, i420);
    transformer->onPostTransform();
    if (gateOpen())
        emitFrame(i420);
}

void VideoProcess::doWorkWithoutTransform() {
    if (brb == 2) {
        if (transformer)
            endStream();
        return;
    }
    if (brb == 1)
        brb = 2;
    const QSize size = evenSize(config->size);
    cv::Mat i420(size.height() * 3 / 2, size.width(), CV_8UC1);
    toOutput(inputPicture, i420);
    emitFrame(i420);
}

void VideoProcess::toOutput(const cv::Mat& bgr, cv::Mat& i420) const {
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

bool VideoProcess::gateOpen() const {
    return !gate->inAutoCamera.load() || nowMs() - gate->selectedAtMs.load() <= kAutoCameraHoldMs;
}

void VideoProcess::resetShareForStream() {
    share->cameraId = config->deviceId.toStdString();
    share->cameraName = config->deviceName.toStdString();
    share->cameraNameHash = fnv1a64(share->cameraName);
    share->frameWidth = inputPicture.cols;
    share->frameHeight = inputPicture.rows;
    share->frameIndex = 0;
    share->streamStart = std::chrono::steady_clock::now();
    share->faces.clear();
    share->framedFaces.clear();
    share->facesUpdated = false;
    share->faceInterval = 60;
    share->trackRects.clear();
    share->unusedFlag = false;
    share->skipResize = false;
    share->keystoneFound = false;
    share->keystoneUpdated = false;
    share->keystoneInterval = 15;
}

void VideoProcess::galleryHandOff(cv::Mat& i420, bool& transitionPlayed) {
    if (!settings->gallerySwitch) {
        lastPersonCount = -1;
        return;
    }
    const int count = static_cast<int>(share->trackRects.size());
    if (lastPersonCount == -1) {
        lastPersonCount = count;
        previousShare = *share;
    }
    const int changed = findChangedPerson(previousShare, *share);
    if (lastPersonCount != count && count > 0 && changed != -1) {
        GalleryOutput output;
        output.outputSize = QSize(i420.cols, i420.rows * 2 / 3);
        output.fps = config->targetFps;
        output.postTransform = [this] { transformer->onPostTransform(); };
        output.gateOpen = [this] { return gateOpen(); };
        output.emitFrame = [this](const cv::Mat& frame) { emitFrame(frame); };
        output.nowMs = nowMs;
        output.sleepMs = sleepMs;
        playGalleryTransition(output, changed, lastPersonCount, count, previousShare, *share, transformedPicture);
        lastPersonCount = count;
        previousShare = *share;
        transitionPlayed = true;
        return;
    }
    tileGallery(*share, transformedPicture);
    lastPersonCount = count;
    previousShare = *share;
}

void VideoProcess::emitFrame(const cv::Mat& i420) {
    if (config->show) {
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
