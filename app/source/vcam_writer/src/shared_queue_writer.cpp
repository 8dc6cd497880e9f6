/*
 * Creates a named shared-memory ring of frame slots and copies pictures into it for readers in
 * other processes. Creation sizes the mapping, keeps a private copy of the geometry and fills the
 * shared header. After that each frame goes into the slot at `position`, which wraps at the slot
 * count. The free functions work on a SharedQueueWriterState, and the class owns one such state
 * and closes it when destroyed. Functions that touch an existing ring first check that the mapping
 * still has its full size.
 */
#include "lumora/vcam_writer/shared_queue_writer.h"

#include "lumora/vcam/frame_ring.h"

#include <chrono>
#include <cstring>
#include <limits>

#include <plog/Log.h>

namespace lumora::vcam {

namespace {

SharedQueueHeader* headerOf(SharedQueueWriterState* state) {
    return reinterpret_cast<SharedQueueHeader*>(state->mapping.data());
}

std::uint8_t* slotAt(SharedQueueWriterState* state, int index) {
    return state->mapping.data() + kRingHeaderSize + static_cast<std::int64_t>(index) * state->geometry.slotSize;
}

// Another handle can shrink the object under the view; writing past its end would fault.
bool mappingIntact(const SharedQueueWriterState* state) {
    return state->mapping.valid() && state->mapping.currentSize() >= state->geometry.mappingSize;
}

} // namespace

// On failure the state holds a closed mapping and `created` is false, so later writes are refused.
// On success the header's state field is stored after the sizes and the format.
bool shared_queue_create(SharedQueueWriterState* state, int format, int width, int height, std::int64_t frameInterval,
                         int slotCount) {
    state->created = false;
    const std::int64_t bytes = frameBytes(format, width, height);
    const std::int64_t slotSize = bytes + kSlotHeaderSize;
    const std::int64_t size = static_cast<std::int64_t>(slotCount) * slotSize + kRingHeaderSize;
    // The sizes live in 32-bit header fields; a ring that does not fit them is not made.
    const bool fits = bytes >= 0 && slotCount > 0 && size <= std::numeric_limits<std::int32_t>::max();
    if (fits) {
        state->mapping = lumora::filemapping::FileMapping::create(kRingName, static_cast<std::size_t>(size));
    }
    if (!fits || !state->mapping.valid()) {
        PLOG_ERROR << "CreateFileMappingA error:" << (fits ? state->mapping.error() : EOVERFLOW);
        PLOG_ERROR << size << " " << kRingName;
        state->mapping.close();
        return false;
    }
    // Slot addresses and bounds come from this copy from here on, whatever the shared header says
    // later.
    state->geometry = {format, slotCount, slotSize, static_cast<std::size_t>(size)};
    SharedQueueHeader* header = headerOf(state);
    storeShared(header->reader_attached, std::uint8_t{0});
    header->header_size = kRingHeaderSize;
    header->slot_header_size = kSlotHeaderSize;
    header->slot_size = static_cast<std::int32_t>(slotSize);
    header->format = format;
    header->slot_count = slotCount;
    storeShared(header->write_index, 0);
    header->frame_interval = frameInterval;
    // Integer division: 3 slots give a delay of 1 frame, and fewer than 3 give 0.
    header->read_delay = slotCount / 3;
    header->width = width;
    header->height = height;
    storeShared(header->state, static_cast<std::int32_t>(kRingCreated));
    state->position = 0;
    state->created = true;
    return true;
}

// Checks everything before the first byte is copied, so a refused frame leaves the ring and
// `position` as they were.
bool shared_queue_put_video(SharedQueueWriterState* state, const int linesize[3], int width, int height,
                            const std::uint8_t* const planes[3], std::int64_t timestamp) {
    if (!state->created || !mappingIntact(state)) {
        return false;
    }
    SharedQueueHeader* header = headerOf(state);
    const int format = state->geometry.format;
    if (format == kFormatNone) {
        return false;
    }
    const int count = planeCount(format);
    const std::int64_t room = state->geometry.slotSize - kSlotHeaderSize;
    // A frame larger than a slot would spill into the next slot or past the mapping.
    std::int64_t total = 0;
    for (int plane = 0; plane < count; ++plane) {
        if (linesize[plane] < 0 || planes[plane] == nullptr) {
            return false;
        }
        // The sum uses the caller's strides, not `width`, because the copy below takes whole lines
        // with their padding. An I420 picture of 64x36 with strides 64, 32 and 32 needs 2304 + 576
        // + 576 = 3456 bytes.
        total += planeBytes(format, plane, linesize[plane], height);
    }
    if (height < 0 || total > room) {
        return false;
    }
    std::uint8_t* slot = slotAt(state, state->position);
    std::uint8_t* data = slot + kSlotHeaderSize;
    for (int plane = 0; plane < count; ++plane) {
        const std::int64_t bytes = planeBytes(format, plane, linesize[plane], height);
        std::memcpy(data, planes[plane], static_cast<std::size_t>(bytes));
        data += bytes;
    }
    auto* slotHeader = reinterpret_cast<SharedQueueSlotHeader*>(slot);
    for (int plane = 0; plane < count; ++plane) {
        slotHeader->linesize[plane] = linesize[plane];
    }
    slotHeader->timestamp = timestamp;
    slotHeader->width = width;
    slotHeader->height = height;
    // The flag and then the index are stored after the picture and its sizes, so `write_index`
    // names a slot that has been filled.
    storeShared(slotHeader->ready, std::uint8_t{1});
    storeShared(header->write_index, state->position);
    // With 3 slots, the third frame stores kRingReady and sends `position` back to 0, while
    // `write_index` stays at 2 until the next frame.
    if (++state->position >= state->geometry.slotCount) {
        storeShared(header->state, static_cast<std::int32_t>(kRingReady));
        state->position = 0;
    }
    return true;
}

void shared_queue_destroy(SharedQueueWriterState* state) {
    // The closed state has to be stored before the view goes away, as it is how readers learn of
    // the end. A mapping that has shrunk is closed without it.
    if (mappingIntact(state)) {
        storeShared(headerOf(state)->state, static_cast<std::int32_t>(kRingClosed));
    }
    state->mapping.close();
    state->created = false;
    state->position = -1;
    state->geometry = {};
}

std::int64_t ringTimestampNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Whole 100 ns ticks are counted first and then scaled, which cuts off the last two digits:
    // 1,234,567,890 ns becomes 12,345,678 ticks and then 1,234,567,800 ns.
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch)
               .count() *
           100;
}

SharedQueueWriter::SharedQueueWriter(int format, int width, int height, int fps, int slotCount) {
    // The result is not kept here; callers must ask created() before they rely on the ring.
    shared_queue_create(&state_, format, width, height, frameIntervalNs(fps), slotCount);
}

SharedQueueWriter::~SharedQueueWriter() {
    close();
}

bool SharedQueueWriter::writeFrame(const std::uint8_t* const planes[3], const int linesize[3], int width, int height) {
    return shared_queue_put_video(&state_, linesize, width, height, planes, ringTimestampNow());
}

bool SharedQueueWriter::isReaderAttached() {
    if (!mappingIntact(&state_)) {
        return false;
    }
    SharedQueueHeader* header = headerOf(&state_);
    if (loadShared(header->reader_attached) != 0 && state_.mapping.othersPresent()) {
        return true;
    }
    // Only the ready flags change. `position` and `write_index` stay, so the next frame continues
    // at the slot where the writer left off.
    for (int index = 0; index < state_.geometry.slotCount; ++index) {
        storeShared(reinterpret_cast<SharedQueueSlotHeader*>(slotAt(&state_, index))->ready, std::uint8_t{0});
    }
    return false;
}

void SharedQueueWriter::close() {
    // After the first close the mapping is no longer valid, so a second call, or the destructor
    // after close(), does nothing.
    if (state_.mapping.valid()) {
        shared_queue_destroy(&state_);
    }
}

} // namespace lumora::vcam
