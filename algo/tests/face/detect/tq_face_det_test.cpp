// The exported face detector class: its construction and what it hands on.
#include "face_test_support.h"

#include "tqalgo/tq_face_det.h"

#include <gmock/gmock.h>

#include <type_traits>

namespace face_test {
namespace {

// A copy would share the implementation and its networks.
static_assert(!std::is_copy_constructible_v<TQFaceDet>);
static_assert(!std::is_copy_assignable_v<TQFaceDet>);

using ::testing::ElementsAre;

class TQFaceDetTest : public FakeFaceModuleTest {};

TEST_F(TQFaceDetTest, LoggingConstructorSaysSoAndTheOtherIsSilent) {
    // The default constructor takes no log parameters and must leave the log empty.
    const TQFaceDet quiet;
    EXPECT_TRUE(Logged().empty());

    const TQFaceDet logged(_LogParam{plog::info, nullptr, nullptr});
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::info, "FaceDet::FaceDet", "FaceDet plog init success."}));
}

TEST_F(TQFaceDetTest, PreparesInitialisesAndDetectsThroughTheExportedClass) {
    FakeScript script;
    // Two default faces are enough, since only their number is followed through the class.
    script.faces.resize(2);
    FakeNetworks::Get().Script(kFaceDetYoloX, script);
    TQFaceDet det(_LogParam{});

    fs::path prepared;
    ASSERT_TRUE(TQFaceDet::GetBestConfigByDeviceInfo(Param(), prepared));
    EXPECT_EQ(prepared, CpuPreset());
    fs::path configFile;
    ASSERT_TRUE(det.Init(Param(), configFile));
    EXPECT_EQ(configFile, CpuPreset());
    fs::path best;
    ASSERT_TRUE(det.Init(best));
    EXPECT_EQ(best, CpuPreset());
    // The overload that takes a ready record is the last Init before the frames are processed.
    ASSERT_TRUE(det.Init(FDParam{}));

    std::vector<_FaceBox> faces;
    ASSERT_TRUE(det.Process(cv::Mat(8, 8, CV_8UC3), faces));
    EXPECT_EQ(faces.size(), 2u);
    det.Uninit();
    // Process has to work after Uninit without another Init call. Emptying the list first means
    // that the second count of two can't be left over from the Mat run.
    faces.clear();
    ASSERT_TRUE(det.Process(cv::UMat(8, 8, CV_8UC3), faces));
    EXPECT_EQ(faces.size(), 2u);
    // The UMat must reach the network through its own UMat entry, which this counter records on
    // the most recently created fake.
    EXPECT_EQ(Created().back()->umatRuns, 1);
}

} // namespace
} // namespace face_test
