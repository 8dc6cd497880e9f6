#include "lumora/pipeline/synthetic_frame_source.h"

#include <opencv2/imgproc.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMiddle = 128;
constexpr double kAmplitude = 90.0;
// Column terms in 1/32767 and row terms in 1/256: a product has 23 fraction bits.
constexpr float kColumnUnit = 32767.0f;
constexpr double kRowUnit = 256.0;
constexpr int kShift = 23;
// A fifth of a level, rounded: (level + 2) * kFifth >> 16 for levels up to 255.
constexpr int kFifth = 13108;

// One plane of the frame as a matrix over Qt's own memory and row length.
cv::Mat planeOf(QVideoFrame& frame, int plane, int rows, int cols, int type) {
    return cv::Mat(rows, cols, type, frame.bits(plane), static_cast<size_t>(frame.bytesPerLine(plane)));
}

// Packed 4:2:2: two pixels share the chroma of the 4:2:0 row they fall in.
void writePacked422(const cv::Mat& i420, int width, int height, cv::Mat target, bool uyvy) {
    const uchar* y = i420.data;
    const uchar* u = y + width * height;
    const uchar* v = u + width * height / 4;
    for (int row = 0; row < height; ++row) {
        uchar* out = target.ptr(row);
        for (int col = 0; col < width; col += 2) {
            const uchar cb = u[(row / 2) * (width / 2) + col / 2];
            const uchar cr = v[(row / 2) * (width / 2) + col / 2];
            const uchar y0 = y[row * width + col];
            const uchar y1 = y[row * width + col + 1];
            uchar* pair = out + col * 2;
            if (uyvy) {
                pair[0] = cb, pair[1] = y0, pair[2] = cr, pair[3] = y1;
            } else {
                pair[0] = y0, pair[1] = cb, pair[2] = y1, pair[3] = cr;
            }
        }
    }
}

#if defined(__SSE2__)
// Sixteen levels from their column pairs and the row's pattern of (first, second) terms.
inline __m128i eightLevels(const int16_t* pairs, __m128i first, __m128i second) {
    const __m128i half = _mm_set1_epi32(1 << (kShift - 1));
    const __m128i low = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs)), first), half), kShift);
    const __m128i high = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 8)), second), half),
        kShift);
    return _mm_add_epi16(_mm_packs_epi32(low, high), _mm_set1_epi16(kMiddle));
}

template <bool Dark> inline __m128i darken(__m128i levels, const int16_t* masks, int at) {
    if constexpr (!Dark)
        return levels;
    const __m128i where = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + at));
    const __m128i fifth = _mm_mulhi_epu16(_mm_add_epi16(levels, _mm_set1_epi16(2)), _mm_set1_epi16(kFifth));
    return _mm_or_si128(_mm_andnot_si128(where, levels), _mm_and_si128(where, fifth));
}

// The whole blocks of 48 values of a row; returns where the rest begins.
template <bool Dark>
int renderBlocks(const int16_t* columnPairs, const __m128i rowPattern[3], const int16_t* dark, uchar* out, int values) {
    const __m128i p0 = rowPattern[0], p1 = rowPattern[1], p2 = rowPattern[2];
    int at = 0;
    for (; at + 48 <= values; at += 48) {
        const int16_t* pairs = columnPairs + at * 2;
        const __m128i l0 = darken<Dark>(eightLevels(pairs, p0, p1), dark, at);
        const __m128i l1 = darken<Dark>(eightLevels(pairs + 16, p2, p0), dark, at + 8);
        const __m128i l2 = darken<Dark>(eightLevels(pairs + 32, p1, p2), dark, at + 16);
        const __m128i l3 = darken<Dark>(eightLevels(pairs + 48, p0, p1), dark, at + 24);
        const __m128i l4 = darken<Dark>(eightLevels(pairs + 64, p2, p0), dark, at + 32);
        const __m128i l5 = darken<Dark>(eightLevels(pairs + 80, p1, p2), dark, at + 40);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(l0, l1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 16), _mm_packus_epi16(l2, l3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 32), _mm_packus_epi16(l4, l5));
    }
    return at;
}
#endif

} // namespace

SyntheticFrameSource::SyntheticFrameSource(QSize size, QVideoFrameFormat::PixelFormat format)
    : size(size), format(format) {
    const int cols = std::max(size.width(), 0);
    const int rows = std::max(size.height(), 0);
    for (auto* table : {&waves.sinX, &waves.cosX, &waves.sin07X, &waves.cos07X, &waves.sin05X, &waves.cos05X})
        table->resize(static_cast<size_t>(cols));
    for (int col = 0; col < cols; ++col) {
        const double x = col / 97.0;
        waves.sinX[col] = static_cast<float>(std::sin(x));
        waves.cosX[col] = static_cast<float>(std::cos(x));
        waves.sin07X[col] = static_cast<float>(std::sin(0.7 * x));
        waves.cos07X[col] = static_cast<float>(std::cos(0.7 * x));
        waves.sin05X[col] = static_cast<float>(std::sin(0.5 * x));
        waves.cos05X[col] = static_cast<float>(std::cos(0.5 * x));
    }
    for (auto* table : {&waves.cosY, &waves.sinY, &waves.cosR, &waves.sinR})
        table->resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const double y = row / 71.0;
        waves.cosY[row] = static_cast<int16_t>(std::lround(kRowUnit * kAmplitude * std::cos(y)));
        waves.sinY[row] = static_cast<int16_t>(std::lround(kRowUnit * kAmplitude * std::sin(y)));
        waves.cosR[row] = static_cast<int16_t>(std::lround(kRowUnit * kAmplitude * std::cos(1.3 * y + 1)));
        waves.sinR[row] = static_cast<int16_t>(std::lround(kRowUnit * kAmplitude * std::sin(1.3 * y + 1)));
    }
}

const std::vector<QVideoFrameFormat::PixelFormat>& SyntheticFrameSource::cameraFormats() {
    static const std::vector<QVideoFrameFormat::PixelFormat> formats = {
        QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_RGBA8888, QVideoFrameFormat::Format_RGBX8888,
        QVideoFrameFormat::Format_YUV420P,  QVideoFrameFormat::Format_UYVY,     QVideoFrameFormat::Format_YUYV,
        QVideoFrameFormat::Format_NV12,
    };
    return formats;
}

// Smooth waves keep chroma subsampling nearly lossless, so a converted frame can be
// held to the pattern closely: with x = col / 97 + shift and y = row / 71,
// blue 128 + 90 sin(x + y), green 128 + 90 cos(0.7 x - y), red 128 + 90 sin(0.5 x + 1.3 y + 1).
// Each is a column term times a row term plus another such product, so a value of the
// row (pixel-major, three per pixel) is one pair of 16-bit products: column terms in
// 1/32767 units, row terms (with the amplitude) in 1/256, summed in 32 bits.
void SyntheticFrameSource::render(int index, const std::vector<int16_t>* darkMasks, int square, cv::Mat& bgr) const {
    bgr.create(size.height(), size.width(), CV_8UC3);
    const int values = bgr.cols * 3;
    const double shift = index * 0.15;
    // The column pairs of this frame: the base terms turned by the shift (angle addition).
    std::vector<int16_t> columnPairs(static_cast<size_t>(values) * 2);
    const auto turn = [&](const std::vector<float>& sinBase, const std::vector<float>& cosBase, double by, int channel,
                          bool sineFirst) {
        const float s = static_cast<float>(std::sin(by));
        const float c = static_cast<float>(std::cos(by));
        for (int col = 0; col < bgr.cols; ++col) {
            const float sine = sinBase[col] * c + cosBase[col] * s;
            const float cosine = cosBase[col] * c - sinBase[col] * s;
            int16_t* pair = &columnPairs[static_cast<size_t>(col * 3 + channel) * 2];
            pair[0] = static_cast<int16_t>(cvRound((sineFirst ? sine : cosine) * kColumnUnit));
            pair[1] = static_cast<int16_t>(cvRound((sineFirst ? cosine : sine) * kColumnUnit));
        }
    };
    // Blue sin x cos y + cos x sin y; green cos 0.7x cos y + sin 0.7x sin y; red
    // sin 0.5x cos r + cos 0.5x sin r: each pair meets (cos, sin) of its row term.
    turn(waves.sinX, waves.cosX, shift, 0, true);
    turn(waves.sin07X, waves.cos07X, 0.7 * shift, 1, false);
    turn(waves.sin05X, waves.cos05X, 0.5 * shift, 2, true);

    for (int row = 0; row < bgr.rows; ++row) {
        const int16_t rowPairs[3][2] = {
            {waves.cosY[row], waves.sinY[row]}, {waves.cosY[row], waves.sinY[row]}, {waves.cosR[row], waves.sinR[row]}};
        const int16_t* dark = darkMasks ? darkMasks[(row / square) % 2].data() : nullptr;
        uchar* out = bgr.ptr(row);
        int at = 0;
#if defined(__SSE2__)
        // Four values take one of three pair patterns of the row (a pattern repeats
        // every twelve values); 48 values make three whole stores.
        __m128i rowPattern[3];
        for (int k = 0; k < 3; ++k) {
            alignas(16) int16_t lanes[8];
            for (int lane = 0; lane < 4; ++lane) {
                const int channel = (4 * k + lane) % 3;
                lanes[2 * lane] = rowPairs[channel][0];
                lanes[2 * lane + 1] = rowPairs[channel][1];
            }
            rowPattern[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
        }
        if (dark)
            at = renderBlocks<true>(columnPairs.data(), rowPattern, dark, out, values);
        else
            at = renderBlocks<false>(columnPairs.data(), rowPattern, nullptr, out, values);
#endif
        for (; at < values; ++at) {
            const int16_t* pair = &columnPairs[static_cast<size_t>(at) * 2];
            const int16_t* terms = rowPairs[at % 3];
            int level = ((pair[0] * terms[0] + pair[1] * terms[1] + (1 << (kShift - 1))) >> kShift) + kMiddle;
            if (dark && dark[at])
                level = ((level + 2) * kFifth) >> 16;
            out[at] = cv::saturate_cast<uchar>(level);
        }
    }
}

cv::Mat SyntheticFrameSource::pattern(int index) const {
    cv::Mat picture;
    render(index, nullptr, 1, picture);
    return picture;
}

cv::Mat SyntheticFrameSource::checkeredPattern(int index) const {
    cv::Mat picture;
    checkeredPattern(index, picture);
    return picture;
}

void SyntheticFrameSource::checkeredPattern(int index, cv::Mat& picture) const {
    constexpr int kSquare = 40;
    const int offset = (index * 2) % (2 * kSquare);
    // Per band of square rows, which values (three per pixel) fall in a dark square.
    std::vector<int16_t> dark[2];
    for (int parity = 0; parity < 2; ++parity) {
        dark[parity].resize(static_cast<size_t>(std::max(size.width(), 0)) * 3);
        for (int col = 0; col < size.width(); ++col) {
            const int16_t mask = (parity + (col + offset) / kSquare) % 2 == 0 ? int16_t(-1) : int16_t(0);
            std::fill_n(dark[parity].begin() + col * 3, 3, mask);
        }
    }
    render(index, dark, kSquare, picture);
}

QVideoFrame SyntheticFrameSource::frame(int index) const {
    return toVideoFrame(pattern(index), format);
}

QVideoFrame SyntheticFrameSource::toVideoFrame(const cv::Mat& bgr, QVideoFrameFormat::PixelFormat format) {
    cv::Mat i420;
    return toVideoFrame(bgr, format, i420);
}

QVideoFrame SyntheticFrameSource::toVideoFrame(const cv::Mat& bgr, QVideoFrameFormat::PixelFormat format,
                                               cv::Mat& i420) {
    const int width = bgr.cols;
    const int height = bgr.rows;
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    switch (format) {
    case QVideoFrameFormat::Format_BGRA8888:
        cv::cvtColor(bgr, planeOf(frame, 0, height, width, CV_8UC4), cv::COLOR_BGR2BGRA);
        break;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        cv::cvtColor(bgr, planeOf(frame, 0, height, width, CV_8UC4), cv::COLOR_BGR2RGBA);
        break;
    case QVideoFrameFormat::Format_UYVY:
    case QVideoFrameFormat::Format_YUYV:
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        writePacked422(i420, width, height, planeOf(frame, 0, height, width, CV_8UC2),
                       format == QVideoFrameFormat::Format_UYVY);
        break;
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_NV12: {
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        const int lumaBytes = width * height;
        cv::Mat(height, width, CV_8UC1, i420.data).copyTo(planeOf(frame, 0, height, width, CV_8UC1));
        const cv::Mat u(height / 2, width / 2, CV_8UC1, i420.data + lumaBytes);
        const cv::Mat v(height / 2, width / 2, CV_8UC1, i420.data + lumaBytes + lumaBytes / 4);
        if (format == QVideoFrameFormat::Format_YUV420P) {
            u.copyTo(planeOf(frame, 1, height / 2, width / 2, CV_8UC1));
            v.copyTo(planeOf(frame, 2, height / 2, width / 2, CV_8UC1));
        } else {
            const cv::Mat chroma[] = {u, v};
            cv::merge(chroma, 2, planeOf(frame, 1, height / 2, width / 2, CV_8UC2));
        }
        break;
    }
    default:
        break;
    }
    frame.unmap();
    return frame;
}
