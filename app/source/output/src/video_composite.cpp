#include "lumora/output/video_composite.h"

#include "brb_picture.h"
#include "lumora/pipeline/brb_state.h"
#include "camera_entry.h"
#include "i420_canvas.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

#include <plog/Log.h>

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace lumora::output;

namespace {

// An object's address as the logs print it, so log lines of one camera can be matched.
std::string addressText(const void* pointer) {
    return QString("0x%1").arg(reinterpret_cast<quintptr>(pointer), 0, 16).toStdString();
}

} // namespace

struct VideoComposite::Private {
    std::atomic<QSize> canvasResolution{QSize()};
    std::atomic<int> timerId{0};
    int fps = 30;
    // Read by captureFrame's compose on the GUI thread as well.
    std::atomic<int> mode{BrbOff};
    std::recursive_mutex cameraListMutex;
    std::mutex canvasMutex;
    FrameData canvasFrame;
    CameraList cameras;
    std::atomic<bool> compositeNeeded{false};
    std::atomic<bool> forceCompose{false};
    QString pictureDirectory;
};

VideoComposite::VideoComposite() : d(std::make_unique<Private>()) {}

VideoComposite::~VideoComposite() {
    if (thread() == QThread::currentThread()) {
        stopTimerIfRunning();
    }
}

bool VideoComposite::acceptsPlace(QRectF rect) const {
    const QSize canvas = d->canvasResolution;
    if (!canvas.isValid() || !QRectF(0, 0, canvas.width(), canvas.height()).contains(rect)) {
        PLOGE << "add camera error, invalid parameter rect: "
              << "canvasResolution: " << canvas.width() << "*" << canvas.height() << ";rectF: " << rect.top() << ","
              << rect.left() << "," << rect.width() << "," << rect.height();
        return false;
    }
    return true;
}

void VideoComposite::place(QObject* camera, QRectF rect, int order, std::function<bool()> working) {
    CameraEntry entry{camera, rect.toRect(), order, FrameData(), std::move(working)};
    PLOGI << "add new camera " << addressText(camera) << " top:" << entry.rect.y() << " left:" << entry.rect.x()
          << " width:" << entry.rect.width() << " height:" << entry.rect.height() << " order:" << order;
    std::lock_guard lock(d->cameraListMutex);
    // The newest of equal orders goes first, under the older ones.
    const auto place = std::find_if(d->cameras.begin(), d->cameras.end(),
                                    [order](const CameraEntry& placed) { return placed.order >= order; });
    d->cameras.insert(place, std::move(entry));
}

void VideoComposite::unplace(QObject* camera) {
    PLOGI << "remove camera " << addressText(camera);
    std::lock_guard lock(d->cameraListMutex);
    const auto placed = std::find_if(d->cameras.begin(), d->cameras.end(),
                                     [camera](const CameraEntry& entry) { return entry.camera == camera; });
    if (placed != d->cameras.end()) {
        d->cameras.erase(placed);
    }
}

void VideoComposite::logUpdate(QObject* camera) const {
    PLOGI << "update camera " << addressText(camera);
}

bool VideoComposite::setResolution(QSize size) {
    if (size.isNull() || !size.isValid()) {
        PLOGE << "set composite resolution error, invalid parameter size: " << size.width() << "*" << size.height();
        return false;
    }
    d->canvasResolution = size;
    return true;
}

bool VideoComposite::captureFrame(FrameData& frame) {
    d->forceCompose = true;
    compose();
    d->forceCompose = false;
    std::lock_guard lock(d->canvasMutex);
    if (d->canvasFrame.image.empty()) {
        return false;
    }
    frame = d->canvasFrame;
    return true;
}

void VideoComposite::setPictureDirectory(const QString& directory) {
    std::lock_guard lock(d->canvasMutex);
    d->pictureDirectory = directory;
}

bool VideoComposite::timerRunning() const {
    return d->timerId != 0;
}

void VideoComposite::startBrb() {
    d->mode = BrbStarting;
    prepareBrbFrame();
    startTimerIfStopped();
}

void VideoComposite::stopBrb() {
    d->mode = BrbOff;
    stopTimerIfRunning();
}

void VideoComposite::needComposite(bool need) {
    d->compositeNeeded = need;
    if (!need) {
        stopTimerIfRunning();
    } else if (d->mode == BrbShowing) {
        startTimerIfStopped();
    }
}

void VideoComposite::frameReady(FrameData data, QObject* camera) {
    if (d->mode != BrbOff) {
        return;
    }
    std::lock_guard lock(d->cameraListMutex);
    const auto placed = std::find_if(d->cameras.begin(), d->cameras.end(),
                                     [camera](const CameraEntry& entry) { return entry.camera == camera; });
    if (placed != d->cameras.end()) {
        placed->lastFrame = std::move(data);
    }
    if (d->cameras.size() == 1) {
        // One camera: the canvas follows its frames, no ticks.
        stopTimerIfRunning();
        compose();
    } else if (d->compositeNeeded) {
        startTimerIfStopped();
    }
}

void VideoComposite::forgetCamera(QObject* camera) {
    std::lock_guard lock(d->cameraListMutex);
    std::erase_if(d->cameras, [camera](const CameraEntry& entry) { return entry.camera == camera; });
}

bool VideoComposite::getAnyCameraIsWork() {
    std::lock_guard lock(d->cameraListMutex);
    return std::any_of(d->cameras.begin(), d->cameras.end(), [](const CameraEntry& entry) { return entry.working(); });
}

void VideoComposite::timerEvent(QTimerEvent* event) {
    Q_UNUSED(event)
    compose();
}

void VideoComposite::compose() {
    if (d->mode == BrbShowing) {
        std::lock_guard lock(d->canvasMutex);
        emit newFrame(d->canvasFrame);
        return;
    }
    if (!d->forceCompose && d->mode == BrbOff && !d->compositeNeeded) {
        return;
    }
    CameraList cameras;
    {
        std::lock_guard lock(d->cameraListMutex);
        cameras = d->cameras;
    }
    if (cameras.empty()) {
        return;
    }
    const QSize canvas = d->canvasResolution;
    if (cameras.size() == 1) {
        const FrameData& frame = cameras.front().lastFrame;
        if (frame.width != canvas.width() || frame.height != canvas.height() || !hasI420Layout(frame)) {
            return;
        }
        std::lock_guard lock(d->canvasMutex);
        storeCanvas(frame);
        return;
    }
    cv::Mat picture = composeCanvas(cameras, canvas);
    if (picture.empty()) {
        return;
    }
    FrameData frame;
    frame.width = canvas.width();
    frame.height = canvas.height();
    frame.image = picture;
    frame.valid = true;
    std::lock_guard lock(d->canvasMutex);
    storeCanvas(frame);
}

void VideoComposite::storeCanvas(const FrameData& frame) {
    // A capture composing on the GUI thread while the frozen picture is prepared must
    // not replace it once it is in place.
    if (d->mode != BrbShowing) {
        d->canvasFrame = frame;
    }
    emit newFrame(d->canvasFrame);
}

void VideoComposite::prepareBrbFrame() {
    compose();
    const QSize canvas = d->canvasResolution;
    std::lock_guard lock(d->canvasMutex);
    // Under the canvas lock, so that no compose replaces the frozen canvas afterwards.
    d->mode = BrbShowing;
    if (d->canvasFrame.width != canvas.width() || d->canvasFrame.height != canvas.height()) {
        return;
    }
    const QString directory =
        d->pictureDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : d->pictureDirectory;
    const cv::Mat picture = loadBrbPicture(directory);
    if (picture.empty() || d->canvasFrame.image.empty()) {
        return;
    }
    // A new buffer: the emitted canvas may still be in use downstream.
    d->canvasFrame.image = blendBrbPicture(d->canvasFrame.image, canvas, picture);
}

void VideoComposite::startTimerIfStopped() {
    if (d->timerId == 0) {
        d->timerId = startTimer(1000 / d->fps + 1, Qt::PreciseTimer);
    }
}

void VideoComposite::stopTimerIfRunning() {
    if (d->timerId != 0) {
        killTimer(d->timerId);
        d->timerId = 0;
    }
}
