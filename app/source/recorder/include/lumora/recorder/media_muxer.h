#pragma once

#include "lumora/recorder/audio_encoder.h"
#include "lumora/recorder/recorder_params.h"
#include "lumora/recorder/video_encoder.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <memory>
#include <mutex>
#include <string>

namespace lumora::recorder {

// The output container of one recording or live stream; both encode threads write to it.
class MediaMuxer {
public:
    MediaMuxer();
    ~MediaMuxer();
    MediaMuxer(const MediaMuxer&) = delete;
    MediaMuxer& operator=(const MediaMuxer&) = delete;

    // With a container name the target is a live-stream address (rtmp:// or rtmps://
    // only); without one it is a file path and the container comes from its name.
    bool open(const std::string& target, const char* containerName = nullptr);
    std::unique_ptr<VideoEncoder> addVideoStream(const VideoParams& params);
    std::unique_ptr<AudioEncoder> addAudioStream(const AudioParams& params);
    bool writeHeader();
    bool writeVideoPacket(EncodedPacket& packet);
    bool writeAudioPacket(EncodedPacket& packet);
    bool close();

    int videoStreamIndex() const { return videoStreamIndex_; }
    int audioStreamIndex() const { return audioStreamIndex_; }

private:
    std::unique_ptr<VideoEncoder> addSoftwareVideoStream(const VideoParams& params);
    std::unique_ptr<VideoEncoder> addHardwareVideoStream(const VideoParams& params);
    AVStream* addStream(const AVCodec* codec, AVCodecParameters& parameters, CodecContextPtr& context);
    bool finishStream(AVStream* stream, AVCodecContext* context);

    std::mutex writeLock;
    AVFormatContext* formatContext = nullptr;
    const AVOutputFormat* outputFormat = nullptr;
    std::string target_;
    bool liveStream_ = false;
    bool headerWritten_ = false;
    int videoStreamIndex_ = -1;
    int audioStreamIndex_ = -1;
    int audioPacketCount = 0;
};

// The address as it may appear in a log: the stream key after the last "/" masked.
std::string redactStreamKey(const std::string& address);

} // namespace lumora::recorder
