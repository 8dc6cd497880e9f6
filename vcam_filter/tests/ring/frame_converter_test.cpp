/*
 * Runs frames of one flat colour through the converter and checks single bytes of the YUY2 output,
 * so each expected value follows from the geometry alone. A converter gets its destination size
 * first, then frames through convertFrame, and is released at the end; the reader passed along
 * keeps the last source width. The second argument of convertFrame chooses between stretching (0)
 * and keeping the aspect with black bars (1).
 */
#include "ring/frame_converter.h"

#include "lumora/vcam/frame_ring.h"
#include "ring/shared_queue_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora::vcam {
namespace {

struct I420 {
    I420(int width, int height, std::uint8_t luma) : width(width), height(height) {
        // Everything starts as 128, neutral chroma, then the first width * height bytes become
        // luma: for 1280x720, 921600 luma bytes followed by two chroma planes of 230400 each.
        bytes.assign(static_cast<std::size_t>(width) * height * 3 / 2, 128);
        std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(width) * height, luma);
    }
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* planes[3] = {};
    int linesize[3] = {};
    // Must run before planes or linesize are used. The pointers lead into this object's own bytes,
    // so a copy would still point at the original's.
    void describe() {
        planes[0] = bytes.data();
        planes[1] = planes[0] + width * height;
        planes[2] = planes[1] + width * height / 4;
        linesize[0] = width;
        linesize[1] = linesize[2] = width / 2;
    }
};

int lumaAt(const std::vector<std::uint8_t>& yuy2, int width, int x, int y) {
    // YUY2 takes two bytes a pixel, luma in the even one and chroma in the odd one.
    return yuy2[static_cast<std::size_t>(y) * width * 2 + static_cast<std::size_t>(x) * 2];
}

TEST(FrameConverter, StretchesToTheWholeOutputWhenAspectIsNotKept) {
    I420 source(1280, 720, 200);
    source.describe();
    FrameConverter converter;
    converter.setDestination(1920, 1080);
    SharedQueueReader reader;
    std::vector<std::uint8_t> output(1920 * 1080 * 2, 0);
    convertFrame(&reader, 0, kFormatI420, source.linesize, 1280, 720, source.planes, output.data(), &converter);
    EXPECT_EQ(converter.destinationOffset, 0);
    for (auto [x, y] : {std::pair{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}, {960, 540}}) {
        EXPECT_NEAR(lumaAt(output, 1920, x, y), 200, 2) << x << "," << y;
    }
    EXPECT_EQ(reader.lastWidth, 1280);
    converter.release();
}

TEST(FrameConverter, KeptAspectPillarboxesAWiderOutput) {
    I420 source(640, 480, 200);
    source.describe();
    FrameConverter converter;
    converter.setDestination(1280, 720);
    SharedQueueReader reader;
    // Filled with 0x55 so that bars pass only if the converter writes them itself.
    std::vector<std::uint8_t> output(1280 * 720 * 2, 0x55);
    convertFrame(&reader, 1, kFormatI420, source.linesize, 640, 480, source.planes, output.data(), &converter);
    // 640x480 grows to 960x720, leaving 320 of 1280 pixels, 160 a side; the offset is in bytes.
    EXPECT_EQ(converter.destinationOffset, 320);
    // 320 bytes = 160 black pixels on the left; the 960 scaled pixels follow.
    EXPECT_EQ(lumaAt(output, 1280, 0, 360), 0);
    EXPECT_EQ(output[1], 128);
    EXPECT_EQ(lumaAt(output, 1280, 159, 360), 0);
    EXPECT_NEAR(lumaAt(output, 1280, 160, 360), 200, 2);
    // The picture covers columns 160 to 1119, so the right bar begins at 1120.
    EXPECT_NEAR(lumaAt(output, 1280, 1119, 360), 200, 2);
    EXPECT_EQ(lumaAt(output, 1280, 1279, 360), 0);
    converter.release();
}

TEST(FrameConverter, KeptAspectLetterboxesATallerOutput) {
    I420 source(1280, 480, 90);
    source.describe();
    FrameConverter converter;
    converter.setDestination(1280, 720);
    SharedQueueReader reader;
    std::vector<std::uint8_t> output(1280 * 720 * 2, 0x55);
    convertFrame(&reader, 1, kFormatI420, source.linesize, 1280, 480, source.planes, output.data(), &converter);
    // The width already fits, so 720 - 480 = 240 rows are left over, 120 above and 120 below. The
    // picture fills rows 120 to 599.
    EXPECT_EQ(converter.destinationOffset, 120 * 1280 * 2);
    EXPECT_EQ(lumaAt(output, 1280, 640, 119), 0);
    EXPECT_NEAR(lumaAt(output, 1280, 640, 120), 90, 2);
    EXPECT_NEAR(lumaAt(output, 1280, 640, 599), 90, 2);
    EXPECT_EQ(lumaAt(output, 1280, 640, 600), 0);
    converter.release();
}

TEST(FrameConverter, ContextIsReusedUntilTheSourceSizeChanges) {
    I420 small(320, 180, 50);
    I420 large(640, 360, 50);
    small.describe();
    large.describe();
    FrameConverter converter;
    converter.setDestination(640, 360);
    SharedQueueReader reader;
    std::vector<std::uint8_t> output(640 * 360 * 2);
    convertFrame(&reader, 0, kFormatI420, small.linesize, 320, 180, small.planes, output.data(), &converter);
    SwsContext* first = converter.context;
    convertFrame(&reader, 0, kFormatI420, small.linesize, 320, 180, small.planes, output.data(), &converter);
    EXPECT_EQ(converter.context, first);
    convertFrame(&reader, 0, kFormatI420, large.linesize, 640, 360, large.planes, output.data(), &converter);
    // Comparing pointers would prove little here, since a freed address can be handed out again;
    // the width moving from 320 to 640 shows the new size was taken up.
    EXPECT_EQ(reader.lastWidth, 640);
    converter.release();
}

TEST(ConvertOnce, ConvertsBgraToYuy2) {
    std::vector<std::uint8_t> white(64 * 36 * 4, 255);
    std::vector<std::uint8_t> output(64 * 36 * 2);
    const std::uint8_t* planes[3] = {white.data(), nullptr, nullptr};
    const int linesize[3] = {64 * 4, 0, 0};
    convertOnce(planes, kFormatBgra, linesize, 64, 36, 64, 36, output.data());
    // White at 255 becomes 235, the top of limited-range luma, with neutral chroma.
    EXPECT_NEAR(output[0], 235, 2);
    EXPECT_NEAR(output[1], 128, 2);
}

} // namespace
} // namespace lumora::vcam
