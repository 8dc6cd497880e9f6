// The keystone module on its stand-in networks through ONNX Runtime: the archive laid
// out under an application folder as shipped, the preset written and chosen by the
// module itself, corners found in frames of every shape and a frame warped onto them.
#include "keystone_test_support.h"

#include "infer/infer_engine_factory.h"
#include "keystone/kst_preprocess.h"
#include "tqalgo/tq_keystone.h"

#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

namespace keystone_test {
namespace {

using ::testing::Contains;

// The stand-in corners of a frame: the picture's, mapped back through the crop.
std::vector<cv::Point2f> FrameCorners(cv::Size frame) {
    // The real preprocessing runs on a black frame just to learn the picture size, scale and
    // offset that belong to this frame size; the pixels play no part. EXPECT is used because
    // ASSERT cannot return from a function that has a result.
    cv::Mat picture;
    KstPreInfo info;
    EXPECT_TRUE(BaseKstPreProcess(cv::Mat(frame, CV_8UC3, cv::Scalar::all(0)), cv::Size(640, 480), picture, info));
    std::vector<cv::Point2f> corners;
    // The crop cuts along one axis, so the offset is added to y or to x but not to both. With
    // scale 1.5 and an offset of 160 on the columns, picture point (100, 50) becomes (1.5 * 100 +
    // 160, 1.5 * 50) = (310, 75).
    for (const cv::Point2f& p : StandinPictureCorners(picture.size()))
        corners.push_back(info.offsetOnRows ? cv::Point2f(info.scale * p.x, info.scale * p.y + info.offset)
                                            : cv::Point2f(info.scale * p.x + info.offset, info.scale * p.y));
    return corners;
}

class KeystoneEndToEndTest : public KeystoneModuleTest {
protected:
    void SetUp() override {
        KeystoneModuleTest::SetUp();
        // A skip raised in SetUp keeps the test body from running, so the tests below can rely on
        // the back end being there.
        if (!CreateInferEngine(kInferOnnxRuntime))
            GTEST_SKIP() << "this build has no ONNX Runtime back end";
    }
};

TEST_F(KeystoneEndToEndTest, FindsTheFourCornersFromTheChosenPreset) {
    TQKeystone keystone{_LogParam{}};
    ASSERT_TRUE(keystone.Init(AppParam()));
    // The sizes cover frames wider than the 4:3 network picture, one of exactly 4:3, a portrait
    // frame, and 1000 x 900, which is landscape but narrower than 4:3.
    for (const cv::Size size :
         {cv::Size(1280, 720), cv::Size(1920, 1080), cv::Size(640, 480), cv::Size(720, 1280), cv::Size(1000, 900)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        cv::Mat frame(size, CV_8UC3);
        cv::randu(frame, 0, 255);
        std::vector<cv::Point2f> corners;
        ASSERT_TRUE(keystone.Process(frame, corners));
        ExpectCornersNear(corners, FrameCorners(size));
        // Top-right, top-left, bottom-left, bottom-right.
        EXPECT_GT(corners[0].x, corners[1].x);
        EXPECT_LT(corners[1].y, corners[2].y);

        // The same frame through the UMat overload. The tolerance is far tighter than against the
        // computed corners, as the two paths should differ by rounding at the most.
        std::vector<cv::Point2f> fromUMat;
        ASSERT_TRUE(keystone.Process(frame.getUMat(cv::ACCESS_READ), fromUMat));
        ExpectCornersNear(fromUMat, corners, 1e-3f);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeystoneEndToEndTest, WarpsAFrameOntoTheCornersItFound) {
    TQKeystone keystone;
    ASSERT_TRUE(keystone.Init(AppParam()));
    const cv::Size size(1280, 720);
    const std::vector<cv::Point2f> expected = FrameCorners(size);
    // The document: bright inside the corners, with a coloured mark by each corner.
    cv::Mat frame(size, CV_8UC3, cv::Scalar(40, 40, 40));
    // Converting to integer points rounds the corners, as fillConvexPoly needs cv::Point. The
    // painted edge can therefore lie up to half a pixel off the corners found.
    const std::vector<cv::Point> quad(expected.begin(), expected.end());
    cv::fillConvexPoly(frame, quad, cv::Scalar(220, 220, 220));
    // Blue, green, red order: red top-right, green top-left, blue bottom-left, yellow
    // bottom-right. Different colours make a swapped or rotated corner visible after the warp.
    const cv::Scalar marks[4] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    const cv::Point2f centre = (expected[0] + expected[1] + expected[2] + expected[3]) * 0.25f;
    // Each mark sits 5% of the way from its corner to the centre, so that it lies on the document
    // and the warp does not cut it off.
    for (int i = 0; i < 4; ++i)
        cv::circle(frame, expected[i] + (centre - expected[i]) * 0.05f, 8, marks[i], cv::FILLED);

    std::vector<cv::Point2f> corners;
    ASSERT_TRUE(keystone.Process(frame, corners));
    ASSERT_EQ(corners.size(), 4u);
    cv::Mat straight;
    TQKeystone::KstTransform(frame, corners, false, straight);
    ASSERT_EQ(straight.size(), size);

    // The document is upright between bands: its corner marks sit at the corners of
    // the rectangle, its grey surround is gone.
    const cv::Mat grey = straight.reshape(1, size.height);
    int left = 0;
    // In the one-channel view a pixel takes three neighbouring columns, so 3 * left to 3 * left +
    // 2 are one pixel column. The loop counts the fully black columns at the left. The frame
    // itself has no black, its darkest value being 40, so these can only be the band added by the
    // warp.
    while (left < size.width && cv::countNonZero(grey.colRange(3 * left, 3 * left + 3)) == 0)
        ++left;
    ASSERT_GT(left, 0);
    ASSERT_LT(left, size.width / 2);
    // The right band is taken to be as wide as the left one. The order is that of the corners
    // found, so index i means the same corner in rect, marks and expected.
    const cv::Point2f rect[4] = {{static_cast<float>(size.width - left), 0.f},
                                 {static_cast<float>(left), 0.f},
                                 {static_cast<float>(left), static_cast<float>(size.height)},
                                 {static_cast<float>(size.width - left), static_cast<float>(size.height)}};
    const cv::Point2f middle(size.width * 0.5f, size.height * 0.5f);
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3b pixel = straight.at<cv::Vec3b>(cv::Point(rect[i] + (middle - rect[i]) * 0.05f));
        EXPECT_LE(
            cv::norm(cv::Vec3i(pixel) - cv::Vec3i(cv::Vec3b(marks[i][0], marks[i][1], marks[i][2])), cv::NORM_INF), 60)
            << "corner " << i << " " << pixel;
    }
    // The surroundings of the centre are one flat colour, so interpolation cannot change it and an
    // exact match is possible.
    EXPECT_EQ(straight.at<cv::Vec3b>(cv::Point(middle)), cv::Vec3b(220, 220, 220));
}

TEST_F(KeystoneEndToEndTest, RecordInitRunsTheSameNetworks) {
    // The record takes its inference settings from the preset on disk, so both forms of Init end
    // up with the same model and back end.
    KstParam param = CpuParam();
    TQKeystone keystone;
    ASSERT_TRUE(keystone.Init(param));
    cv::Mat frame(720, 1280, CV_8UC3, cv::Scalar(10, 200, 30));
    std::vector<cv::Point2f> corners;
    ASSERT_TRUE(keystone.Process(frame, corners));
    ExpectCornersNear(corners, FrameCorners(frame.size()));
}

TEST_F(KeystoneEndToEndTest, EmptyFrameFailsAndKeepsTheCallersCorners) {
    TQKeystone keystone;
    ASSERT_TRUE(keystone.Init(AppParam()));
    // A recognisable value shows that the output is left alone on failure, neither cleared nor
    // partly filled.
    std::vector<cv::Point2f> corners = {{1.f, 2.f}};
    EXPECT_FALSE(keystone.Process(cv::Mat(), corners));
    EXPECT_EQ(corners, std::vector<cv::Point2f>({{1.f, 2.f}}));
    EXPECT_THAT(Logged(), Contains(Error("Keystone::KstPreProcess", "BasePreProcess failed.")));
    EXPECT_THAT(Logged(), Contains(Error("Keystone::Process", "PreProcess failed.")));
}

} // namespace
} // namespace keystone_test
