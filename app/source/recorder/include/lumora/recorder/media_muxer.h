#pragma once

#include "lumora/recorder/audio_encoder.h"
#include "lumora/recorder/recorder_params.h"
#include "lumora/recorder/video_encoder.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <atomic>
#include <functional>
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

    // With a container name the target is a live-stream address (rtmp:// or rtmps:// in
    // any case, as canonicalStreamAddress takes them); without one it is a file path and
    // the container comes from its name.
    bool open(const std::string& target, const char* containerName = nullptr);
    std::unique_ptr<VideoEncoder> addVideoStream(const VideoParams& params);
    std::unique_ptr<AudioEncoder> addAudioStream(const AudioParams& params);
    bool writeHeader();
    bool writeVideoPacket(EncodedPacket& packet);
    bool writeAudioPacket(EncodedPacket& packet);
    // Writes the trailer and closes the target; false when anything written since the
    // header failed, or the trailer or the closing did.
    bool close();

    // The first write that fails (full disk, file size limit, device or connection gone)
    // ends the output: later packets are refused, so the file keeps what was written.
    bool failed() const { return failed_; }
    // The system's words for that first failure ("No space left on device"); empty before.
    std::string failureReason() const;
    // Called once, on the thread whose packet write failed first.
    void setFailureHandler(std::function<void()> handler) { onFailure_ = std::move(handler); }

    int videoStreamIndex() const { return videoStreamIndex_; }
    int audioStreamIndex() const { return audioStreamIndex_; }

private:
    std::unique_ptr<VideoEncoder> addSoftwareVideoStream(const VideoParams& params);
    std::unique_ptr<VideoEncoder> addHardwareVideoStream(const VideoParams& params);
    AVStream* addStream(const AVCodec* codec, AVCodecParameters& parameters, CodecContextPtr& context);
    bool finishStream(AVStream* stream, AVCodecContext* context);
    bool writePacket(AVPacket* packet);
    // Keeps the first failure; true when this one was it. Called under writeLock.
    bool noteFailure(int error, const char* during);
    std::string shownTarget() const;

    mutable std::mutex writeLock;
    AVFormatContext* formatContext = nullptr;
    const AVOutputFormat* outputFormat = nullptr;
    std::string target_;
    bool liveStream_ = false;
    bool headerWritten_ = false;
    int videoStreamIndex_ = -1;
    int audioStreamIndex_ = -1;
    int audioPacketCount = 0;
    std::atomic<bool> failed_{false};
    std::string failureReason_;
    std::function<void()> onFailure_;
};

// The address as it may appear in a log: the stream key after the last "/" masked.
std::string redactStreamKey(const std::string& address);

} // namespace lumora::recorder
