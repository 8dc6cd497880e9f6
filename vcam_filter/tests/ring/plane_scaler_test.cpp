#include "ring/plane_scaler.h"

#include "lumora/vcam/frame_ring.h"
#include "ring/frame_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

namespace lumora::vcam {
namespace {

// A camera-like I420 picture: smooth shading and the hard edges of a bright box, in
// luma and chroma alike.
struct Picture {
    Picture(int width, int height) : width(width), height(height) {
        bytes.resize(static_cast<std::size_t>(width) * height * 3 / 2);
        planes[0] = bytes.data();
        planes[1] = planes[0] + width * height;
        planes[2] = planes[1] + width * height / 4;
        linesize[0] = width;
        linesize[1] = linesize[2] = width / 2;
        const auto fill = [](std::uint8_t* plane, int w, int h, double phase) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    double value = 128 + 80 * std::sin(x / (w / 7.0) + phase) * std::cos(y / (h / 5.0));
                    if (x > w / 3 && x < w / 2 && y > h / 4 && y < h / 2)
                        value = 235;
                    plane[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(value);
                }
        };
        std::uint8_t* luma = bytes.data();
        fill(luma, width, height, 0);
        fill(luma + width * height, width / 2, height / 2, 1);
        fill(luma + width * height * 5 / 4, width / 2, height / 2, 2);
    }
    int width, height;
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* planes[3];
    int linesize[3];
};

// The picture as the general scaler makes it.
std::vector<std::uint8_t> throughSws(const Picture& source, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 2);
    SwsContext* context = sws_getContext(source.width, source.height, AV_PIX_FMT_YUV420P, width, height,
                                         AV_PIX_FMT_YUYV422, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    std::uint8_t* destination[4] = {out.data(), nullptr, nullptr, nullptr};
    const int stride[4] = {width * 2, 0, 0, 0};
    const int sourceStride[4] = {source.linesize[0], source.linesize[1], source.linesize[2], 0};
    const std::uint8_t* planes[4] = {source.planes[0], source.planes[1], source.planes[2], nullptr};
    sws_scale(context, planes, sourceStride, 0, source.height, destination, stride);
    sws_freeContext(context);
    return out;
}

struct Stretch {
    int sourceWidth, sourceHeight, width, height;
};

std::ostream& operator<<(std::ostream& out, const Stretch& c) {
    return out << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height;
}

// The picture through the plane scaler (`wide` false: its 128-bit kernels alone).
std::vector<std::uint8_t> throughPlanes(const Picture& source, const Stretch& c, bool wide = true) {
    const auto scaler = PlaneScaler::create(c.sourceWidth, c.sourceHeight, c.width, c.height, wide);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(c.width) * c.height * 2, 0);
    scaler->scale(source.planes, source.linesize, out.data(), c.width * 2);
    return out;
}

bool byteShuffles() {
    return PlaneScaler::create(64, 64, 96, 96) != nullptr;
}

// Stretched frames come out as the general scaler's within a level on average, more
// only along hard edges, for growing, shrinking and sizes whose rows end in part of a
// block; the converter uses the plane scaler for them.
TEST(PlaneScaler, StretchesAsTheGeneralScalerDoes) {
    if (!byteShuffles())
        GTEST_SKIP() << "no byte shuffles on this processor";
    const Stretch cases[] = {
        {1280, 720, 1920, 1080}, {1920, 1080, 1280, 720}, {998, 562, 1280, 720}, {640, 360, 350, 200}};
    for (const Stretch& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        const Picture source(c.sourceWidth, c.sourceHeight);
        const std::vector<std::uint8_t> ours = throughPlanes(source, c);
        const std::vector<std::uint8_t> reference = throughSws(source, c.width, c.height);
        double sum = 0;
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const int difference = std::abs(int(ours[i]) - int(reference[i]));
            sum += difference;
            worst = std::max(worst, difference);
        }
        EXPECT_LT(sum / static_cast<double>(ours.size()), 1.0);
        EXPECT_LE(worst, 64) << "only along the box's edges, which the two place a fraction apart";

        // The 128-bit kernels alone give the same bytes as with the 256-bit ones.
        EXPECT_EQ(throughPlanes(source, c, false), ours);

        FrameConverter converter;
        converter.setDestination(c.width, c.height);
        std::vector<std::uint8_t> converted(ours.size(), 0);
        convertFrame(nullptr, 0, kFormatI420, source.linesize, c.sourceWidth, c.sourceHeight, source.planes,
                     converted.data(), &converter);
        EXPECT_TRUE(converter.planes != nullptr);
        EXPECT_EQ(converted, ours);
        converter.release();
    }
}

// The plain bilinear sum of one value along the row: 128 times the value plus the
// rounding half, as the kernels keep it between the two passes.
int alongRow(const std::uint8_t* row, const PlaneScaler::Taps& columns, int at, int sourceWidth) {
    const int first = columns.first[at];
    const int weight = columns.weight[at];
    const int next = weight == 0 ? first : std::min(first + 1, sourceWidth - 1);
    return row[first] * (128 - weight) + row[next] * weight + 64;
}

// One plane's byte at (x, row), mixed down the picture with one rounding.
int plainValue(const std::uint8_t* plane, int linesize, int sourceWidth, const PlaneScaler::Taps& rows,
               const PlaneScaler::Taps& columns, int x, int row) {
    const int first = rows.first[row];
    const int weight = rows.weight[row];
    const int top = alongRow(plane + first * linesize, columns, x, sourceWidth);
    const int bottom = alongRow(plane + (weight == 0 ? first : first + 1) * linesize, columns, x, sourceWidth);
    return (top + (((bottom - top) * (weight << 8) + (1 << 14)) >> 15)) >> 7;
}

// Every kernel (shared and separate loads, the row's last blocks, the values after
// them, one row or two at once) gives the plain sum, byte for byte.
TEST(PlaneScaler, EveryPathGivesThePlainBilinearSum) {
    if (!byteShuffles())
        GTEST_SKIP() << "no byte shuffles on this processor";
    const Stretch cases[] = {{1280, 720, 1920, 1080}, {1920, 1080, 1280, 720}, {998, 562, 1280, 720},
                             {640, 360, 350, 200},    {70, 20, 94, 13},        {36, 8, 20, 24}};
    for (const Stretch& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        const Picture source(c.sourceWidth, c.sourceHeight);
        const std::vector<std::uint8_t> ours = throughPlanes(source, c);
        const auto lumaRows = PlaneScaler::taps(c.sourceHeight, c.height, false);
        const auto lumaColumns = PlaneScaler::taps(c.sourceWidth, c.width, true);
        const auto chromaRows = PlaneScaler::taps(c.sourceHeight / 2, c.height, false);
        const auto chromaColumns = PlaneScaler::taps(c.sourceWidth / 2, c.width / 2, true);
        int wrong = 0;
        for (int row = 0; row < c.height; ++row)
            for (int x = 0; x < c.width; ++x) {
                const int luma =
                    plainValue(source.planes[0], source.linesize[0], c.sourceWidth, lumaRows, lumaColumns, x, row);
                const int plane = x % 2 == 0 ? 1 : 2;
                const int chroma = plainValue(source.planes[plane], source.linesize[plane], c.sourceWidth / 2,
                                              chromaRows, chromaColumns, x / 2, row);
                const std::size_t at = (static_cast<std::size_t>(row) * c.width + x) * 2;
                wrong += ours[at] != luma || ours[at + 1] != chroma;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PlaneScaler, LeavesShrinkingBeyondHalfOddAndTinySizesToTheGeneralScaler) {
    EXPECT_EQ(PlaneScaler::create(1920, 1080, 640, 360), nullptr);
    EXPECT_EQ(PlaneScaler::create(1280, 721, 1920, 1080), nullptr);
    EXPECT_EQ(PlaneScaler::create(1280, 720, 1921, 1080), nullptr);
    EXPECT_EQ(PlaneScaler::create(2, 2, 64, 4), nullptr) << "a chroma plane of one pixel";
}

} // namespace
} // namespace lumora::vcam
