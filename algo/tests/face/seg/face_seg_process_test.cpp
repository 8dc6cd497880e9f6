// The face segmenter's run on a scripted back end: the mask from the network's
// output plane, and the frame handed back whenever no mask can be made.
#include "seg_test_support.h"

#include "face/seg/face_seg.h"
#include "tqalgo/tq_face_seg.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace faceseg_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Checked while compiling, so making the class copyable breaks the build before a test can run.
static_assert(!std::is_copy_constructible_v<TQFaceSeg> && !std::is_copy_assignable_v<TQFaceSeg>,
              "a copy would share the loaded network");

// 60 of 178 columns is 33.7 % of the width. In a frame 1280 wide the edge falls near column 431,
// well clear of the columns 128, 768 and 1279 that ExpectLeftBright samples.
constexpr int kBrightColumns = 60;

// Columns left of kBrightColumns above 1, the rest below 0: a mask that is 255 on the
// left third of the frame and 0 elsewhere, if the plane is read as 218 rows of 178.
void FillLeftBright(std::vector<float>& plane) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(plane.size(), static_cast<size_t>(kNetHeight * kNetWidth));
    for (int y = 0; y < kNetHeight; ++y)
        for (int x = 0; x < kNetWidth; ++x)
            plane[static_cast<size_t>(y * kNetWidth + x)] = x < kBrightColumns ? 2.f : -1.f;
}

void ExpectLeftBright(const cv::Mat& mask, cv::Size size) {
    ASSERT_EQ(mask.size(), size);
    ASSERT_EQ(mask.type(), CV_8UC1);
    // Top, middle and bottom rows are sampled because a wrong row length shows as drift: read with
    // 218 values per row, the bright run would shift by 218 - 178 = 40 columns from one row to the
    // next.
    for (const int y : {0, size.height / 2, size.height - 1}) {
        EXPECT_EQ(mask.at<uint8_t>(y, size.width / 10), 255) << "row " << y;
        EXPECT_EQ(mask.at<uint8_t>(y, size.width * 6 / 10), 0) << "row " << y;
        EXPECT_EQ(mask.at<uint8_t>(y, size.width - 1), 0) << "row " << y;
    }
}

// Members are built in the order they are declared and destroyed in reverse, so the scripted back
// end exists before the segmenter and outlives it. Keep that order.
class SegProcessTest : public algo_test::LoggedTest {
protected:
    void InitSeg() {
        FSParam param;
        param.inferParam.inferenceType = kInferOnnxRuntime;
        ASSERT_TRUE(m_seg.Init(param));
        // Drops whatever Init logged, so the error lists compared later hold only what Process
        // wrote.
        algo_test::TestLog().clear();
    }
    // Call it after InitSeg, as it goes through the engine in m_backEnd.last. It returns a
    // reference, so values written here are the ones the next Process turns into a mask.
    std::vector<float>& Plane() { return m_backEnd.last->Buffer("698"); }

    ScriptedBackEnd m_backEnd{SegTensors()};
    FaceSeg m_seg;
};

TEST_F(SegProcessTest, BeforeInitTheFrameComesBack) {
    const cv::Mat frame(72, 128, CV_8UC3, cv::Scalar::all(50));
    cv::Mat mask;
    EXPECT_FALSE(m_seg.Process(frame, mask));
    // Equal data pointers mean that mask and frame share their pixels. A UMat has no such host
    // pointer, so the check below compares the storage handle u.
    EXPECT_EQ(mask.data, frame.data) << "the frame itself, not a copy";

    const cv::UMat uframe = frame.getUMat(cv::ACCESS_READ);
    cv::UMat umask;
    EXPECT_FALSE(m_seg.Process(uframe, umask));
    EXPECT_EQ(umask.u, uframe.u);

    const LogEntry notReady = Error("FaceSeg::SegProcess", "FaceSeg is not initialized.");
    const LogEntry failed = Error("FaceSeg::Process", "Process failed.");
    // Each failed call logs twice, the inner step first and Process after it; the cv::Mat call and
    // the cv::UMat call give the same pair.
    EXPECT_THAT(Errors(), ElementsAre(notReady, failed, notReady, failed));
}

TEST_F(SegProcessTest, MaskFollowsTheOutputPlaneAtEveryFrameSize) {
    InitSeg();
    FillLeftBright(Plane());
    // The plane is filled once and serves every run. The last size equals the network's own, so
    // that mask has the plane's dimensions already.
    for (const cv::Size size : {cv::Size(1280, 720), cv::Size(640, 480), cv::Size(97, 61), cv::Size(178, 218)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const cv::Mat frame(size, CV_8UC3, cv::Scalar::all(128));
        cv::Mat mask;
        ASSERT_TRUE(m_seg.Process(frame, mask));
        ExpectLeftBright(mask, size);

        cv::UMat umask;
        ASSERT_TRUE(m_seg.Process(frame.getUMat(cv::ACCESS_READ), umask));
        const cv::Mat fromUMat = umask.getMat(cv::ACCESS_READ);
        // NORM_INF is the largest difference of any pixel, so both forms must agree exactly.
        EXPECT_EQ(cv::norm(fromUMat, mask, cv::NORM_INF), 0.0);
    }
    EXPECT_TRUE(Errors().empty());
}

// A network that answers for a batch of pictures is taken at its first picture.
class SegBatchTest : public algo_test::LoggedTest {};

TEST_F(SegBatchTest, MaskComesFromTheFirstPictureOfABatch) {
    // The fixture of the other cases declares one plane; this back end declares two, so the case
    // builds its own segmenter as well.
    ScriptedBackEnd backEnd(WithOutputShape({2, kNetHeight, kNetWidth}));
    FaceSeg seg;
    FSParam param;
    param.inferParam.inferenceType = kInferOnnxRuntime;
    ASSERT_TRUE(seg.Init(param));
    std::vector<float>& planes = backEnd.last->Buffer("698");
    ASSERT_EQ(planes.size(), static_cast<size_t>(2 * kNetHeight * kNetWidth));
    std::vector<float> first(static_cast<size_t>(kNetHeight * kNetWidth));
    FillLeftBright(first);
    std::copy(first.begin(), first.end(), planes.begin());
    // The planes lie one after the other, 218 * 178 = 38804 values each. With the second all
    // bright, a mask taken from it would be 255 in the right-hand columns, where ExpectLeftBright
    // wants 0.
    std::fill(planes.begin() + static_cast<std::ptrdiff_t>(first.size()), planes.end(), 2.f); // all bright

    const cv::Mat frame(60, 80, CV_8UC3, cv::Scalar::all(0));
    cv::Mat mask;
    ASSERT_TRUE(seg.Process(frame, mask));
    ExpectLeftBright(mask, frame.size());
}

// Each run gives a mask of its own: an earlier one stays as it was.
TEST_F(SegProcessTest, EveryRunReplacesTheMask) {
    InitSeg();
    const cv::Mat frame(48, 64, CV_8UC3, cv::Scalar::all(0));
    FillLeftBright(Plane());
    cv::Mat mask;
    ASSERT_TRUE(m_seg.Process(frame, mask));
    // Copies only the header, so first and mask share pixels. If the next run wrote into that
    // buffer instead of giving mask a new one, first would change too.
    const cv::Mat first = mask;

    Plane().assign(Plane().size(), 0.5f);
    ASSERT_TRUE(m_seg.Process(frame, mask));

    // The comparison yields 255 wherever a pixel differs from 128, the value for 0.5, so a count
    // of 0 means that all match.
    EXPECT_EQ(cv::countNonZero(mask != 128), 0);
    ExpectLeftBright(first, frame.size());
}

TEST_F(SegProcessTest, EmptyFrameFailsWithTheEmptyFrameAsMask) {
    InitSeg();
    // Starts non-empty, so an empty mask afterwards proves that the failed call replaced it.
    cv::Mat mask(4, 4, CV_8UC1, cv::Scalar::all(1));
    EXPECT_FALSE(m_seg.Process(cv::Mat(), mask));
    EXPECT_TRUE(mask.empty());
    cv::UMat umask(4, 4, CV_8UC1, cv::Scalar::all(1));
    EXPECT_FALSE(m_seg.Process(cv::UMat(), umask));
    EXPECT_TRUE(umask.empty());

    const LogEntry engineFailed = Error("FaceSeg::SegProcess", "FaceSeg->Process failed.");
    const LogEntry failed = Error("FaceSeg::Process", "Process failed.");
    // Other errors may be logged besides these two, but the one from Process has to come last.
    EXPECT_THAT(Errors(), IsSupersetOf({engineFailed, failed}));
    EXPECT_EQ(Errors().back(), failed);
    // The empty frame is turned down before the scripted network is run.
    EXPECT_EQ(m_backEnd.last->runs, 0);
}

TEST_F(SegProcessTest, RunWithoutTheOutputGivesTheFrameBack) {
    InitSeg();
    const cv::Mat frame(72, 128, CV_8UC3, cv::Scalar::all(50));
    // The failure is logged from the innermost step outwards, one entry at each level.
    const std::vector<LogEntry> expected = {Error("FaceSeg::GetOutData", "698's out not found."),
                                            Error("FaceSeg::SegProcess", "GetOutData failed."),
                                            Error("FaceSeg::Process", "Process failed.")};
    for (const char* how : {"omitted", "nulled"}) {
        SCOPED_TRACE(how);
        algo_test::TestLog().clear();
        // Both sets are emptied on each pass, so the second pass tests "nulled" alone and not
        // together with the "omitted" left by the first.
        m_backEnd.last->omitted.clear();
        m_backEnd.last->nulled.clear();
        (std::string(how) == "omitted" ? m_backEnd.last->omitted : m_backEnd.last->nulled).insert("698");
        cv::Mat mask;
        EXPECT_FALSE(m_seg.Process(frame, mask));
        EXPECT_EQ(mask.data, frame.data);
        EXPECT_EQ(Errors(), expected);
    }
}

TEST_F(SegProcessTest, UninitLeavesTheSegmenterUsable) {
    InitSeg();
    FillLeftBright(Plane());
    // There is no second Init. The run after Uninit must still work and read the plane that was
    // filled before it.
    m_seg.Uninit();
    const cv::Mat frame(60, 80, CV_8UC3, cv::Scalar::all(0));
    cv::Mat mask;
    ASSERT_TRUE(m_seg.Process(frame, mask));
    ExpectLeftBright(mask, frame.size());
}

} // namespace
} // namespace faceseg_test
