#pragma once

#include "lumora/recorder/encoded_packet.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <functional>
#include <memory>

namespace lumora::recorder {

struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

using PacketSink = std::function<void(EncodedPacket&)>;

// Sends one frame (none = drain) and hands every packet the encoder has ready to the sink;
// an encoder may return several packets for one frame, and none at all while it buffers.
// Returns the number of packets handed on.
int encodeFrame(AVCodecContext* context, const AVFrame* frame, const PacketSink& sink);

} // namespace lumora::recorder
