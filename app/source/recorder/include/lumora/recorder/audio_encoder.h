#pragma once

#include "lumora/recorder/codec_context.h"

namespace lumora::recorder {

// The AAC encoder of the recording's audio stream.
class AudioEncoder {
public:
    explicit AudioEncoder(CodecContextPtr context) : context_(std::move(context)) {}

    AVCodecContext* context() const { return context_.get(); }
    int sampleRate() const { return context_->sample_rate; }
    int frameSize() const { return context_->frame_size; }

private:
    CodecContextPtr context_;
};

} // namespace lumora::recorder
