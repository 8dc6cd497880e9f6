/*
 * Checks the writing side of the shared-memory frame ring against what other processes may do to
 * that memory. A test creates a SharedQueueWriter, maps the same object a second time through
 * FileMapping and then reads or alters the raw header and slots, so writer and test meet only in
 * shared bytes. Creation has to come before any such view, and the object lives until its last
 * handle closes, which is why the order of close calls matters below. The later tests put wrong
 * fields, a cut-off object or a stale reader flag in the writer's way and expect refusals instead
 * of stray writes.
 */
#include "lumora/vcam_writer/shared_queue_writer.h"

#include "lumora/vcam/frame_ring.h"
#include "ring_namespace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace lumora::vcam {
namespace {

using lumora::filemapping::Access;
using lumora::filemapping::FileMapping;

class WriterTest : public test::OwnRingNamespace {
protected:
    // The ring as another process maps it.
    static FileMapping view() { return FileMapping::open(kRingName, Access::ReadWrite); }
    // Points straight into the mapping: a store through it is at once what the writer finds, and
    // it is valid only while the mapping stays open.
    static SharedQueueHeader* header(FileMapping& mapping) {
        return reinterpret_cast<SharedQueueHeader*>(mapping.data());
    }
    // Finds the slot from the header's own size fields, so it holds only while those are as the
    // writer left them. The test that falsifies them computes slot positions from constants
    // instead.
    static SharedQueueSlotHeader* slot(FileMapping& mapping, int index) {
        SharedQueueHeader* h = header(mapping);
        return reinterpret_cast<SharedQueueSlotHeader*>(mapping.data() + h->header_size + index * h->slot_size);
    }
    // A reader as the filter makes one: its flag set and its handle marked present.
    static FileMapping attachedReader() {
        FileMapping mapping = view();
        // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(mapping.markPresent());
        header(mapping)->reader_attached = 1;
        return mapping;
    }
    // Sets the object's size from outside, as any process of the user can.
    static void resizeObject(off_t size) {
        const int fd = ::shm_open(lumora::filemapping::objectName(kRingName).c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
};

// An I420 picture of three constant planes, so a byte's value tells which plane it came from. The
// chroma vectors hold width x height / 2 bytes, twice what the ring takes: 1184 for 64 x 37, where
// 592 are packed. That leaves room when an odd height is rounded either way.
struct Frame {
    Frame(int width, int height, std::uint8_t y, std::uint8_t u, std::uint8_t v)
        : planesData{std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, y),
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height / 2, u),
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height / 2, v)},
          linesize{width, width / 2, width / 2} {
        for (int i = 0; i < 3; ++i) {
            // These pointers lead into this object's own vectors. Use a Frame where it was built;
            // a copy would still point at the source's buffers.
            planes[i] = planesData[i].data();
        }
    }
    std::vector<std::uint8_t> planesData[3];
    const std::uint8_t* planes[3];
    int linesize[3];
};

TEST_F(WriterTest, CreationWritesTheHeaderOfAnI420Ring) {
    // Intervals are whole nanoseconds, cut off and not rounded: 1000000000 / 60 gives 16666666. A
    // rate of 0 gets the interval of 30 frames a second.
    const std::pair<int, std::int64_t> rates[] = {{0, 33333333}, {30, 33333333}, {60, 16666666}};
    for (const auto& [fps, interval] : rates) {
        SharedQueueWriter writer(kFormatI420, 1280, 720, fps, 3);
        ASSERT_TRUE(writer.created());
        FileMapping mapping = view();
        // One slot is 1382400 picture bytes plus 64, that is 1382464; three of them and the
        // 64-byte ring header make 4147456.
        ASSERT_EQ(mapping.size(), 3u * (1280 * 720 * 3 / 2 + 64) + 64);
        const SharedQueueHeader* h = header(mapping);
        EXPECT_EQ(h->reader_attached, 0);
        EXPECT_EQ(h->state, kRingCreated);
        EXPECT_EQ(h->format, 0);
        EXPECT_EQ(h->slot_count, 3);
        EXPECT_EQ(h->write_index, 0);
        EXPECT_EQ(h->header_size, 64);
        EXPECT_EQ(h->slot_header_size, 64);
        EXPECT_EQ(h->slot_size, 1280 * 720 * 3 / 2 + 64);
        EXPECT_EQ(h->read_delay, 1);
        EXPECT_EQ(h->width, 1280);
        EXPECT_EQ(h->height, 720);
        EXPECT_EQ(h->keep_aspect, 0);
        EXPECT_EQ(h->frame_interval, interval) << fps;
    }
}

TEST_F(WriterTest, FramesArePackedIntoSlotsAndTheRingBecomesReadyAtTheFirstWrap) {
    SharedQueueWriter writer(kFormatI420, 64, 37, 30, 3);
    FileMapping mapping = view();
    header(mapping)->reader_attached = 1;
    Frame frame(64, 37, 10, 20, 30);
    // The index names the slot written last, not the next one. It is 0 both after creation and
    // after the first frame, so only the slot's ready flag tells the two apart.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(header(mapping)->state, kRingCreated);
        ASSERT_TRUE(writer.writeFrame(frame.planes, frame.linesize, 64, 37));
        EXPECT_EQ(header(mapping)->write_index, i);
        EXPECT_EQ(slot(mapping, i)->ready, 1);
    }
    EXPECT_EQ(header(mapping)->state, kRingReady);
    const SharedQueueSlotHeader* s = slot(mapping, 1);
    EXPECT_EQ(s->width, 64);
    EXPECT_EQ(s->height, 37);
    EXPECT_EQ(s->linesize[0], 64);
    EXPECT_EQ(s->linesize[1], 32);
    EXPECT_GT(s->timestamp, 1600000000000000000);
    // Odd height: the chroma planes take (37 x 32) / 2 = 592 bytes each.
    const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(s) + 64;
    // Checks the bytes on both sides of each plane border: Y ends at 2367, U runs from 2368 to
    // 2959, V from 2960 to 3551. Rounding the chroma up to 19 rows would still leave a U byte at
    // 2960.
    EXPECT_EQ(data[64 * 37 - 1], 10);
    EXPECT_EQ(data[64 * 37], 20);
    EXPECT_EQ(data[64 * 37 + 591], 20);
    EXPECT_EQ(data[64 * 37 + 592], 30);
    EXPECT_EQ(data[64 * 37 + 2 * 592 - 1], 30);
}

TEST_F(WriterTest, FrameLargerThanASlotIsRefused) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    Frame big(128, 72, 1, 2, 3);
    // The picture needs 128 x 72 x 3 / 2 = 13824 bytes, while a slot made for 64 x 36 holds 3456.
    EXPECT_FALSE(writer.writeFrame(big.planes, big.linesize, 128, 72));
    FileMapping mapping = view();
    EXPECT_EQ(slot(mapping, 0)->ready, 0);
    EXPECT_EQ(slot(mapping, 1)->ready, 0);
}

TEST_F(WriterTest, FormatNoneWritesNothing) {
    SharedQueueWriter writer(kFormatNone, 64, 36, 30, 3);
    // A ring of this format does get created, so created() alone does not promise that frames can
    // be written.
    ASSERT_TRUE(writer.created());
    Frame frame(64, 36, 1, 2, 3);
    EXPECT_FALSE(writer.writeFrame(frame.planes, frame.linesize, 64, 36));
}

TEST_F(WriterTest, RingTooLargeForItsSizeFieldsIsNotCreated) {
    // At four bytes a pixel one picture takes 3600000000 bytes, beyond the 2147483647 a signed
    // 32-bit field can hold. The refusal must leave no object behind, and the later calls on such
    // a writer just return false.
    SharedQueueWriter writer(kFormatBgra, 30000, 30000, 30, 3);
    EXPECT_FALSE(writer.created());
    EXPECT_FALSE(view().valid());
    Frame frame(64, 36, 1, 2, 3);
    EXPECT_FALSE(writer.writeFrame(frame.planes, frame.linesize, 64, 36));
    EXPECT_FALSE(writer.isReaderAttached());
}

TEST_F(WriterTest, NoReaderClearsEveryReadyFlag) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    FileMapping mapping = attachedReader();
    Frame frame(64, 36, 1, 2, 3);
    writer.writeFrame(frame.planes, frame.linesize, 64, 36);
    writer.writeFrame(frame.planes, frame.linesize, 64, 36);
    EXPECT_TRUE(writer.isReaderAttached());
    EXPECT_EQ(slot(mapping, 1)->ready, 1);
    header(mapping)->reader_attached = 0;
    // The query has a side effect: finding no reader, it resets the ready flags in the ring, so
    // the frames written above are no longer offered to whoever attaches next.
    EXPECT_FALSE(writer.isReaderAttached());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slot(mapping, i)->ready, 0);
    }
}

TEST_F(WriterTest, FlagLeftBehindWithoutALivingReaderHandleIsNoReader) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    FileMapping reader = attachedReader();
    EXPECT_TRUE(writer.isReaderAttached());
    // The reader's handle goes without clearing the flag, as when its process dies.
    reader.close();
    // This fresh view was not marked present, so it does not count as a living reader although it
    // maps the ring and shows the flag still set.
    FileMapping mapping = view();
    EXPECT_EQ(header(mapping)->reader_attached, 1);
    EXPECT_FALSE(writer.isReaderAttached());
}

// The header is shared with every reader; the writer must place its slots from what it
// created, whatever it finds written there. Each case ends with frames in the slots the
// writer made, and no write outside them.
TEST_F(WriterTest, LyingHeaderFieldsDoNotMoveTheWritersSlots) {
    // Each entry falsifies one field after creation. Some values are absurd, others plausible:
    // BGRA is a real format, but would need 9216 bytes for a picture whose slot holds 3456.
    const std::vector<std::pair<const char*, std::function<void(SharedQueueHeader&)>>> lies = {
        {"slot count huge", [](SharedQueueHeader& h) { h.slot_count = 1 << 30; }},
        {"slot count negative", [](SharedQueueHeader& h) { h.slot_count = -5; }},
        {"slot count zero", [](SharedQueueHeader& h) { h.slot_count = 0; }},
        {"slot size huge", [](SharedQueueHeader& h) { h.slot_size = 0x7FFFFFFF; }},
        {"slot size negative", [](SharedQueueHeader& h) { h.slot_size = -100000; }},
        {"header size past the end", [](SharedQueueHeader& h) { h.header_size = 1 << 30; }},
        {"slot header size huge", [](SharedQueueHeader& h) { h.slot_header_size = 0x7FFFFFF0; }},
        {"format none", [](SharedQueueHeader& h) { h.format = kFormatNone; }},
        {"format with more bytes", [](SharedQueueHeader& h) { h.format = kFormatBgra; }},
    };
    for (const auto& [what, lie] : lies) {
        SCOPED_TRACE(what);
        SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
        FileMapping reader = attachedReader();
        lie(*header(reader));
        Frame frame(64, 36, 10, 20, 30);
        // Four frames fill slots 0, 1 and 2 and wrap to 0, hence the index expected below. A
        // writer that took its slot count from the header would not wrap there.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(writer.isReaderAttached());
            EXPECT_TRUE(writer.writeFrame(frame.planes, frame.linesize, 64, 36));
        }
        EXPECT_EQ(header(reader)->write_index, 0);
        const int slotSize = 64 * 36 * 3 / 2 + kSlotHeaderSize;
        for (int i = 0; i < 3; ++i) {
            const auto* s =
                reinterpret_cast<const SharedQueueSlotHeader*>(reader.data() + kRingHeaderSize + i * slotSize);
            EXPECT_EQ(s->ready, 1) << "slot " << i;
            EXPECT_EQ(s->width, 64);
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(s)[kSlotHeaderSize + 64 * 36], 20);
        }
        // Dropping the flag makes the writer go over its slots to clear them, so that path also
        // runs while the header still lies.
        header(reader)->reader_attached = 0;
        EXPECT_FALSE(writer.isReaderAttached());
        writer.close();
        EXPECT_EQ(header(reader)->state, kRingClosed);
    }
}

// The writer maps the size it created; touching the view past a shrunk object's end
// would kill the main program with SIGBUS.
TEST_F(WriterTest, ShrunkObjectStopsTheWriterWithoutAFault) {
    const off_t full = 3 * (64 * 36 * 3 / 2 + kSlotHeaderSize) + kRingHeaderSize;
    // Cuts to nothing, into the ring header, right behind it, into the slots and by one byte. The
    // last cut stays within the object's final page, where a touch would not fault, so it shows
    // that the size is compared exactly.
    for (const off_t size : {off_t{0}, off_t{32}, off_t{kRingHeaderSize}, full / 2, full - 1}) {
        SCOPED_TRACE(size);
        auto writer = std::make_unique<SharedQueueWriter>(kFormatI420, 64, 36, 30, 3);
        // Without an attached reader the query after the cut would be false anyway and prove
        // nothing.
        FileMapping reader = attachedReader();
        Frame frame(64, 36, 10, 20, 30);
        EXPECT_TRUE(writer->writeFrame(frame.planes, frame.linesize, 64, 36));
        resizeObject(size);
        EXPECT_FALSE(writer->isReaderAttached());
        EXPECT_FALSE(writer->writeFrame(frame.planes, frame.linesize, 64, 36));
        // Closing and destroying must also keep off the view, since marking the ring closed is a
        // store into the header.
        writer->close();
        writer.reset();
        // Lets the cut object vanish. Were it still held, the next round would meet an object too
        // small for its ring and creation would fail.
        reader.close();
    }
}

TEST_F(WriterTest, ObjectLeftSmallerThanTheRingIsNotUsed) {
    // A reader still holds a ring of a smaller size (or a stranger truncated it).
    FileMapping holder = FileMapping::create(kRingName, 4096);
    ASSERT_TRUE(holder.valid());
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    EXPECT_FALSE(writer.created());
    Frame frame(64, 36, 10, 20, 30);
    EXPECT_FALSE(writer.writeFrame(frame.planes, frame.linesize, 64, 36));
    EXPECT_FALSE(writer.isReaderAttached());
}

TEST_F(WriterTest, CloseLeavesStateClosedForAReaderStillHoldingTheRing) {
    auto writer = std::make_unique<SharedQueueWriter>(kFormatI420, 64, 36, 30, 3);
    // Opened before the close, as it is this handle that keeps the object alive for the checks
    // that follow.
    FileMapping mapping = view();
    writer->close();
    EXPECT_EQ(header(mapping)->state, kRingClosed);
    // Created again while the reader holds it: the same object, its header rewritten.
    header(mapping)->reader_attached = 1;
    writer = std::make_unique<SharedQueueWriter>(kFormatI420, 64, 36, 30, 3);
    ASSERT_TRUE(writer->created());
    EXPECT_EQ(header(mapping)->state, kRingCreated);
    EXPECT_EQ(header(mapping)->reader_attached, 0);
    // The writer goes first and the reader's view second, so it is the view's close that removes
    // the name.
    writer.reset();
    mapping.close();
    EXPECT_FALSE(view().valid()) << "the last handle took the ring with it";
}

} // namespace
} // namespace lumora::vcam
