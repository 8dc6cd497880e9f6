#include "lumora/vcam_writer/virtual_camera_dshow.h"

#include "lumora/vcam_writer/shared_queue_writer.h"

#include <QTimer>

#include <plog/Log.h>

#include <thread>

namespace lumora::vcam {

namespace {

constexpr int kSlotCount = 3;
constexpr std::chrono::milliseconds kPollInterval{200};
constexpr std::chrono::milliseconds kAfterClose{500};
constexpr std::chrono::milliseconds kBetweenRetries{100};

} // namespace

VirtualCameraDshow::VirtualCameraDshow()
    : sleep_([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }) {}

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
    if (writer) {
        dropWriter();
        // Readers poll; give them time to see the close before the name is reused.
        sleep_(kAfterClose);
    }
    writer = std::make_unique<SharedQueueWriter>(pixelFormat, width, height, fps, kSlotCount);
    for (int retry = 0; retry < 2 && !writer->created(); ++retry) {
        writer->close();
        writer = std::make_unique<SharedQueueWriter>(pixelFormat, width, height, fps, kSlotCount);
        PLOG_WARNING << "Virtual camera create share memory failed, try again";
        sleep_(kBetweenRetries);
    }
    if (writer->created()) {
        initialised = true;
        return true;
    }
    PLOG_ERROR << "Virtual camera create share memory failed";
    dropWriter();
    return false;
}

bool VirtualCameraDshow::initialize() {
    if (!initVirtualCameraDshow()) {
        PLOG_ERROR << "initVirtualCameraDshow failed";
        return false;
    }
    auto* fresh = new QTimer(this);
    delete timer;
    timer = fresh;
    timer->setInterval(kPollInterval);
    connect(timer, &QTimer::timeout, this, &VirtualCameraDshow::checkVirtualCameraState);
    timer->start();
    return true;
}

void VirtualCameraDshow::updateRunning(bool attached) {
    if (attached != running.load()) {
        running.store(attached);
        emit stateChanged(attached);
    }
}

void VirtualCameraDshow::checkVirtualCameraState() {
    updateRunning(writer && writer->isReaderAttached());
}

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
    return true;
}

} // namespace lumora::vcam
