#include "lumora/recorder/media_muxer.h"

#include "lumora/recorder/stream_address.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/hwcontext.h>
#include <libavutil/opt.h>
}

#include <plog/Log.h>

#include <array>
#include <cstring>

namespace lumora::recorder {

namespace {

struct HardwareEncoderEntry {
    const char* name;
    AVHWDeviceType deviceType;
    AVPixelFormat surfaceFormat;
};

constexpr std::array kHardwareEncoders{
    HardwareEncoderEntry{"h264_vdpau", AV_HWDEVICE_TYPE_VDPAU, AV_PIX_FMT_VDPAU},
    HardwareEncoderEntry{"h264_nvenc", AV_HWDEVICE_TYPE_CUDA, AV_PIX_FMT_CUDA},
    HardwareEncoderEntry{"h264_vaapi", AV_HWDEVICE_TYPE_VAAPI, AV_PIX_FMT_VAAPI},
    HardwareEncoderEntry{"h264_dxva2", AV_HWDEVICE_TYPE_DXVA2, AV_PIX_FMT_DXVA2_VLD},
    HardwareEncoderEntry{"h264_qsv", AV_HWDEVICE_TYPE_QSV, AV_PIX_FMT_QSV},
    HardwareEncoderEntry{"h264_videotoolbox", AV_HWDEVICE_TYPE_VIDEOTOOLBOX, AV_PIX_FMT_VIDEOTOOLBOX},
    HardwareEncoderEntry{"h264_d3d11va", AV_HWDEVICE_TYPE_D3D11VA, AV_PIX_FMT_D3D11},
    HardwareEncoderEntry{"h264_drm", AV_HWDEVICE_TYPE_DRM, AV_PIX_FMT_DRM_PRIME},
    HardwareEncoderEntry{"h264_opencl", AV_HWDEVICE_TYPE_OPENCL, AV_PIX_FMT_OPENCL},
    HardwareEncoderEntry{"h264_mediacodec", AV_HWDEVICE_TYPE_MEDIACODEC, AV_PIX_FMT_MEDIACODEC},
};

constexpr int kHardwarePoolSize = 32;
constexpr const char* kIoTimeoutMicroseconds = "10000000";
// An MP4 written as a series of self-contained fragments, one per group of pictures:
// a crash or a full disk loses only the fragment being written, never the index of all
// that came before, which a plain MP4 writes only at its end. The header waits for the
// first fragment, so it can shift the tracks by the B-frame delay as a whole instead of
// stretching the first audio packet.
constexpr const char* kFragmentedMovFlags = "frag_keyframe+empty_moov+delay_moov+default_base_moof";

const HardwareEncoderEntry* findHardwareEncoder(const QByteArray& name) {
    for (const HardwareEncoderEntry& entry : kHardwareEncoders) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

std::string errorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

const AVCodec* defaultEncoder(AVCodecID codecId) {
    const AVCodec* codec = avcodec_find_encoder(codecId);
    if (!codec) {
        PLOG_ERROR << "no encoder for codec " << codecId;
    }
    return codec;
}

AVCodecParameters videoParameters(AVCodecID codecId, const VideoParams& params, int format) {
    AVCodecParameters parameters{};
    parameters.codec_type = AVMEDIA_TYPE_VIDEO;
    parameters.codec_id = codecId;
    parameters.width = params.width;
    parameters.height = params.height;
    parameters.format = format;
    parameters.bit_rate = videoBitRateForHeight(params.height);
    // The canvas is made by OpenCV's BGR to I420 conversion, which is BT.601 in the
    // limited range; a zeroed record would tag the stream as RGB. Primaries and
    // transfer are the camera's, which nobody knows here.
    parameters.color_range = AVCOL_RANGE_MPEG;
    parameters.color_space = AVCOL_SPC_SMPTE170M;
    parameters.color_primaries = AVCOL_PRI_UNSPECIFIED;
    parameters.color_trc = AVCOL_TRC_UNSPECIFIED;
    parameters.chroma_location = AVCHROMA_LOC_LEFT;
    parameters.sample_aspect_ratio = AVRational{1, 1};
    return parameters;
}

} // namespace

std::string redactStreamKey(const std::string& address) {
    const size_t slash = address.rfind('/');
    if (slash == std::string::npos || slash + 1 == address.size()) {
        return address;
    }
    return address.substr(0, slash + 1) + "****";
}

MediaMuxer::MediaMuxer() = default; // FFmpeg 5 registers its formats and codecs itself.

MediaMuxer::~MediaMuxer() {
    if (formatContext) {
        if (formatContext->pb) {
            avio_closep(&formatContext->pb);
        }
        avformat_free_context(formatContext);
    }
}

bool MediaMuxer::open(const std::string& requested, const char* containerName) {
    liveStream_ = containerName != nullptr;
    // A stream address reaches FFmpeg with its scheme in lower case ("RTMP://" is no protocol to it).
    const std::string target = liveStream_ ? canonicalStreamAddress(requested) : requested;
    if (liveStream_ && target.empty()) {
        PLOG_ERROR << "live streams go only over rtmp or rtmps: " << redactStreamKey(requested);
        return false;
    }
    if (avformat_alloc_output_context2(&formatContext, nullptr, containerName, target.c_str()) < 0 || !formatContext) {
        PLOG_ERROR << "no container for " << (liveStream_ ? redactStreamKey(target) : target);
        return false;
    }
    outputFormat = formatContext->oformat;
    // A container that opens its own URLs would bypass the file-only rule below.
    if (outputFormat->flags & AVFMT_NOFILE) {
        PLOG_ERROR << "container " << outputFormat->name << " does not write to a file";
        return false;
    }
    target_ = target;
    // Every write goes out at once: a crash loses no buffered fragment, and a full disk
    // or a lost connection is known at the write that meets it.
    formatContext->flush_packets = 1;
    // Only the MP4 family has these flags; other containers keep their own layout.
    if (formatContext->priv_data) {
        av_opt_set(formatContext->priv_data, "movflags", kFragmentedMovFlags, 0);
    }
    return true;
}

std::string MediaMuxer::shownTarget() const {
    return liveStream_ ? redactStreamKey(target_) : target_;
}

std::string MediaMuxer::failureReason() const {
    std::lock_guard lock(writeLock);
    return failureReason_;
}

bool MediaMuxer::noteFailure(int error, const char* during) {
    if (failed_) {
        return false;
    }
    failureReason_ = errorText(error);
    failed_ = true;
    PLOG_ERROR << during << " " << shownTarget() << " failed: " << failureReason_;
    return true;
}

AVStream* MediaMuxer::addStream(const AVCodec* codec, AVCodecParameters& parameters, CodecContextPtr& context) {
    AVStream* stream = avformat_new_stream(formatContext, nullptr);
    context.reset(avcodec_alloc_context3(codec));
    if (!stream || !context || avcodec_parameters_copy(stream->codecpar, &parameters) < 0 ||
        avcodec_parameters_to_context(context.get(), &parameters) < 0) {
        return nullptr;
    }
    if (outputFormat->flags & AVFMT_GLOBALHEADER) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    return stream;
}

bool MediaMuxer::finishStream(AVStream* stream, AVCodecContext* context) {
    if (avcodec_open2(context, context->codec, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, context) < 0) {
        return false;
    }
    stream->time_base = context->time_base;
    return true;
}

std::unique_ptr<VideoEncoder> MediaMuxer::addVideoStream(const VideoParams& params) {
    if (!formatContext || params.fps <= 0) {
        return nullptr;
    }
    return params.useHardware ? addHardwareVideoStream(params) : addSoftwareVideoStream(params);
}

std::unique_ptr<VideoEncoder> MediaMuxer::addSoftwareVideoStream(const VideoParams& params) {
    const auto codecId = static_cast<AVCodecID>(params.codecId);
    const AVCodec* codec = defaultEncoder(codecId);
    if (!codec) {
        return nullptr;
    }
    AVCodecParameters parameters = videoParameters(codecId, params, params.pixelFormat);
    CodecContextPtr context;
    AVStream* stream = addStream(codec, parameters, context);
    if (!stream) {
        return nullptr;
    }
    context->time_base = AVRational{1, params.fps};
    context->gop_size = 10;
    context->max_b_frames = 1;
    context->framerate = AVRational{params.fps, 1};
    if (codecId == AV_CODEC_ID_H264) {
        av_opt_set(context->priv_data, "preset", "slow", 0);
    }
    if (!finishStream(stream, context.get())) {
        PLOG_ERROR << "video encoder did not open";
        return nullptr;
    }
    videoStreamIndex_ = stream->index;
    return std::make_unique<VideoEncoder>(std::move(context), nullptr, params.width, params.height, params.pixelFormat);
}

std::unique_ptr<VideoEncoder> MediaMuxer::addHardwareVideoStream(const VideoParams& params) {
    const HardwareEncoderEntry* entry = findHardwareEncoder(params.encoderName.toUtf8());
    const AVCodec* codec = avcodec_find_encoder_by_name(params.encoderName.toUtf8().constData());
    auto hardware = std::make_unique<HardwareDevice>();
    AVBufferRef* device = nullptr;
    if (!entry || !codec || av_hwdevice_ctx_create(&device, entry->deviceType, nullptr, nullptr, 0) < 0) {
        PLOG_ERROR << "hardware encoder " << params.encoderName.toStdString() << " is not available";
        return nullptr;
    }
    hardware->deviceContext.reset(device);
    hardware->deviceType = entry->deviceType;

    AVCodecParameters parameters = videoParameters(codec->id, params, entry->surfaceFormat);
    CodecContextPtr context;
    AVStream* stream = addStream(codec, parameters, context);
    if (!stream) {
        return nullptr;
    }
    context->time_base = AVRational{1, params.fps};
    context->max_b_frames = 0;
    context->gop_size = 12;
    context->framerate = AVRational{params.fps, 1};

    BufferPtr frames(av_hwframe_ctx_alloc(device));
    if (!frames) {
        return nullptr;
    }
    auto* framesContext = reinterpret_cast<AVHWFramesContext*>(frames->data);
    framesContext->format = entry->surfaceFormat;
    framesContext->sw_format = AV_PIX_FMT_NV12;
    framesContext->width = params.width;
    framesContext->height = params.height;
    framesContext->initial_pool_size = kHardwarePoolSize;
    if (av_hwframe_ctx_init(frames.get()) < 0) {
        return nullptr;
    }
    context->hw_frames_ctx = av_buffer_ref(frames.get());
    if (codec->id == AV_CODEC_ID_H264) {
        av_opt_set(context->priv_data, "preset", "medium", 0);
    }
    if (!finishStream(stream, context.get())) {
        PLOG_ERROR << "hardware encoder did not open";
        return nullptr;
    }
    videoStreamIndex_ = stream->index;
    return std::make_unique<VideoEncoder>(std::move(context), std::move(hardware), params.width, params.height,
                                          AV_PIX_FMT_NV12);
}

std::unique_ptr<AudioEncoder> MediaMuxer::addAudioStream(const AudioParams& params) {
    if (!formatContext) {
        return nullptr;
    }
    const auto codecId = static_cast<AVCodecID>(params.codecId);
    const AVCodec* codec = defaultEncoder(codecId);
    if (!codec) {
        return nullptr;
    }
    AVCodecParameters parameters{};
    parameters.codec_type = AVMEDIA_TYPE_AUDIO;
    parameters.codec_id = codecId;
    parameters.format = params.sampleFormat;
    parameters.bit_rate = params.bitRate;
    parameters.sample_rate = params.sampleRate;
    av_channel_layout_default(&parameters.ch_layout, params.channels);
    CodecContextPtr context;
    AVStream* stream = addStream(codec, parameters, context);
    av_channel_layout_uninit(&parameters.ch_layout);
    if (!stream) {
        return nullptr;
    }
    context->time_base = AVRational{1, params.sampleRate};
    if (!finishStream(stream, context.get())) {
        PLOG_ERROR << "audio encoder did not open";
        return nullptr;
    }
    audioStreamIndex_ = stream->index;
    return std::make_unique<AudioEncoder>(std::move(context));
}

bool MediaMuxer::writeHeader() {
    if (!formatContext) {
        return false;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "rw_timeout", kIoTimeoutMicroseconds, 0);
    // Files stay files and streams stay streams, whatever the target text looks like.
    av_dict_set(&options, "protocol_whitelist", liveStream_ ? "rtmp,rtmps,tcp,tls" : "file", 0);
    const std::string url = liveStream_ ? target_ : "file:" + target_;
    const std::string shown = shownTarget();
    const int opened = avio_open2(&formatContext->pb, url.c_str(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        PLOG_ERROR << "cannot open " << shown << ": " << errorText(opened);
        return false;
    }
    if (const int written = avformat_write_header(formatContext, nullptr); written < 0) {
        PLOG_ERROR << "cannot write the header of " << shown << ": " << errorText(written);
        return false;
    }
    headerWritten_ = true;
    av_dump_format(formatContext, 0, shown.c_str(), 1);
    return true;
}

bool MediaMuxer::writeVideoPacket(EncodedPacket& encoded) {
    AVPacket* packet = encoded.packet.get();
    packet->stream_index = videoStreamIndex_;
    av_packet_rescale_ts(packet, encoded.timeBase, formatContext->streams[videoStreamIndex_]->time_base);
    return writePacket(packet);
}

bool MediaMuxer::writeAudioPacket(EncodedPacket& encoded) {
    AVPacket* packet = encoded.packet.get();
    const AVRational timeBase = formatContext->streams[audioStreamIndex_]->time_base;
    const int n = audioPacketCount++;
    packet->pts = static_cast<int64_t>(static_cast<double>(encoded.frameSize) / encoded.sampleRate * timeBase.den /
                                       timeBase.num * n);
    // AAC packets decode in order; a decoding stamp behind the presentation one makes
    // FLV drop the audio.
    packet->dts = packet->pts;
    packet->stream_index = audioStreamIndex_;
    return writePacket(packet);
}

bool MediaMuxer::writePacket(AVPacket* packet) {
    bool first = false;
    {
        std::lock_guard lock(writeLock);
        if (failed_) {
            return false;
        }
        // The error may belong to a packet queued earlier: the file protocol reports a
        // failed flush with the next write.
        const int written = av_interleaved_write_frame(formatContext, packet);
        if (written >= 0) {
            return true;
        }
        first = noteFailure(written, "writing");
    }
    if (first && onFailure_) {
        onFailure_();
    }
    return false;
}

bool MediaMuxer::close() {
    if (!formatContext || !formatContext->pb) {
        return false;
    }
    std::lock_guard lock(writeLock);
    if (!headerWritten_) {
        avio_closep(&formatContext->pb);
        return false;
    }
    // After a failed write the trailer only frees what the container still holds: the
    // target refuses more bytes, and the fragments already written stand on their own.
    if (const int written = av_write_trailer(formatContext); written < 0) {
        noteFailure(written, "finishing");
    }
    // Closing drops an error of its last flush, so the flush is checked first.
    avio_flush(formatContext->pb);
    if (formatContext->pb->error < 0) {
        noteFailure(formatContext->pb->error, "finishing");
    }
    if (const int closed = avio_closep(&formatContext->pb); closed < 0) {
        noteFailure(closed, "closing");
    }
    return !failed_;
}

} // namespace lumora::recorder
