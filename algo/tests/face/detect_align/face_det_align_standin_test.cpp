// Detection with alignment on the stand-in networks, from the prepared
// configurations to the landmarks: the detector finds the bright square, the
// aligner puts its ring of points around the square's centre.
#include "faceda_test_support.h"

#include "../../support/temp_dir.h"

#include "standin_models.h"

#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_face_da.h"
#include "tqlu/security/archive_password.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace faceda_test {
namespace {

namespace fs = std::filesystem;

cv::Point2f Mean(const std::vector<cv::Point2f>& points) {
    cv::Point2f sum(0, 0);
    for (const cv::Point2f& point : points)
        sum += point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

class StandinDATest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        m_savedAppPath = AlgoConfigs::m_appPath.get();
        fs::create_directories(m_app / "models" / "fd");
        fs::create_directories(m_app / "models" / "fa");
        fs::copy_file(fs::path(TQALGO_TEST_APP_DIR) / "libTQAlgo.so", m_app / "libTQAlgo.so");
        fs::copy_file(lumora::standin::kTQFaceDet.archivePath, m_app / "models" / "fd" / "TQFaceDet.edat");
        fs::copy_file(lumora::standin::kY7Face.archivePath, m_app / "models" / "fd" / "TQY7Face.edat");
        fs::copy_file(lumora::standin::kYXFace.archivePath, m_app / "models" / "fd" / "TQYXFace.edat");
        fs::copy_file(lumora::standin::kTQFaceAlign.archivePath, m_app / "models" / "fa" / "TQFaceAlign.edat");
        AlgoConfigs::m_appPath = m_app;
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);

        _AlgoParam param;
        param.appPath = m_app;
        param.storePath = m_temp / "store";
        ASSERT_TRUE(TQFaceDA::GetBestConfigByDeviceInfo(param, _LogParam{}));
        ASSERT_TRUE(m_da.Init(fs::path()));
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = m_savedAppPath;
    }
    // A white 16-pixel square on black at the detector's input size.
    static cv::Mat Square(int x, int y) {
        cv::Mat frame(352, 640, CV_8UC3, cv::Scalar::all(0));
        cv::rectangle(frame, cv::Rect(x, y, 16, 16), cv::Scalar::all(255), cv::FILLED);
        return frame;
    }

    algo_test::TempDir m_temp;
    fs::path m_app = m_temp / "app";
    fs::path m_savedAppPath;
    TQFaceDA m_da;
};

TEST_F(StandinDATest, AlignsTheDetectedFace) {
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(Square(160, 96), faces, false));
    ASSERT_EQ(faces.size(), 1u);
    const _FaceInfo& face = faces[0];
    EXPECT_NEAR((face.detBox.x1 + face.detBox.x2) / 2, 168.f, 2.f);
    EXPECT_NEAR((face.detBox.y1 + face.detBox.y2) / 2, 104.f, 2.f);
    ASSERT_EQ(face.landmarks.size(), 68u);
    const cv::Point2f centre = Mean(face.landmarks);
    EXPECT_NEAR(centre.x, 168.f, 1.5f);
    EXPECT_NEAR(centre.y, 104.f, 1.5f);
    // The ring's radius is an eighth of the crop's side.
    const float side = face.extendBox.x2 - face.extendBox.x1;
    EXPECT_NEAR(side, 1.4f * (face.detBox.x2 - face.detBox.x1), 1.f);
    EXPECT_NEAR(face.alignBox.x2 - face.alignBox.x1, side / 4, 2.f);
    EXPECT_EQ(face.alignBox.score, face.detBox.score);

    std::vector<_FaceBox> boxes;
    ASSERT_TRUE(m_da.Process(Square(160, 96), boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, face.detBox.x1);
}

TEST_F(StandinDATest, TrackingStaysOnTheSquareAndDetectsAgainOnASceneChange) {
    std::vector<_FaceInfo> faces;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(m_da.Process(Square(160, 96).getUMat(cv::ACCESS_READ), faces, true)) << "frame " << frame;
        ASSERT_EQ(faces.size(), 1u) << "frame " << frame;
        // The tracked boxes shrink to the stand-in's ring and the crops' truncation
        // moves them by a pixel or so per frame.
        const cv::Point2f centre = Mean(faces[0].landmarks);
        EXPECT_NEAR(centre.x, 168.f, 5.f) << "frame " << frame;
        EXPECT_NEAR(centre.y, 104.f, 5.f) << "frame " << frame;
    }
    // Another background and the square elsewhere: the detector finds it there.
    cv::Mat moved = Square(400, 208);
    moved.setTo(cv::Scalar::all(40), moved == 0);
    ASSERT_TRUE(m_da.Process(moved, faces, true));
    ASSERT_EQ(faces.size(), 1u);
    const cv::Point2f centre = Mean(faces[0].landmarks);
    EXPECT_NEAR(centre.x, 408.f, 1.5f);
    EXPECT_NEAR(centre.y, 216.f, 1.5f);

    cv::Mat overlay(352, 640, CV_8UC3, cv::Scalar::all(0));
    m_da.DrawFaceInfo(overlay);
    EXPECT_EQ(overlay.at<cv::Vec3b>(cvRound(centre.y), cvRound(faces[0].alignBox.x1)), cv::Vec3b(255, 255, 0));
}

} // namespace
} // namespace faceda_test
