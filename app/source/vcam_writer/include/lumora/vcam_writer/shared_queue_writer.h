// The writing end of the virtual-camera frame ring. One thread at a time uses it.
#pragma once

#include "lumora/filemapping/file_mapping.h"

#include <cstdint>

namespace lumora::vcam {

// The ring as this writer made it. Readers share the header and may rewrite it, so the
// writer places slots only from these copies, never from what it reads back.
struct RingGeometry {
    int format = -1;
    int slotCount = 0;
    std::int64_t slotSize = 0;
    std::size_t mappingSize = 0;
};

struct SharedQueueWriterState {
    bool created = false;
    int position = -1;
    RingGeometry geometry;
    lumora::filemapping::FileMapping mapping;
};

bool shared_queue_create(SharedQueueWriterState* state, int format, int width, int height, std::int64_t frameInterval,
                         int slotCount);
bool shared_queue_put_video(SharedQueueWriterState* state, const int linesize[3], int width, int height,
                            const std::uint8_t* const planes[3], std::int64_t timestamp);
void shared_queue_destroy(SharedQueueWriterState* state);

class SharedQueueWriter {
public:
    // A frame rate of 0 counts as 30.
    SharedQueueWriter(int format, int width, int height, int fps, int slotCount);
    ~SharedQueueWriter();
    SharedQueueWriter(const SharedQueueWriter&) = delete;
    SharedQueueWriter& operator=(const SharedQueueWriter&) = delete;

    bool created() const { return state_.created; }
    // Writes the frame stamped with the current time.
    bool writeFrame(const std::uint8_t* const planes[3], const int linesize[3], int width, int height);
    // Whether a reader is attached: its flag is set and a reader's handle is still open
    // (a reader that died leaves the flag behind, never its handle). When none is,
    // every slot's ready flag is cleared so that a later reader never gets a frame
    // written before it came.
    bool isReaderAttached();
    void close();

private:
    SharedQueueWriterState state_;
};

// Nanoseconds since 1970-01-01 UTC, at the 100 ns resolution the ring's readers expect.
std::int64_t ringTimestampNow();

} // namespace lumora::vcam
