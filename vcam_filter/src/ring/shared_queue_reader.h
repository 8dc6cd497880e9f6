// The filter's end of the frame ring: open, index placement, taking and converting
// frames, close. The filter runs inside other programs, so every header and slot field
// is checked against the object's real size before a byte beyond the header is touched,
// and the header itself only while the object still holds it: a ring that fails the
// checks counts as closed, as if no writer were there.
#pragma once

#include "lumora/filemapping/file_mapping.h"
#include "lumora/vcam/frame_ring.h"

#include "ring/frame_converter.h"

#include <cstdint>
#include <optional>

namespace lumora::vcam {

struct SharedQueueReader {
    int index = -1;
    int lastWidth = 0;
    int lastHeight = 0;
    lumora::filemapping::FileMapping mapping;
    SharedQueueHeader* header = nullptr;
};

// The header fields that place the slots, read once and checked against the mapping.
struct RingLayout {
    std::int32_t format;
    std::int32_t slotCount;
    std::int32_t headerSize;
    std::int32_t slotSize;
    std::int32_t slotHeaderSize;
    std::int32_t readDelay;
    std::int32_t keepAspect;
    std::int64_t frameInterval;
};

std::optional<RingLayout> validLayout(const SharedQueueReader& reader);

bool shared_queue_open(SharedQueueReader* reader);
bool shared_queue_peek(int* format, int* width, int* height, std::int64_t* interval100ns);
bool share_queue_init_index(SharedQueueReader* reader);
bool shared_queue_get_video(SharedQueueReader* reader, FrameConverter* converter, std::uint8_t* output,
                            std::int64_t* timestamp);
void shared_queue_close(SharedQueueReader* reader, FrameConverter* converter);

// The ring's state; closed when nothing is mapped or the header fails the checks.
std::int32_t ringState(const SharedQueueReader& reader);
void assertReaderAttached(SharedQueueReader* reader);

} // namespace lumora::vcam
