// The face detector with its real networks: the preset file they write together,
// and detection on the stand-in models from preparation to the boxes.
#include "../../support/engine_presets.h"
#include "face_test_support.h"

#include "standin_models.h"

#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_face_det.h"
#include "tqlu/security/archive_password.h"

#include <gmock/gmock.h>

#include <opencv2/imgproc.hpp>

#include <chrono>

namespace face_test {
namespace {

using ::testing::ElementsAre;

// cpu.ini as the module and its three networks write it; @CACHE@ stands for the
// module's cache folder. An empty list is written "key =" and, once the file has
// been read and written again by the next network, "key = ".
const char* const kCpuPreset = "\n"
                               "[FaceDet]\n"
                               "algoType = 2\n"
                               "detThreshold = 0.8\n"
                               "\n"
                               "[FaceDetModelParam]\n"
                               "colorType = 1\n"
                               "dynamicNames = \n"
                               "dynamicShapes = \n"
                               "isEncrypted = 1\n"
                               "isScale255 = 0\n"
                               "means = 104 117 123\n"
                               "modelPath = models/fd/TQFaceDet.edat\n"
                               "precision = fp32\n"
                               "scaleType = 1\n"
                               "stds = 1 1 1\n"
                               "\n" ALGO_TEST_CPU_ENGINE_SECTIONS "\n"
                               "[Y7FaceDetModelParam]\n"
                               "colorType = 2\n"
                               "dynamicNames = \n"
                               "dynamicShapes = \n"
                               "isEncrypted = 1\n"
                               "isScale255 = 1\n"
                               "means = 0 0 0\n"
                               "modelPath = models/fd/TQY7Face.edat\n"
                               "precision = fp32\n"
                               "scaleType = 3\n"
                               "stds = 1 1 1\n"
                               "\n"
                               "[YXFaceDetModelParam]\n"
                               "colorType = 1\n"
                               "dynamicNames =\n"
                               "dynamicShapes =\n"
                               "isEncrypted = 1\n"
                               "isScale255 = 0\n"
                               "means = 0 0 0\n"
                               "modelPath = models/fd/TQYXFace.edat\n"
                               "precision = fp32\n"
                               "scaleType = 2\n"
                               "stds = 1 1 1\n";

using algo_test::ReplaceAll;

// Derives from the fixture without fakes, so the preset checked here is the text that the real
// networks write.
class RealNetworksTest : public FaceModuleTest {};

TEST_F(RealNetworksTest, EmptyStoreGetsExactlyTheCpuPresetAndKeepsIt) {
    fs::path chosen;
    ASSERT_TRUE(TQFaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
    // The cache folder differs from run to run, so the expected text is completed here and the
    // file can be compared byte for byte, including the order of sections and keys.
    const std::string expected =
        ReplaceAll(ReplaceAll(kCpuPreset, "@CACHE@", CacheDir().string()), "@VERSION@", kStampedVersion);
    EXPECT_EQ(ReadText(CpuPreset()), expected);

    // Setting the write time back an hour exposes a rewrite even when the new text is identical,
    // and does not depend on how finely the file system records time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(CpuPreset(), old);
    fs::path again;
    ASSERT_TRUE(TQFaceDet::GetBestConfigByDeviceInfo(Param(), again));
    EXPECT_EQ(again, chosen);
    EXPECT_EQ(fs::last_write_time(CpuPreset()), old);
    EXPECT_EQ(ReadText(CpuPreset()), expected);
}

// An application folder as installed: the stamped library file and the three
// model archives under their shipped names.
class StandinDetectionTest : public FaceModuleTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        FaceModuleTest::SetUp();
        // The application path is static and shared by the whole process. It is saved before being
        // changed so that TearDown can put it back for the tests that follow.
        m_savedAppPath = AlgoConfigs::m_appPath.get();
        const fs::path models = m_app / "models" / "fd";
        fs::create_directories(models);
        fs::copy_file(StampedAppDir() / "libTQAlgo.so", m_app / "libTQAlgo.so");
        // The archives are copied under the names that the preset's modelPath keys give, relative
        // to the application folder. A changed name on either side would leave the network without
        // its model.
        fs::copy_file(lumora::standin::kTQFaceDet.archivePath, models / "TQFaceDet.edat");
        fs::copy_file(lumora::standin::kY7Face.archivePath, models / "TQY7Face.edat");
        fs::copy_file(lumora::standin::kYXFace.archivePath, models / "TQYXFace.edat");
        AlgoConfigs::m_appPath = m_app;
        // The preset marks all three models with isEncrypted = 1, so the password has to be set
        // before a detector loads them in Init.
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = m_savedAppPath;
    }
    // Only the application folder is replaced; the store and the other values stay those of the
    // base fixture.
    _AlgoParam AppParam() const {
        _AlgoParam param = Param();
        param.appPath = m_app;
        return param;
    }

    // Base class members are constructed before this initialiser runs, so m_temp can already be
    // used here.
    fs::path m_app = m_temp / "app";
    fs::path m_savedAppPath;
};

// Each stand-in finds a face where a bright 16-pixel cell lies, at the network's
// input size (so no letterbox moves it).
TEST_P(StandinDetectionTest, FindsTheBrightCellFromThePreparedPreset) {
    const int32_t algoType = GetParam();
    fs::path configFile;
    ASSERT_TRUE(TQFaceDet::GetBestConfigByDeviceInfo(AppParam(), configFile));
    // The preset is always written with type 2. Editing that one key selects the network under
    // test, while the model sections for all three are already in the file; for type 2 the edit
    // changes nothing.
    EditText(configFile, "algoType = 2", "algoType = " + std::to_string(algoType));

    TQFaceDet det(_LogParam{});
    // The empty path makes Init fall back on the file prepared above, and the check after it
    // confirms that the edited preset is the one in use.
    fs::path empty;
    ASSERT_TRUE(det.Init(empty));
    EXPECT_EQ(empty, configFile);

    const cv::Size size = algoType == kFaceDetYoloV7 ? cv::Size(320, 320) : cv::Size(640, 352);
    cv::Mat frame(size, CV_8UC3, cv::Scalar::all(0));
    // With a stride of 16 the square fills the cell in column 160 / 16 = 10 and row 96 / 16 = 6.
    cv::rectangle(frame, cv::Rect(160, 96, 16, 16), cv::Scalar::all(255), cv::FILLED);
    std::vector<_FaceBox> faces;
    ASSERT_TRUE(det.Process(frame, faces));

    ASSERT_EQ(faces.size(), 1u);
    // The centre of the square is 160 + 8 = 168 across and 96 + 8 = 104 down; two pixels of
    // tolerance allow for rounding in the decoded box.
    EXPECT_NEAR((faces[0].x1 + faces[0].x2) / 2, 168.f, 2.f);
    EXPECT_NEAR((faces[0].y1 + faces[0].y2) / 2, 104.f, 2.f);
    EXPECT_NEAR(faces[0].x2 - faces[0].x1, 16.f, 2.f);
    // 0.8 is the preset's detThreshold, so a box scoring less should not have been returned.
    EXPECT_GE(faces[0].score, 0.8f);
    // The type 2 network gives no landmarks, the other two give five points per face.
    EXPECT_EQ(faces[0].landmarks.size(), algoType == kFaceDetYoloX ? 0u : 5u);

    cv::Mat dark(size, CV_8UC3, cv::Scalar::all(0));
    // The list still holds the face from the first frame. A frame without faces counts as success
    // and must come back with an empty list.
    ASSERT_TRUE(det.Process(dark, faces));
    EXPECT_TRUE(faces.empty());
}

// Each value runs the whole path again, from a newly prepared preset to the boxes.
INSTANTIATE_TEST_SUITE_P(Detectors, StandinDetectionTest,
                         ::testing::Values(kFaceDetRetinaFace, kFaceDetYoloV7, kFaceDetYoloX));

} // namespace
} // namespace face_test
