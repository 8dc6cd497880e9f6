/*
 * Sends one frame to an encoder and hands each packet that is ready to the sink.
 */
#include "lumora/recorder/codec_context.h"

namespace lumora::recorder {

int encodeFrame(AVCodecContext* context, const AVFrame* frame, const PacketSink& sink) {
    if (avcodec_send_frame(context, frame) < 0) {
        return 0;
    }
    int handed = 0;
    while (true) {
        PacketPtr packet(av_packet_alloc());
        if (!packet || avcodec_receive_packet(context, packet.get()) < 0) {
            // Encoders may hold frames back, so zero packets is a normal result, and one frame can
            // also release several.
            return handed;
        }
        EncodedPacket encoded{std::move(packet), context->time_base, context->frame_size, context->sample_rate};
        sink(encoded);
        ++handed;
    }
}

} // namespace lumora::recorder
