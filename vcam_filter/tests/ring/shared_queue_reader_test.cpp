/*
 * Checks the ring's reader against a ring laid out by hand in the same process: where its index
 * starts, how it trails the writer, and what it reports once the header, the slots or the object's
 * size are wrong. A typical test builds a TestRing, opens the fixture's reader on it, writes
 * frames and compares what take() gives. The expected values rest on two facts of TestRing: with
 * three slots the read delay is 3 / 3 = 1, and the state turns ready only when the writer wraps to
 * slot 0.
 */
#include "ring/shared_queue_reader.h"

#include "testing/test_ring.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace lumora::vcam {
namespace {

using test::TestRing;

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnRingNamespace(::testing::UnitTest::GetInstance()->current_test_info()->name());
        converter_.setDestination(64, 36);
        // YUY2 takes two bytes a pixel, so 64 * 36 * 2 = 4608. The fill 0xEE is 238, a luma no
        // test writes, so a take that reported success without converting would not match an
        // expected value.
        output_.assign(64 * 36 * 2, 0xEE);
    }
    void TearDown() override {
        // Also runs on a reader that never opened or is closed already. The test's local ring is
        // destroyed by now, while the reader may still hold its own view.
        shared_queue_close(&reader_, &converter_);
        ::unsetenv("LUMORA_SHM_NAMESPACE");
    }
    // The luma of the frame taken, or -1 when none was.
    int take() {
        std::int64_t timestamp = 0;
        if (!shared_queue_get_video(&reader_, &converter_, output_.data(), &timestamp)) {
            return -1;
        }
        // Set on success only: after a -1 it still holds the timestamp of the last frame taken.
        lastTimestamp_ = timestamp;
        return test::firstLuma(output_.data());
    }
    SharedQueueReader reader_;
    FrameConverter converter_;
    std::vector<std::uint8_t> output_;
    std::int64_t lastTimestamp_ = 0;
};

TEST_F(ReaderTest, OpenFailsWithoutARing) {
    EXPECT_FALSE(shared_queue_open(&reader_));
}

TEST_F(ReaderTest, TrailsTheWriterByOneFrameFromTheReadDelay) {
    TestRing ring(64, 36, 3);
    ASSERT_TRUE(shared_queue_open(&reader_));
    EXPECT_EQ(ring.header()->reader_attached, 1);
    ASSERT_TRUE(share_queue_init_index(&reader_));
    // write_index is 0 and the delay 1, so the index wraps backwards: 0 - 1 + 3 = 2.
    EXPECT_EQ(reader_.index, 2);
    ring.writeFrame(10, 1000);
    ring.writeFrame(11, 1001);
    // Slots 0 and 1 are filled, but the writer has not wrapped, so the state is still
    // kRingCreated.
    EXPECT_EQ(take(), -1);
    ring.writeFrame(12, 1002);
    EXPECT_EQ(take(), -1) << "slot 2 is the one written last";
    // Goes to slot 0 and moves write_index off slot 2, which releases frame 12.
    ring.writeFrame(13, 1003);
    EXPECT_EQ(take(), 12);
    EXPECT_EQ(lastTimestamp_, 1002);
    EXPECT_EQ(take(), -1);
    ring.writeFrame(14, 1004);
    EXPECT_EQ(take(), 13);
    // These fill slots 2 and 0 while the reader waits at slot 1, so 14 and 15 are due and 16 is
    // held back as the newest.
    ring.writeFrame(15, 1005);
    ring.writeFrame(16, 1006);
    EXPECT_EQ(take(), 14);
    EXPECT_EQ(take(), 15);
    EXPECT_EQ(take(), -1);
}

TEST_F(ReaderTest, SingleSlotRingNeverGivesAFrame) {
    TestRing ring(64, 36, 1);
    ASSERT_TRUE(shared_queue_open(&reader_));
    ASSERT_TRUE(share_queue_init_index(&reader_));
    // write_index is 0 after each write, so the only slot the reader can wait at is always the one
    // written last.
    for (int i = 0; i < 4; ++i) {
        ring.writeFrame(static_cast<std::uint8_t>(i), i);
        EXPECT_EQ(take(), -1);
    }
}

TEST_F(ReaderTest, FramesWrittenBeforeTheIndexIsPlacedAreNeverTaken) {
    TestRing ring(64, 36, 3);
    // Five frames go to slots 0, 1, 2, 0, 1 and leave write_index at 1, so the index lands on 0.
    for (int i = 0; i < 5; ++i) {
        ring.writeFrame(static_cast<std::uint8_t>(i), i);
    }
    ASSERT_TRUE(shared_queue_open(&reader_));
    EXPECT_EQ(take(), -1) << "the first call places the index";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(take(), -1);
    }
    // The index was placed behind the writer, so the frame of the slot it waits at
    // comes first; none of the earlier frames ever does.
    ring.writeFrame(50, 50);
    // Lands in slot 0, where the reader waits. It then moves to slot 1, which frame 52 has made
    // the newest.
    ring.writeFrame(51, 51);
    ring.writeFrame(52, 52);
    EXPECT_EQ(take(), 51);
    EXPECT_EQ(take(), -1);
}

TEST_F(ReaderTest, CloseDetachesAndForgetsTheIndex) {
    TestRing ring(64, 36, 3);
    ASSERT_TRUE(shared_queue_open(&reader_));
    share_queue_init_index(&reader_);
    shared_queue_close(&reader_, &converter_);
    EXPECT_EQ(ring.header()->reader_attached, 0);
    EXPECT_EQ(reader_.index, -1);
    EXPECT_EQ(reader_.header, nullptr);
    EXPECT_EQ(converter_.context, nullptr);
}

TEST_F(ReaderTest, PeekReportsTheRingAndRefusesAZeroInterval) {
    TestRing ring(64, 36, 3);
    int format = -1, width = 0, height = 0;
    std::int64_t interval = 0;
    EXPECT_TRUE(shared_queue_peek(&format, &width, &height, &interval));
    EXPECT_EQ(format, 0);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 36);
    // The header holds 33333333; peek gives a hundredth of it, cut to a whole number.
    EXPECT_EQ(interval, 333333);
    // 99 / 100 is 0 in whole numbers, so this nonzero field still yields a zero interval.
    ring.header()->frame_interval = 99;
    EXPECT_FALSE(shared_queue_peek(&format, &width, &height, &interval));
}

// Every corruption must end in "no frame", never in a read outside the mapping; a header
// whose slots do not fit the object also reads as a closed ring, so the pin lets go of
// it and shows its placeholders at once.
TEST_F(ReaderTest, CorruptedHeaderOrSlotGivesNoFrame) {
    struct Corruption {
        const char* what;
        std::function<void(TestRing&)> corrupt;
        // True when the ring must read as closed; false when it stays ready and only the frame is
        // refused.
        bool headerBad;
    };
    const std::vector<Corruption> corruptions = {
        {"header size 0", [](TestRing& r) { r.header()->header_size = 0; }, true},
        {"header size past the end", [](TestRing& r) { r.header()->header_size = 1 << 30; }, true},
        {"slot count huge", [](TestRing& r) { r.header()->slot_count = 1 << 30; }, true},
        {"slot count negative", [](TestRing& r) { r.header()->slot_count = -3; }, true},
        {"slot count one too many", [](TestRing& r) { r.header()->slot_count = 4; }, true},
        {"slot size below its header", [](TestRing& r) { r.header()->slot_size = 10; }, true},
        {"slot size huge", [](TestRing& r) { r.header()->slot_size = 0x7FFFFFFF; }, true},
        {"slot header size huge", [](TestRing& r) { r.header()->slot_header_size = 0x7FFFFFF0; }, true},
        {"format unknown", [](TestRing& r) { r.header()->format = 77; }, false},
        {"format none", [](TestRing& r) { r.header()->format = -1; }, false},
        {"slot taller than its data",
         [](TestRing& r) {
             for (int i = 0; i < 3; ++i) {
                 r.slot(i)->height = 100000;
             }
         },
         false},
        {"slot width negative",
         [](TestRing& r) {
             for (int i = 0; i < 3; ++i) {
                 r.slot(i)->width = -64;
             }
         },
         false},
        {"linesize huge",
         [](TestRing& r) {
             // 0x40000000 times 18 chroma rows is about 19.3 billion, which a 32-bit product could
             // not hold.
             for (int i = 0; i < 3; ++i) {
                 r.slot(i)->linesize[2] = 0x40000000;
             }
         },
         false},
        {"linesize negative",
         [](TestRing& r) {
             // A sum of plane sizes alone would let this pass: -64 * 36 + 2 * 32 * 18 = -1152,
             // below the 3456 bytes a slot has.
             for (int i = 0; i < 3; ++i) {
                 r.slot(i)->linesize[0] = -64;
             }
         },
         false},
        {"odd height claims one chroma row too many",
         [](TestRing& r) {
             // 37 rows need 19 chroma rows: 64 * 37 + 2 * 32 * 19 = 3584 bytes, more than the
             // slot's 3456.
             for (int i = 0; i < 3; ++i) {
                 r.slot(i)->height = 37;
             }
         },
         false},
    };
    for (const auto& [what, corrupt, headerBad] : corruptions) {
        SCOPED_TRACE(what);
        TestRing ring(64, 36, 3);
        ASSERT_TRUE(shared_queue_open(&reader_));
        share_queue_init_index(&reader_);
        // Four frames leave write_index at 0 and the reader at slot 2, so an intact ring would
        // give luma 2 here. A -1 below is therefore due to the corruption.
        for (int i = 0; i < 4; ++i) {
            ring.writeFrame(static_cast<std::uint8_t>(i), i);
        }
        corrupt(ring);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(take(), -1);
        }
        EXPECT_EQ(ringState(reader_), headerBad ? kRingClosed : kRingReady);
        // Puts the index back to -1, so the next pass places it afresh on a new ring.
        shared_queue_close(&reader_, &converter_);
    }
}

TEST_F(ReaderTest, TruncatedMappingGivesNoFrame) {
    // The header describes three slots of 64x36, the object holds only the header.
    TestRing ring(64, 36, 3, kFormatI420, kRingHeaderSize + 100);
    // Set by hand because writeFrame would write its pixels past the end of this short object.
    ring.header()->state = kRingReady;
    ring.header()->write_index = 0;
    ASSERT_TRUE(shared_queue_open(&reader_));
    EXPECT_FALSE(share_queue_init_index(&reader_));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(take(), -1);
    }
    EXPECT_EQ(ringState(reader_), kRingClosed) << "its state claims ready, its slots do not fit";
}

// The object shrunk under an open reader: its view still spans the old size, but the
// pages past the new end are gone and touching them raises SIGBUS.
TEST_F(ReaderTest, ShrunkRingReadsAsClosedWithoutAFault) {
    const std::size_t slot = 64 * 36 * 3 / 2 + kSlotHeaderSize;
    const std::size_t full = 3 * slot + kRingHeaderSize;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{40}, std::size_t{kRingHeaderSize}, kRingHeaderSize + slot + 10, full - 1}) {
        SCOPED_TRACE(size);
        TestRing ring(64, 36, 3);
        ASSERT_TRUE(shared_queue_open(&reader_));
        ASSERT_TRUE(share_queue_init_index(&reader_));
        for (int i = 0; i < 4; ++i) {
            ring.writeFrame(static_cast<std::uint8_t>(i), i);
        }
        // From here on the test stays away from ring.header() and the slots, since the ring's own
        // view would fault too.
        ASSERT_TRUE(TestRing::shrinkTo(size));
        EXPECT_EQ(ringState(reader_), kRingClosed);
        assertReaderAttached(&reader_);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(take(), -1);
        }
        EXPECT_EQ(validLayout(reader_), std::nullopt);
        shared_queue_close(&reader_, &converter_);
        EXPECT_EQ(reader_.header, nullptr);
        int format = 0, width = 0, height = 0;
        std::int64_t interval = 0;
        if (size < kRingHeaderSize) {
            EXPECT_FALSE(shared_queue_peek(&format, &width, &height, &interval));
        }
        ring.release();
    }
}

TEST_F(ReaderTest, RandomHeadersNeverCrashTheReader) {
    std::mt19937 random(1234);
    TestRing ring(64, 36, 3);
    ASSERT_TRUE(shared_queue_open(&reader_));
    for (int round = 0; round < 2000; ++round) {
        // Four writes over three slots wrap at least once, so state and write_index are valid
        // again whatever the last round left in them.
        for (int i = 0; i < 4; ++i) {
            ring.writeFrame(static_cast<std::uint8_t>(i), i);
        }
        // Scramble a few header or slot-header words, sometimes to extreme values.
        auto* words = reinterpret_cast<std::int32_t*>(ring.data());
        // Counts the 32-bit words of the whole ring, pixels included; it bounds the write to
        // slotWord.
        const int wordsInHeaders = (kRingHeaderSize + 3 * (64 * 36 * 3 / 2 + kSlotHeaderSize)) / 4;
        for (int k = 0; k < 3; ++k) {
            const int word = static_cast<int>(random() % 16);
            const std::int32_t values[] = {0, -1, 1, 0x7FFFFFFF, static_cast<std::int32_t>(random())};
            words[word] = values[random() % 5];
        }
        // Picks one of the first eight words of a random slot; the byte offset is divided by 4 to
        // index words.
        const int slotWord =
            (kRingHeaderSize + static_cast<int>(random() % 3) * (64 * 36 * 3 / 2 + kSlotHeaderSize)) / 4 +
            static_cast<int>(random() % 8);
        if (slotWord < wordsInHeaders) {
            words[slotWord] = static_cast<std::int32_t>(random());
        }
        // The result is not checked, since a scramble may leave a valid frame; returning at all is
        // the test.
        take();
        take();
        // Put the layout back for the next round.
        TestRing* fresh = &ring;
        // slot_count matters to the writer as well: writeFrame wraps only when its position equals
        // it, so a leftover huge value would send it past slot 2 and out of the mapping.
        fresh->header()->header_size = kRingHeaderSize;
        fresh->header()->slot_header_size = kSlotHeaderSize;
        fresh->header()->slot_size = 64 * 36 * 3 / 2 + kSlotHeaderSize;
        fresh->header()->slot_count = 3;
        fresh->header()->format = kFormatI420;
    }
    SUCCEED();
}

} // namespace
} // namespace lumora::vcam
