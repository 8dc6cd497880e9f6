/*
 * Feeds processed frames to the shared ring and tracks whether a reader is there. A frame whose
 * size differs from the current one replaces the ring. Creation is a small state machine made of
 * `creationsLeft` and `creationDue`, which createWhenDue() advances from both sendFrame() and the
 * poll timer. Both paths also ask the writer for a reader and pass the answer to updateRunning().
 */
#include "lumora/vcam_writer/virtual_camera_dshow.h"

#include "lumora/vcam_writer/shared_queue_writer.h"

#include <QTimer>

#include <plog/Log.h>

namespace lumora::vcam {

namespace {

constexpr int kSlotCount = 3;
constexpr std::chrono::milliseconds kPollInterval{200};
constexpr std::chrono::milliseconds kAfterClose{500};
constexpr std::chrono::milliseconds kBetweenRetries{100};
constexpr int kCreations = 3;

} // namespace

VirtualCameraDshow::VirtualCameraDshow() : now_([] { return std::chrono::steady_clock::now(); }) {}

VirtualCameraDshow::~VirtualCameraDshow() {
    dropWriter();
}

bool VirtualCameraDshow::setParameters(int width, int height, int fps, int pixelFormat) {
    if (width > 0) {
        this->width = width;
    }
    if (height > 0) {
        this->height = height;
    }
    if (fps > 0) {
        this->fps = fps;
    }
    // Zero is a valid format here, while the sizes and the rate must be positive; values out of
    // range keep the earlier setting.
    if (pixelFormat >= 0) {
        this->pixelFormat = pixelFormat;
    }
    return true;
}

void VirtualCameraDshow::dropWriter() {
    if (writer) {
        std::unique_ptr<SharedQueueWriter> old = std::move(writer);
        old->close();
    }
}

bool VirtualCameraDshow::initVirtualCameraDshow() {
    initialised = false;
    const auto now = now_();
    // A pause begun by an earlier close still runs: the readers of that ring need it.
    const bool pausing = creationsLeft > 0 && now < creationDue;
    if (writer) {
        dropWriter();
        // Readers poll; give them time to see the close before the name is reused.
        creationDue = now + kAfterClose;
    } else if (!pausing) {
        creationDue = now;
    }
    creationsLeft = kCreations;
    return createWhenDue();
}

bool VirtualCameraDshow::createWhenDue() {
    if (creationsLeft == 0) {
        // Nothing is pending: true after a creation that worked, false once all tries have failed.
        return initialised;
    }
    const auto now = now_();
    if (now < creationDue) {
        return true;
    }
    --creationsLeft;
    writer = std::make_unique<SharedQueueWriter>(pixelFormat, width, height, fps, kSlotCount);
    if (writer->created()) {
        creationsLeft = 0;
        initialised = true;
        return true;
    }
    dropWriter();
    if (creationsLeft > 0) {
        PLOG_WARNING << "Virtual camera create share memory failed, try again";
        // If every try fails and polls come on time, tries run at about 0, 100 and 200 ms at the
        // earliest; the 200 ms poll alone spaces them wider.
        creationDue = now + kBetweenRetries;
        return true;
    }
    PLOG_ERROR << "Virtual camera create share memory failed";
    return false;
}

bool VirtualCameraDshow::initialize() {
    if (!initVirtualCameraDshow()) {
        PLOG_ERROR << "initVirtualCameraDshow failed";
        return false;
    }
    auto* fresh = new QTimer(this);
    // Replacing the old timer keeps a repeated initialize() from leaving two polls running.
    delete timer;
    timer = fresh;
    timer->setInterval(kPollInterval);
    connect(timer, &QTimer::timeout, this, &VirtualCameraDshow::checkVirtualCameraState);
    timer->start();
    return true;
}

void VirtualCameraDshow::updateRunning(bool attached) {
    if (attached != running.load()) {
        // Stored before the signal, so a directly connected slot that calls isRunning() reads the
        // new value. Unchanged answers emit nothing.
        running.store(attached);
        emit stateChanged(attached);
    }
}

void VirtualCameraDshow::checkVirtualCameraState() {
    createWhenDue();
    // While a creation is pending nobody can be attached yet, nor be seen to leave.
    if (creationsLeft > 0) {
        return;
    }
    updateRunning(writer && writer->isReaderAttached());
}

// Returns false when there is no ring or the picture doesn't fit its stated size. Without a reader
// the frame is dropped and the result is still true.
bool VirtualCameraDshow::sendFrame(const FrameData& frame) {
    const int frameWidth = frame.width;
    const int frameHeight = frame.height;
    const cv::Mat& image = frame.image;
    if (frameWidth != width || frameHeight != height) {
        if (frameWidth > 0) {
            width = frameWidth;
        }
        if (frameHeight > 0) {
            height = frameHeight;
        }
        initVirtualCameraDshow();
    } else {
        createWhenDue();
    }
    if (!initialised || !writer) {
        return false;
    }
    const bool attached = writer->isReaderAttached();
    if (attached) {
        // The planes are read straight from the picture; one that is smaller than its
        // size claims would be read past its end.
        const std::size_t needed = static_cast<std::size_t>(width) * height * 3 / 2;
        if (image.type() != CV_8UC1 || !image.isContinuous() || image.total() < needed) {
            return false;
        }
        const std::uint8_t* y = image.data;
        // I420 planes lie back to back: at 640x480, U starts at byte 307200 and V at 384000, and
        // the picture ends at 460800.
        const std::uint8_t* u = y + static_cast<std::size_t>(width) * height;
        const std::uint8_t* v = u + static_cast<std::size_t>(width) * height / 4;
        const std::uint8_t* planes[3] = {y, u, v};
        const int linesize[3] = {width, width / 2, width / 2};
        writer->writeFrame(planes, linesize, width, height);
    }
    updateRunning(attached);
    return true;
}

bool VirtualCameraDshow::close() {
    dropWriter();
    // Cancels pending tries, so the poll timer doesn't bring the ring back after the close.
    creationsLeft = 0;
    return true;
}

} // namespace lumora::vcam
