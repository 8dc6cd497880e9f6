/*
 * Takes frames out of a ring in shared memory that a writer fills, and hands each one to the
 * converter. Opening maps the ring and sets the attached flag; placing the index puts the reader a
 * set delay behind the writer and clears the ready flags. Each take then checks layout and slot
 * afresh, converts straight from the mapping, clears that slot's flag and steps on. The writer can
 * change the header at any time, so a layout checked in one call is not carried into the next. A
 * negative index means "not placed yet": the take that meets it places it and yields no frame.
 */
#include "ring/shared_queue_reader.h"

#include <algorithm>
#include <limits>

namespace lumora::vcam {

namespace {

using lumora::filemapping::Access;
using lumora::filemapping::FileMapping;

// A slot's fields, read once so that a writer changing them meanwhile cannot move the
// planes after they were checked.
struct SlotView {
    const std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    int linesize[3] = {0, 0, 0};
    int width = 0;
    int height = 0;
    std::int64_t timestamp = 0;
};

// Does no bounds check: callers pass an index from 0 to slotCount - 1 of a layout that validLayout
// has passed. The index is widened first, since the product can exceed 32 bits.
std::uint8_t* slotAt(const SharedQueueReader& reader, const RingLayout& layout, int index) {
    return reader.mapping.data() + layout.headerSize + static_cast<std::int64_t>(index) * layout.slotSize;
}

// Bytes a converter reads of one plane: whole rows but the last, which it reads only as
// far as the picture is wide; odd sizes round the half-size planes up.
std::int64_t readExtent(std::int32_t format, int plane, std::int64_t linesize, std::int64_t width,
                        std::int64_t height) {
    // An I420 picture of 5x3 with a chroma linesize of 8 has 2 chroma rows of 3 bytes, so the
    // extent is 1 * 8 + 3 = 11. In NV12 the row holds U and V pairs, 6 bytes, which gives 14.
    const bool half = plane > 0 && (format == kFormatI420 || format == kFormatNv12);
    const std::int64_t rows = half ? (height + 1) / 2 : height;
    std::int64_t rowBytes = minLinesize(format, plane, width);
    if (half) {
        rowBytes = format == kFormatI420 ? (width + 1) / 2 : (width + 1) / 2 * 2;
    }
    return rows == 0 ? 0 : (rows - 1) * linesize + rowBytes;
}

std::optional<SlotView> validSlot(const SharedQueueReader& reader, const RingLayout& layout, int index) {
    const std::uint8_t* slot = slotAt(reader, layout, index);
    const auto* header = reinterpret_cast<const SharedQueueSlotHeader*>(slot);
    SlotView view;
    view.width = header->width;
    view.height = header->height;
    view.timestamp = header->timestamp;
    const int count = planeCount(layout.format);
    if (count == 0 || view.width <= 0 || view.height <= 0) {
        return std::nullopt;
    }
    const std::int64_t room = layout.slotSize - layout.slotHeaderSize;
    const std::uint8_t* data = slot + layout.slotHeaderSize;
    std::int64_t offset = 0;
    for (int plane = 0; plane < count; ++plane) {
        view.linesize[plane] = header->linesize[plane];
        // A negative linesize would make the rows run backwards, out of the front of the slot.
        if (view.linesize[plane] < 0) {
            return std::nullopt;
        }
        const std::int64_t extent = readExtent(layout.format, plane, view.linesize[plane], view.width, view.height);
        if (offset + extent > room) {
            return std::nullopt;
        }
        view.planes[plane] = data + offset;
        // Only the extent is held against the room, while the next plane's start comes from
        // planeBytes; padding after the last row of the last plane need not fit.
        offset += planeBytes(layout.format, plane, view.linesize[plane], view.height);
    }
    return view;
}

// The bytes that may be touched now: the view, as far as the object still reaches. Any
// process of the user can shrink it, and a read past its end raises SIGBUS.
std::size_t readableBytes(const SharedQueueReader& reader) {
    return std::min(reader.mapping.size(), reader.mapping.currentSize());
}

bool headerReadable(const SharedQueueReader& reader) {
    return reader.header != nullptr && readableBytes(reader) >= static_cast<std::size_t>(kRingHeaderSize);
}

} // namespace

// Gives an empty result when the header cannot be read or its slots do not fit. The returned copy,
// not the header, must be used for addresses, or the writer could move them after the check.
std::optional<RingLayout> validLayout(const SharedQueueReader& reader) {
    if (!headerReadable(reader)) {
        return std::nullopt;
    }
    const SharedQueueHeader& header = *reader.header;
    RingLayout layout{};
    layout.format = header.format;
    layout.slotCount = header.slot_count;
    layout.headerSize = header.header_size;
    layout.slotSize = header.slot_size;
    layout.slotHeaderSize = header.slot_header_size;
    layout.readDelay = header.read_delay;
    layout.keepAspect = header.keep_aspect;
    layout.frameInterval = header.frame_interval;
    if (layout.headerSize < kRingHeaderSize || layout.slotHeaderSize < kSlotHeaderSize || layout.slotCount < 1 ||
        layout.slotSize < layout.slotHeaderSize) {
        return std::nullopt;
    }
    // Worked out in 64 bits: a slot count of 1 << 20 with slots near 2 GB would wrap in 32 bits
    // and could pass as small.
    const std::int64_t end =
        static_cast<std::int64_t>(layout.headerSize) + static_cast<std::int64_t>(layout.slotCount) * layout.slotSize;
    if (end > static_cast<std::int64_t>(readableBytes(reader))) {
        return std::nullopt;
    }
    return layout;
}

bool shared_queue_open(SharedQueueReader* reader) {
    FileMapping mapping = FileMapping::open(kRingName, Access::ReadWrite);
    // The mark tells the writer that this reader lives; it goes with the process.
    if (!mapping.valid() || mapping.size() < static_cast<std::size_t>(kRingHeaderSize) || !mapping.markPresent()) {
        return false;
    }
    // The header pointer is taken only after the move, from the mapping that the reader keeps. On
    // the failure path above, the reader is left as it was.
    reader->mapping = std::move(mapping);
    reader->header = reinterpret_cast<SharedQueueHeader*>(reader->mapping.data());
    storeShared(reader->header->reader_attached, std::uint8_t{1});
    return true;
}

// Looks without attaching: the view is read-only and neither mark nor flag is set. The interval
// goes from nanoseconds to 100 ns units, 33333333 becoming 333333. Once the header is readable the
// outputs are written even if the result is false.
bool shared_queue_peek(int* format, int* width, int* height, std::int64_t* interval100ns) {
    FileMapping mapping = FileMapping::open(kRingName, Access::ReadOnly);
    if (!mapping.valid() ||
        std::min(mapping.size(), mapping.currentSize()) < static_cast<std::size_t>(kRingHeaderSize)) {
        return false;
    }
    const auto* header = reinterpret_cast<const SharedQueueHeader*>(mapping.data());
    *format = header->format;
    *width = header->width;
    *height = header->height;
    *interval100ns = header->frame_interval / 100;
    return *width != 0 && *height != 0 && *interval100ns != 0;
}

bool share_queue_init_index(SharedQueueReader* reader) {
    if (!headerReadable(*reader)) {
        return false;
    }
    storeShared(reader->header->reader_attached, std::uint8_t{1});
    const auto layout = validLayout(*reader);
    if (!layout) {
        return false;
    }
    // With 3 slots, a write index of 0 and a delay of 1, this gives -1, which wraps to slot 2. It
    // wraps only once; an index still negative is placed again by the next take.
    const std::int64_t index = static_cast<std::int64_t>(loadShared(reader->header->write_index)) - layout->readDelay;
    const std::int64_t placed = index < 0 ? index + layout->slotCount : index;
    reader->index = static_cast<int>(
        std::clamp<std::int64_t>(placed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Frames already in the ring are dropped by this; a slot counts again only once its flag is
    // set anew.
    for (int slot = 0; slot < layout->slotCount; ++slot) {
        storeShared(reinterpret_cast<SharedQueueSlotHeader*>(slotAt(*reader, *layout, slot))->ready, std::uint8_t{0});
    }
    return true;
}

bool shared_queue_get_video(SharedQueueReader* reader, FrameConverter* converter, std::uint8_t* output,
                            std::int64_t* timestamp) {
    if (!headerReadable(*reader) || loadShared(reader->header->write_index) == reader->index) {
        return false;
    }
    if (reader->index < 0) {
        share_queue_init_index(reader);
        return false;
    }
    const auto layout = validLayout(*reader);
    // The slot count may have changed since the index was placed, so the index is checked against
    // the fresh layout.
    if (!layout || reader->index >= layout->slotCount) {
        return false;
    }
    auto* slotHeader = reinterpret_cast<SharedQueueSlotHeader*>(slotAt(*reader, *layout, reader->index));
    if (loadShared(slotHeader->ready) == 0) {
        return false;
    }
    // Formats outside the table (and -1) carry nothing a reader could show.
    if (!isKnownFormat(layout->format)) {
        return false;
    }
    const auto slot = validSlot(*reader, *layout, reader->index);
    if (!slot) {
        return false;
    }
    convertFrame(reader, layout->keepAspect, layout->format, slot->linesize, slot->width, slot->height, slot->planes,
                 output, converter);
    *timestamp = slot->timestamp;
    // Cleared only after the conversion, which reads the planes in place; clearing it earlier
    // would offer the slot back while it is still being read.
    storeShared(slotHeader->ready, std::uint8_t{0});
    reader->index = reader->index + 1 >= layout->slotCount ? 0 : reader->index + 1;
    return true;
}

// The flag must be cleared before the mapping goes, and only while the header can still be
// reached. A second call skips the ring but still releases the converter, which may be null.
void shared_queue_close(SharedQueueReader* reader, FrameConverter* converter) {
    if (reader->header != nullptr) {
        if (headerReadable(*reader)) {
            storeShared(reader->header->reader_attached, std::uint8_t{0});
        }
        reader->mapping.close();
        reader->header = nullptr;
        reader->index = -1;
    }
    if (converter != nullptr) {
        converter->release();
    }
}

std::int32_t ringState(const SharedQueueReader& reader) {
    return validLayout(reader) ? loadShared(reader.header->state) : kRingClosed;
}

void assertReaderAttached(SharedQueueReader* reader) {
    if (headerReadable(*reader)) {
        storeShared(reader->header->reader_attached, std::uint8_t{1});
    }
}

} // namespace lumora::vcam
