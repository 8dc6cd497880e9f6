/*
 * Turns source pictures into packed output pictures, either stretched or fitted inside black
 * borders. The scaling state is built on first use and kept in the converter, while the source
 * size it was built for is kept in the reader. A change of source size or aspect flag rebuilds
 * that state and blanks the output before the picture is drawn. Without a reader there is no
 * remembered size, so each such call rebuilds.
 */
#include "ring/frame_converter.h"

#include "lumora/vcam/frame_ring.h"
#include "ring/plane_scaler.h"
#include "ring/shared_queue_reader.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

namespace lumora::vcam {

// The ring carries FFmpeg's own numbers.
constexpr bool sameNumber(RingFormat ring, AVPixelFormat ffmpeg) {
    return static_cast<int>(ring) == static_cast<int>(ffmpeg);
}
// Source format numbers are cast straight to AVPixelFormat below, so a mismatch has to stop the
// build.
static_assert(sameNumber(kFormatI420, AV_PIX_FMT_YUV420P) && sameNumber(kFormatYuy2, AV_PIX_FMT_YUYV422));
static_assert(sameNumber(kFormatYuv444, AV_PIX_FMT_YUV444P) && sameNumber(kFormatGray8, AV_PIX_FMT_GRAY8));
static_assert(sameNumber(kFormatUyvy, AV_PIX_FMT_UYVY422) && sameNumber(kFormatNv12, AV_PIX_FMT_NV12));
static_assert(sameNumber(kFormatRgba, AV_PIX_FMT_RGBA) && sameNumber(kFormatBgra, AV_PIX_FMT_BGRA));

// Call this before converting. A scaler that is already built keeps its old size until release()
// or another rebuild.
void FrameConverter::setDestination(int width, int height) {
    destinationWidth = width;
    destinationHeight = height;
    // YUY2 takes two bytes per pixel, with no padding between rows.
    destinationLinesize = width * 2;
    destinationOffset = 0;
}

// The context is a raw pointer that nothing else frees. Repeated calls are harmless, as
// sws_freeContext accepts null, and the null left behind makes the next convertFrame rebuild.
void FrameConverter::release() {
    sws_freeContext(context);
    context = nullptr;
    planes.reset();
}

void paintBlack(std::uint8_t* output, int width, int height, int linesize) {
    const std::uint32_t black = 0x80008000u;
    for (int row = 0; row < height; ++row) {
        std::uint8_t* line = output + static_cast<std::ptrdiff_t>(row) * linesize;
        for (int pair = 0; pair < width / 2; ++pair) {
            std::memcpy(line + pair * 4, &black, 4);
        }
    }
}

namespace {

void rebuild(SharedQueueReader* reader, int keepAspect, int sourceFormat, int sourceWidth, int sourceHeight,
             std::uint8_t* output, FrameConverter* converter) {
    converter->release();
    int scaledWidth = converter->destinationWidth;
    int scaledHeight = converter->destinationHeight;
    converter->destinationOffset = 0;
    // The smaller of the two ratios decides the fit; equal ratios fill the whole output without
    // borders.
    if (keepAspect != 0) {
        const double m = static_cast<double>(converter->destinationWidth) / sourceWidth;
        const double u = static_cast<double>(converter->destinationHeight) / sourceHeight;
        if (m > u) {
            scaledWidth = std::min(converter->destinationWidth, static_cast<int>(sourceWidth * u)) & ~7;
            // The pixel gap equals the byte offset of half that gap, at two bytes per pixel. For
            // 640x480 into 1280x720 the width is 960, and 320 bytes skip 160 pixels on the left.
            // The mask keeps the start on a four-byte pixel pair, so U and V stay in place.
            converter->destinationOffset = (converter->destinationWidth - scaledWidth) & ~3;
        } else if (m < u) {
            // For 640x320 into 1280x720 the height is 640, and the offset skips 40 rows of 2560
            // bytes.
            scaledHeight = std::min(converter->destinationHeight, static_cast<int>(sourceHeight * m));
            converter->destinationOffset =
                ((converter->destinationHeight - scaledHeight) / 2) * converter->destinationLinesize;
        }
    }
    // A stretch of I420 to another size; a frame of the output's own size only needs
    // its chroma rows doubled, which the general context does as fast.
    const bool stretched = scaledWidth != sourceWidth || scaledHeight != sourceHeight;
    if (keepAspect == 0 && sourceFormat == kFormatI420 && converter->destinationFormat == kFormatYuy2 && stretched &&
        scaledWidth > 0 && scaledHeight > 0) {
        // Null comes back for sizes or processors the plane scaler does not take; the general
        // context then does the work.
        converter->planes = PlaneScaler::create(sourceWidth, sourceHeight, scaledWidth, scaledHeight);
    }
    // Built even when the plane scaler will be used, because convertFrame reads a null context as
    // a reason to rebuild.
    if (scaledWidth > 0 && scaledHeight > 0) {
        converter->context = sws_getContext(
            sourceWidth, sourceHeight, static_cast<AVPixelFormat>(sourceFormat), scaledWidth, scaledHeight,
            static_cast<AVPixelFormat>(converter->destinationFormat), SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    }
    if (reader != nullptr) {
        reader->lastWidth = sourceWidth;
        reader->lastHeight = sourceHeight;
    }
    converter->aspectInUse = keepAspect;
    // Conversions write only the picture area, so the borders are painted here alone and must stay
    // intact in the output between rebuilds.
    paintBlack(output, converter->destinationWidth, converter->destinationHeight, converter->destinationLinesize);
}

} // namespace

void convertFrame(SharedQueueReader* reader, int keepAspect, int sourceFormat, const int sourceLinesize[3],
                  int sourceWidth, int sourceHeight, const std::uint8_t* const sourcePlanes[3], std::uint8_t* output,
                  FrameConverter* converter) {
    const bool sizeChanged =
        reader == nullptr || reader->lastWidth != sourceWidth || reader->lastHeight != sourceHeight;
    if (converter->context == nullptr || sizeChanged || keepAspect != converter->aspectInUse) {
        rebuild(reader, keepAspect, sourceFormat, sourceWidth, sourceHeight, output, converter);
    }
    // No context could be made, so the output stays black from the rebuild.
    if (converter->context == nullptr) {
        return;
    }
    if (converter->planes) {
        converter->planes->scale(sourcePlanes, sourceLinesize, output + converter->destinationOffset,
                                 converter->destinationLinesize);
        return;
    }
    std::uint8_t* destination[4] = {output + converter->destinationOffset, nullptr, nullptr, nullptr};
    const int destinationStride[4] = {converter->destinationLinesize, 0, 0, 0};
    const int stride[4] = {sourceLinesize[0], sourceLinesize[1], sourceLinesize[2], 0};
    const std::uint8_t* planes[4] = {sourcePlanes[0], sourcePlanes[1], sourcePlanes[2], nullptr};
    sws_scale(converter->context, planes, stride, 0, sourceHeight, destination, destinationStride);
}

void convertOnce(const std::uint8_t* const sourcePlanes[3], int sourceFormat, const int sourceLinesize[3],
                 int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight,
                 std::uint8_t* destination) {
    FrameConverter converter;
    converter.setDestination(destinationWidth, destinationHeight);
    convertFrame(nullptr, 0, sourceFormat, sourceLinesize, sourceWidth, sourceHeight, sourcePlanes, destination,
                 &converter);
    converter.release();
}

} // namespace lumora::vcam
