#pragma once

#include "lumora/recorder/codec_context.h"

extern "C" {
#include <libavutil/buffer.h>
}

#include <opencv2/core/mat.hpp>

#include <cstdint>

namespace lumora::recorder {

struct BufferDeleter {
    void operator()(AVBufferRef* buffer) const { av_buffer_unref(&buffer); }
};
using BufferPtr = std::unique_ptr<AVBufferRef, BufferDeleter>;

// Hardware encoding state: the device, and one surface reused for every picture.
struct HardwareDevice {
    BufferPtr deviceContext;
    int deviceType = 0;
    FramePtr frame;
    bool surfaceObtained = false;
};

// The H.264 encoder of the recording's video stream and the picture size it takes.
class VideoEncoder {
public:
    VideoEncoder(CodecContextPtr context, std::unique_ptr<HardwareDevice> hardware, int width, int height,
                 int pixelFormat);

    AVCodecContext* context() const { return context_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelFormat() const { return pixelFormat_; }

    // Encodes one I420 picture of the encoder's size stamped `pts` (in 1/fps).
    int encode(const cv::Mat& i420, int64_t pts, const PacketSink& sink);
    int drain(const PacketSink& sink);

private:
    int encodeOnHardware(const AVFrame& software, const PacketSink& sink);

    CodecContextPtr context_;
    std::unique_ptr<HardwareDevice> hardware_;
    int width_;
    int height_;
    int pixelFormat_;
};

// A frame whose three planes point into the I420 picture and which holds a reference
// to it, so the pixels live as long as the encoder keeps the frame.
FramePtr wrapI420(const cv::Mat& i420, int width, int height);

int videoBitRateForHeight(int height);

} // namespace lumora::recorder
