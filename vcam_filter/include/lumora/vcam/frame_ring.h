// The memory format of the virtual-camera frame ring, shared by its one writer (the
// main program) and its readers (the filter, inside other programs): a 64-byte header,
// then slot_count slots of a 64-byte slot header and frame_bytes of pixels. No lock
// guards it; both sides poll the header and the slots' ready flags.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace lumora::vcam {

inline constexpr const char* kRingName = "TQLV-VirtualCamera";
inline constexpr int kRingHeaderSize = 64;
inline constexpr int kSlotHeaderSize = 64;

enum RingState : std::int32_t { kRingClosed = 0, kRingCreated = 1, kRingReady = 2 };

// Pixel formats, numbered as FFmpeg numbers them.
enum RingFormat : std::int32_t {
    kFormatNone = -1,
    kFormatI420 = 0,
    kFormatYuy2 = 1,
    kFormatYuv444 = 5,
    kFormatGray8 = 8,
    kFormatUyvy = 15,
    kFormatNv12 = 23,
    kFormatRgba = 26,
    kFormatBgra = 28,
};

struct SharedQueueHeader {
    std::uint8_t reader_attached;
    std::uint8_t unused[3];
    std::int32_t state;
    std::int32_t format;
    std::int32_t slot_count;
    std::int32_t write_index;
    std::int32_t header_size;
    std::int32_t slot_size;
    std::int32_t slot_header_size;
    std::int32_t read_delay;
    std::int32_t width;
    std::int32_t height;
    std::int32_t keep_aspect;
    std::uint8_t reserved[8];
    std::int64_t frame_interval;
};

struct SharedQueueSlotHeader {
    std::int64_t timestamp;
    std::int32_t linesize[3];
    std::uint8_t reserved1[4];
    std::int32_t width;
    std::int32_t height;
    std::uint8_t ready;
    std::uint8_t reserved2[31];
};

static_assert(sizeof(SharedQueueHeader) == kRingHeaderSize);
static_assert(offsetof(SharedQueueHeader, state) == 4 && offsetof(SharedQueueHeader, write_index) == 16);
static_assert(offsetof(SharedQueueHeader, keep_aspect) == 44 && offsetof(SharedQueueHeader, frame_interval) == 56);
static_assert(sizeof(SharedQueueSlotHeader) == kSlotHeaderSize);
static_assert(offsetof(SharedQueueSlotHeader, linesize) == 8 && offsetof(SharedQueueSlotHeader, width) == 24);
static_assert(offsetof(SharedQueueSlotHeader, ready) == 32);

// Whether the format is one of the table's, -1 excluded.
constexpr bool isKnownFormat(std::int32_t format) {
    switch (format) {
    case kFormatI420:
    case kFormatYuy2:
    case kFormatYuv444:
    case kFormatGray8:
    case kFormatUyvy:
    case kFormatNv12:
    case kFormatRgba:
    case kFormatBgra:
        return true;
    default:
        return false;
    }
}

// Pixel bytes reserved per slot; 0 for a format outside the table.
constexpr std::int64_t frameBytes(std::int32_t format, std::int64_t width, std::int64_t height) {
    switch (format) {
    case kFormatI420:
    case kFormatNv12:
        return width * height * 3 / 2;
    case kFormatYuy2:
    case kFormatUyvy:
        return width * height * 2;
    case kFormatYuv444:
        return width * height * 3;
    case kFormatGray8:
        return width * height;
    case kFormatRgba:
    case kFormatBgra:
        return width * height * 4;
    default:
        return 0;
    }
}

constexpr int planeCount(std::int32_t format) {
    switch (format) {
    case kFormatI420:
    case kFormatYuv444:
        return 3;
    case kFormatNv12:
        return 2;
    case kFormatYuy2:
    case kFormatUyvy:
    case kFormatGray8:
    case kFormatRgba:
    case kFormatBgra:
        return 1;
    default:
        return 0;
    }
}

// Bytes of one plane in a slot: linesize x rows, half-height planes as (h x linesize) / 2.
constexpr std::int64_t planeBytes(std::int32_t format, int plane, std::int64_t linesize, std::int64_t height) {
    const bool halfHeight = plane > 0 && (format == kFormatI420 || format == kFormatNv12);
    return halfHeight ? height * linesize / 2 : height * linesize;
}

// The least bytes per row a plane needs at that width.
constexpr std::int64_t minLinesize(std::int32_t format, int plane, std::int64_t width) {
    switch (format) {
    case kFormatI420:
        return plane == 0 ? width : width / 2;
    case kFormatNv12:
    case kFormatGray8:
    case kFormatYuv444:
        return width;
    case kFormatYuy2:
    case kFormatUyvy:
        return width * 2;
    case kFormatRgba:
    case kFormatBgra:
        return width * 4;
    default:
        return 0;
    }
}

// Frame interval in ns for a frame rate, 0 counting as 30, in 32-bit division.
constexpr std::int64_t frameIntervalNs(std::int32_t fps) {
    return static_cast<std::int32_t>(1000000000) / (fps == 0 ? 30 : fps);
}

// Shared fields are read and written through atomics, so neither compiler nor CPU moves
// a slot's pixels past the flags that publish them.
template <typename T> T loadShared(const T& field) {
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_acquire);
}
template <typename T> void storeShared(T& field, T value) {
    std::atomic_ref<T>(field).store(value, std::memory_order_release);
}

} // namespace lumora::vcam
