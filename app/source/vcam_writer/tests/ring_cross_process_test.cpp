// The writer here, the filter's reader in a second process, meeting through the ring.
#include "lumora/process/testing/child.h"
#include "lumora/vcam/frame_ring.h"
#include "lumora/vcam_writer/shared_queue_writer.h"
#include "ring_namespace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace lumora::vcam {
namespace {

using lumora::process::testing::Child;

// Gives each test a writer in this process and line-based commands to a reader process. Frames are
// told apart by their luma value alone.
class CrossProcessRing : public test::OwnRingNamespace {
protected:
    void write(SharedQueueWriter& writer, std::uint8_t luma) {
        // The chroma stays constant. With strides of 32 and 18 chroma rows, 576 bytes of each
        // chroma buffer are used, fewer than it holds.
        std::vector<std::uint8_t> y(64 * 36, luma), u(64 * 18, 128), v(64 * 18, 128);
        const std::uint8_t* planes[3] = {y.data(), u.data(), v.data()};
        const int linesize[3] = {64, 32, 32};
        ASSERT_TRUE(writer.writeFrame(planes, linesize, 64, 36));
    }
    // The luma of the frame the reader took, -1 for none.
    static int take(Child& reader) {
        reader.send("take");
        const auto answer = reader.readLine();
        // A child that has no line left to give counts as "none" too.
        if (!answer || *answer == "none") {
            return -1;
        }
        std::istringstream fields(*answer);
        std::string word;
        int luma = -1;
        fields >> word >> luma;
        return luma;
    }
};

TEST_F(CrossProcessRing, ReaderGetsTheFramesInOrderAtTheReadDelayAndSeesTheClose) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    ASSERT_TRUE(writer.created());
    EXPECT_FALSE(writer.isReaderAttached());
    Child reader(READER_PEER, {});
    // Waiting for this line makes sure the reader has attached before the writer is asked about
    // it.
    ASSERT_EQ(reader.readLine(), "attached");
    EXPECT_TRUE(writer.isReaderAttached());

    for (std::uint8_t luma : {100, 101, 102}) {
        write(writer, luma);
        EXPECT_EQ(take(reader), -1) << "no full lap yet";
    }
    write(writer, 103);
    // The read delay is 3 / 3 = 1, so after 103 the reader gets the frame before it.
    EXPECT_NEAR(take(reader), 102, 1);
    // Without a new write, the same frame is not handed out twice.
    EXPECT_EQ(take(reader), -1);
    for (std::uint8_t luma = 104; luma < 110; ++luma) {
        write(writer, luma);
        EXPECT_NEAR(take(reader), luma - 1, 1);
    }

    writer.close();
    reader.send("state");
    EXPECT_EQ(reader.readLine(), "0");
    reader.closeInput();
    EXPECT_EQ(reader.wait(), 0);
}

TEST_F(CrossProcessRing, ReaderThatLeavesStopsTheWriterAndALateOneGetsNoStaleFrame) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    {
        Child reader(READER_PEER, {});
        ASSERT_EQ(reader.readLine(), "attached");
        for (std::uint8_t luma : {1, 2, 3, 4}) {
            write(writer, luma);
        }
        reader.closeInput();
        EXPECT_EQ(reader.wait(), 0);
    }
    // This call also clears the ready flags. The slots still hold lumas 4, 2 and 3, which the late
    // reader must not get.
    EXPECT_FALSE(writer.isReaderAttached());
    Child late(READER_PEER, {});
    ASSERT_EQ(late.readLine(), "attached");
    EXPECT_EQ(take(late), -1);
    // Writing continues at slot 1, so these three frames fill slots 1, 2 and 0 and complete a lap.
    write(writer, 200);
    write(writer, 201);
    write(writer, 202);
    const int first = take(late);
    // The bound is 199 because a luma may come back one step off, as in the other checks.
    EXPECT_GE(first, 199) << "only frames written after it came";
}

TEST_F(CrossProcessRing, ReaderKilledWhileAttachedIsNoReaderAnyMore) {
    SharedQueueWriter writer(kFormatI420, 64, 36, 30, 3);
    Child reader(READER_PEER, {});
    ASSERT_EQ(reader.readLine(), "attached");
    for (std::uint8_t luma : {1, 2, 3, 4}) {
        write(writer, luma);
    }
    EXPECT_NEAR(take(reader), 3, 1);
    EXPECT_TRUE(writer.isReaderAttached());
    // No chance to clear its flag: the flag stays, the reader is gone.
    reader.kill();
    // The reader's flag is still set, so this answer comes from othersPresent() finding no other
    // open handle.
    EXPECT_FALSE(writer.isReaderAttached());

    // A later reader is seen again, and so is its end.
    Child next(READER_PEER, {});
    // Attaching again works on the same ring; the writer was not re-created after the kill.
    ASSERT_EQ(next.readLine(), "attached");
    EXPECT_TRUE(writer.isReaderAttached());
    next.kill();
    EXPECT_FALSE(writer.isReaderAttached());
}

} // namespace
} // namespace lumora::vcam
