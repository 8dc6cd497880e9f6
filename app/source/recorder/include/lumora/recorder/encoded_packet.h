#pragma once

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/rational.h>
}

#include <memory>

namespace lumora::recorder {

struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// One encoder output with what the muxer needs to stamp it: the video encoder's time
// base, or the audio encoder's frame size and sample rate.
struct EncodedPacket {
    PacketPtr packet;
    AVRational timeBase{0, 1};
    int frameSize = 0;
    int sampleRate = 0;
};

} // namespace lumora::recorder
