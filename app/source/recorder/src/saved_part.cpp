/*
 * Rescues what can be played from an MP4 recording whose writing broke off. The top-level boxes
 * are walked without reading their contents, the file is truncated in place after the last
 * fragment that has both its index and its data, and FFmpeg then reads the result to measure the
 * video. Truncation needs a file type box at the start, a movie box and at least one whole
 * fragment; otherwise the bytes stay as they are and only the measurement decides.
 */
#include "lumora/recorder/saved_part.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>

#include <plog/Log.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lumora::recorder {

namespace {

struct BoxHeader {
    char type[4];
    int64_t size = 0;
    int headerSize = 0;
};

uint64_t bigEndian(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Reads the 32-bit size and the type; a size field of 1 means that a 64-bit size follows the type,
// which makes the header 16 bytes. Returns false at the end of the file, on a short read and for
// sizes smaller than the header, so a walk that adds box.size moves forward each time.
bool readBoxHeader(int fd, int64_t offset, int64_t fileSize, BoxHeader& box) {
    std::array<unsigned char, 16> bytes{};
    if (offset + 8 > fileSize || ::pread(fd, bytes.data(), 8, offset) != 8) {
        return false;
    }
    std::memcpy(box.type, bytes.data() + 4, 4);
    box.size = static_cast<int64_t>(bigEndian(bytes.data(), 4));
    box.headerSize = 8;
    if (box.size == 1) {
        if (offset + 16 > fileSize || ::pread(fd, bytes.data() + 8, 8, offset + 8) != 8) {
            return false;
        }
        box.size = static_cast<int64_t>(bigEndian(bytes.data() + 8, 8));
        box.headerSize = 16;
    }
    // A box "to the end of the file" cannot tell whether it was written whole.
    return box.size >= box.headerSize;
}

bool isType(const BoxHeader& box, const char* type) {
    return std::memcmp(box.type, type, 4) == 0;
}

struct WholeFragments {
    int64_t end = 0;
    bool movie = false;
    int fragments = 0;
};

// Walks the top-level boxes up to the first one the file does not hold whole. A fragment
// counts once its media data follows its index whole; an index without its data is cut.
WholeFragments findWholeFragments(int fd, int64_t fileSize) {
    WholeFragments found;
    bool fragmentOpen = false;
    BoxHeader box;
    // Comparing with the bytes left, not adding first, keeps a huge 64-bit size from overflowing.
    // With boxes of 24 (ftyp), 1000 (moov), 200 (moof) and 5000 (mdat) bytes, then a moof of 200
    // and a cut mdat, end stays at 6224.
    for (int64_t offset = 0; readBoxHeader(fd, offset, fileSize, box) && box.size <= fileSize - offset;
         offset += box.size) {
        const int64_t end = offset + box.size;
        if (isType(box, "moof")) {
            fragmentOpen = true;
            continue;
        }
        if (isType(box, "moov")) {
            found.movie = true;
        }
        if (isType(box, "mdat") && fragmentOpen) {
            ++found.fragments;
            fragmentOpen = false;
        }
        if (!fragmentOpen) {
            found.end = end;
        }
    }
    return found;
}

bool startsWithFileType(int fd) {
    std::array<char, 8> bytes{};
    return ::pread(fd, bytes.data(), bytes.size(), 0) == 8 && std::memcmp(bytes.data() + 4, "ftyp", 4) == 0;
}

// The length of the video that plays from `path`, read packet by packet; 0 when none.
int64_t playableVideoMilliseconds(const QString& path) {
    AVFormatContext* context = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The file: prefix keeps a colon in the name from being taken for a protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int opened = avformat_open_input(&context, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        return 0;
    }
    int64_t milliseconds = 0;
    const int video = avformat_find_stream_info(context, nullptr) < 0
                          ? -1
                          : av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVPacket* packet = video < 0 ? nullptr : av_packet_alloc();
    if (packet) {
        int64_t first = INT64_MAX;
        int64_t last = INT64_MIN;
        while (av_read_frame(context, packet) >= 0) {
            if (packet->stream_index == video && packet->pts != AV_NOPTS_VALUE) {
                // Packets come in decoding order, so with reordered pictures neither the first nor
                // the last packet need hold the extreme timestamp.
                first = std::min(first, packet->pts);
                last = std::max(last, packet->pts + std::max<int64_t>(packet->duration, 0));
            }
            av_packet_unref(packet);
        }
        // Still false if no packet had a timestamp. With a time base of 1/90000, first = 3000 and
        // last = 183000 give 2000 ms.
        if (last > first) {
            milliseconds = av_rescale_q(last - first, context->streams[video]->time_base, AVRational{1, 1000});
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&context);
    return milliseconds;
}

} // namespace

SavedPart keepWholeFragments(const QString& path) {
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link, so a link's
    // target is not cut.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return {};
    }
    const int64_t fileSize = ::lseek(fd, 0, SEEK_END);
    if (fileSize > 0 && startsWithFileType(fd)) {
        // A first fragment cut short is all there is: what of it is there still plays.
        const WholeFragments whole = findWholeFragments(fd, fileSize);
        if (whole.movie && whole.fragments > 0 && whole.end < fileSize) {
            PLOG_INFO << "the recording is cut back to its last whole fragment: " << whole.end << " of " << fileSize
                      << " bytes";
            if (::ftruncate(fd, whole.end) != 0) {
                PLOG_ERROR << "cannot cut " << path.toStdString() << ": " << std::strerror(errno);
            }
        }
    }
    ::close(fd);
    SavedPart part;
    part.milliseconds = fileSize > 0 ? playableVideoMilliseconds(path) : 0;
    part.playable = part.milliseconds > 0;
    return part;
}

} // namespace lumora::recorder
