/*
 * Wraps a captured I420 picture in an FFmpeg frame without copying its pixels and encodes it,
 * passing the packets to the caller's sink. With a hardware device the picture is first converted
 * to NV12 and uploaded to a surface; otherwise the wrapped frame goes to the encoder directly. A
 * picture that is rejected or cannot be uploaded gives a result of 0 and is dropped.
 */
#include "lumora/recorder/video_encoder.h"

extern "C" {
#include <libavutil/hwcontext.h>
}

#include <cstring>

namespace lumora::recorder {

namespace {

// Frees only this frame's cv::Mat header; the pixels live on while another cv::Mat shares them.
void releaseMat(void* opaque, uint8_t*) {
    delete static_cast<cv::Mat*>(opaque);
}

// The hardware surface takes NV12: the Y plane as it is, U and V interleaved.
bool copyI420ToNv12(const AVFrame& i420, AVFrame& nv12) {
    if (av_frame_get_buffer(&nv12, 32) < 0) {
        return false;
    }
    // Rows are copied one at a time because the alignment of 32 can make a row of the target
    // longer than the picture is wide.
    for (int row = 0; row < i420.height; ++row) {
        std::memcpy(nv12.data[0] + row * nv12.linesize[0], i420.data[0] + row * i420.linesize[0], i420.width);
    }
    for (int row = 0; row < i420.height / 2; ++row) {
        const uint8_t* u = i420.data[1] + row * i420.linesize[1];
        const uint8_t* v = i420.data[2] + row * i420.linesize[2];
        uint8_t* uv = nv12.data[1] + row * nv12.linesize[1];
        for (int col = 0; col < i420.width / 2; ++col) {
            uv[2 * col] = u[col];
            uv[2 * col + 1] = v[col];
        }
    }
    return true;
}

} // namespace

VideoEncoder::VideoEncoder(CodecContextPtr context, std::unique_ptr<HardwareDevice> hardware, int width, int height,
                           int pixelFormat)
    : context_(std::move(context)), hardware_(std::move(hardware)), width_(width), height_(height),
      pixelFormat_(pixelFormat) {}

FramePtr wrapI420(const cv::Mat& i420, int width, int height) {
    const size_t lumaSize = static_cast<size_t>(width) * height;
    // The plane offsets below assume rows without padding, so a picture with gaps between its rows
    // or with too few bytes is refused.
    if (i420.empty() || !i420.isContinuous() || i420.total() * i420.elemSize() < lumaSize * 3 / 2) {
        return nullptr;
    }
    FramePtr frame(av_frame_alloc());
    auto* owner = new cv::Mat(i420);
    frame->buf[0] = av_buffer_create(owner->data, lumaSize * 3 / 2, releaseMat, owner, AV_BUFFER_FLAG_READONLY);
    // Without a buffer nothing will call releaseMat, so the copy is deleted here.
    if (!frame->buf[0]) {
        delete owner;
        return nullptr;
    }
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    // For 1920 x 1080, U starts at byte 2073600 and V at 2592000, of 3110400 in all.
    frame->data[0] = owner->data;
    frame->data[1] = owner->data + lumaSize;
    frame->data[2] = owner->data + lumaSize + lumaSize / 4;
    frame->linesize[0] = width;
    frame->linesize[1] = width / 2;
    frame->linesize[2] = width / 2;
    return frame;
}

int VideoEncoder::encode(const cv::Mat& i420, int64_t pts, const PacketSink& sink) {
    FramePtr frame = wrapI420(i420, width_, height_);
    if (!frame) {
        return 0;
    }
    frame->pts = pts;
    if (hardware_) {
        return encodeOnHardware(*frame, sink);
    }
    return encodeFrame(context_.get(), frame.get(), sink);
}

int VideoEncoder::encodeOnHardware(const AVFrame& software, const PacketSink& sink) {
    if (!hardware_->frame) {
        hardware_->frame.reset(av_frame_alloc());
    }
    if (!hardware_->surfaceObtained) {
        if (av_hwframe_get_buffer(context_->hw_frames_ctx, hardware_->frame.get(), 0) < 0) {
            return 0;
        }
        hardware_->surfaceObtained = true;
    }
    FramePtr nv12(av_frame_alloc());
    nv12->format = AV_PIX_FMT_NV12;
    nv12->width = software.width;
    nv12->height = software.height;
    if (!copyI420ToNv12(software, *nv12) || av_hwframe_transfer_data(hardware_->frame.get(), nv12.get(), 0) < 0) {
        return 0;
    }
    hardware_->frame->pts = software.pts;
    return encodeFrame(context_.get(), hardware_->frame.get(), sink);
}

// Meant for after the last encode(): null frames are sent until a pass hands over no packet.
int VideoEncoder::drain(const PacketSink& sink) {
    int total = 0;
    for (int handed = encodeFrame(context_.get(), nullptr, sink); handed > 0;
         handed = encodeFrame(context_.get(), nullptr, sink)) {
        total += handed;
    }
    return total;
}

// Only exact heights match: 1080 gives 18000000, while 1200 gets the default 5000000.
int videoBitRateForHeight(int height) {
    switch (height) {
    case 480:
        return 3'000'000;
    case 720:
        return 8'000'000;
    case 1080:
        return 18'000'000;
    case 1440:
        return 32'000'000;
    case 2160:
        return 72'000'000;
    default:
        return 5'000'000;
    }
}

} // namespace lumora::recorder
