// A frame ring laid out by hand, for the reader's tests: I420 frames whose every Y byte
// is one value, published in the writer's order, and free access to every field so a
// test can corrupt them.
#pragma once

#include "lumora/filemapping/file_mapping.h"
#include "lumora/vcam/frame_ring.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace lumora::vcam::test {

// A shared-memory name space of this test alone, so parallel tests never meet.
inline void useOwnRingNamespace(const std::string& testName) {
    const std::string ns = "vcamtest" + std::to_string(::getpid()) + testName;
    ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
}

class TestRing {
public:
    TestRing(int width, int height, int slots, int format = kFormatI420, std::size_t mappingSize = 0) {
        frameBytes_ = frameBytes(format, width, height);
        const std::size_t size =
            mappingSize != 0 ? mappingSize
                             : static_cast<std::size_t>(slots * (frameBytes_ + kSlotHeaderSize) + kRingHeaderSize);
        mapping_ = lumora::filemapping::FileMapping::create(kRingName, size);
        if (mappingSize != 0) {
            // A truncated ring: the header still claims the full size.
            std::memset(mapping_.data(), 0, std::min<std::size_t>(size, kRingHeaderSize));
        }
        SharedQueueHeader* h = header();
        h->header_size = kRingHeaderSize;
        h->slot_header_size = kSlotHeaderSize;
        h->slot_size = static_cast<std::int32_t>(frameBytes_ + kSlotHeaderSize);
        h->format = format;
        h->slot_count = slots;
        h->write_index = 0;
        h->frame_interval = 33333333;
        h->read_delay = slots / 3;
        h->width = width;
        h->height = height;
        h->state = kRingCreated;
        width_ = width;
        height_ = height;
    }

    SharedQueueHeader* header() { return reinterpret_cast<SharedQueueHeader*>(mapping_.data()); }
    SharedQueueSlotHeader* slot(int index) {
        return reinterpret_cast<SharedQueueSlotHeader*>(mapping_.data() + kRingHeaderSize +
                                                        index * (frameBytes_ + kSlotHeaderSize));
    }
    std::uint8_t* pixels(int index) { return reinterpret_cast<std::uint8_t*>(slot(index)) + kSlotHeaderSize; }

    // An I420 frame of luma `value`, neutral chroma.
    void writeFrame(std::uint8_t value, std::int64_t timestamp) {
        const std::int64_t luma = static_cast<std::int64_t>(width_) * height_;
        std::memset(pixels(position_), value, static_cast<std::size_t>(luma));
        std::memset(pixels(position_) + luma, 128, static_cast<std::size_t>(frameBytes_ - luma));
        SharedQueueSlotHeader* s = slot(position_);
        s->linesize[0] = width_;
        s->linesize[1] = width_ / 2;
        s->linesize[2] = width_ / 2;
        s->timestamp = timestamp;
        storeShared(s->ready, std::uint8_t{1});
        s->width = width_;
        s->height = height_;
        storeShared(header()->write_index, position_);
        if (++position_ == header()->slot_count) {
            position_ = 0;
            storeShared(header()->state, static_cast<std::int32_t>(kRingReady));
        }
    }

    void close() { storeShared(header()->state, static_cast<std::int32_t>(kRingClosed)); }
    // Cuts the object to `bytes` from outside, as any process of the user can; this
    // ring's own view must not be touched past that size afterwards.
    static bool shrinkTo(std::size_t bytes) {
        const int fd = ::shm_open(lumora::filemapping::objectName(kRingName).c_str(), O_RDWR, 0);
        if (fd < 0) {
            return false;
        }
        const bool cut = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
        ::close(fd);
        return cut;
    }
    void release() { mapping_.close(); }
    std::size_t size() const { return mapping_.size(); }
    std::uint8_t* data() { return mapping_.data(); }

private:
    lumora::filemapping::FileMapping mapping_;
    std::int64_t frameBytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    int position_ = 0;
};

// The Y of the first pixel of a YUY2 picture.
inline int firstLuma(const std::uint8_t* yuy2) {
    return yuy2[0];
}

} // namespace lumora::vcam::test
