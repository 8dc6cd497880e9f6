// What a flow frame puts out: the last network mask carried along the measured motion,
// read back from the composed frame over a black picture (output = frame x mask).
#include "bkg_test_support.h"

#include "bkg/bkg_seg.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

#include <algorithm>

namespace bkg_test {
namespace {

constexpr int kNetSize = 160;
constexpr int kProtoSize = 40;
constexpr int kCandidates = 25;
constexpr int kRows = 5 + 32; // box, one class score, 32 coefficients

const cv::Size kFrame(320, 192);
// The person as the network sees it in the first frame, in frame pixels.
const cv::Rect kPerson(96, 48, 96, 96);

// A smooth grey texture between 64 and 255, wider than the frame so that it can pan.
cv::Mat Texture(cv::Size size) {
    cv::Mat coarse(size.height / 8 + 1, size.width / 8 + 1, CV_8UC1);
    cv::RNG rng(11);
    rng.fill(coarse, cv::RNG::UNIFORM, 64, 256);
    cv::Mat fine;
    cv::resize(coarse, fine, size, 0, 0, cv::INTER_CUBIC);
    cv::Mat colour;
    cv::cvtColor(fine, colour, cv::COLOR_GRAY2BGR);
    return colour;
}

// The share of the frame kept at each column, over the rows through the person.
std::vector<double> KeptPerColumn(const cv::Mat& frame, const cv::Mat& out) {
    std::vector<double> kept(static_cast<size_t>(frame.cols), 0.0);
    const int top = kPerson.y + kPerson.height / 4;
    const int bottom = kPerson.y + kPerson.height * 3 / 4;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < frame.cols; ++x)
            kept[x] += static_cast<double>(out.at<cv::Vec3b>(y, x)[0]) / frame.at<cv::Vec3b>(y, x)[0];
    for (double& k : kept)
        k /= bottom - top;
    return kept;
}

struct Edges {
    int left = -1;
    int right = -1;
};

// The first and the last column where at least half of the frame is kept.
Edges EdgesOf(const std::vector<double>& kept) {
    Edges edges;
    for (int x = 0; x < static_cast<int>(kept.size()); ++x) {
        if (kept[x] >= 0.5) {
            if (edges.left < 0)
                edges.left = x;
            edges.right = x;
        }
    }
    return edges;
}

class BkgFlowFrameTest : public BkgModuleTest {
protected:
    void SetUp() override {
        BkgModuleTest::SetUp();
        BkgParam param;
        param.useOpticalFlow = true;
        param.algoType = 1;
        param.inferenceParam.inferenceType = kInferOnnxRuntime;
        ASSERT_TRUE(m_module.Init(param));
        ScriptThePerson();
        ASSERT_TRUE(cv::imwrite(m_pictures.file("black.png"), cv::Mat::zeros(kFrame, CV_8UC3)));
        m_replace.mode = 3;
        m_replace.imagePath = m_pictures.file("black.png");
    }

    // One candidate over the person, whose mask is the first prototype: 1 on the
    // person, 0 elsewhere. The input is stretched onto the network's square.
    void ScriptThePerson() {
        const float sx = static_cast<float>(kNetSize) / kFrame.width;
        const float sy = static_cast<float>(kNetSize) / kFrame.height;
        std::vector<float>& det = m_backEnd.last->Buffer("output0");
        ASSERT_EQ(det.size(), static_cast<size_t>(kRows * kCandidates));
        const float values[] = {(kPerson.x + kPerson.width / 2.0f) * sx,
                                (kPerson.y + kPerson.height / 2.0f) * sy,
                                kPerson.width * sx * 1.2f,
                                kPerson.height * sy * 1.2f,
                                0.9f,
                                1.0f};
        for (int row = 0; row < 6; ++row)
            det[static_cast<size_t>(row * kCandidates)] = values[row];
        std::vector<float>& proto = m_backEnd.last->Buffer("output1");
        const float px = sx * kProtoSize / kNetSize;
        const float py = sy * kProtoSize / kNetSize;
        for (int y = 0; y < kProtoSize; ++y)
            for (int x = 0; x < kProtoSize; ++x) {
                const bool inside = (x + 0.5f) / px >= kPerson.x && (x + 0.5f) / px < kPerson.br().x &&
                                    (y + 0.5f) / py >= kPerson.y && (y + 0.5f) / py < kPerson.br().y;
                proto[static_cast<size_t>(y * kProtoSize + x)] = inside ? 1.0f : 0.0f;
            }
    }

    ScriptedBackEnd m_backEnd{YXSegTensors()};
    BkgSeg m_module{_LogParam{}};
    algo_test::TempDir m_pictures;
    _ReplaceParam m_replace;
};

// The camera pans: the whole scene moves right between the network's frame and the
// flow frame, so the person's mask must move with it by the same distance.
TEST_F(BkgFlowFrameTest, TheMaskFollowsThePersonByTheWholeMotion) {
    for (const int shift : {8, 16}) {
        SCOPED_TRACE(shift);
        const cv::Mat scene = Texture(cv::Size(kFrame.width + shift, kFrame.height));
        const cv::Mat first = scene(cv::Rect(cv::Point(shift, 0), kFrame)).clone();
        const cv::Mat moved = scene(cv::Rect(cv::Point(0, 0), kFrame)).clone();

        const int runsBefore = m_backEnd.last->runs;
        cv::Mat out;
        ASSERT_TRUE(m_module.Process(first, m_replace, out));
        const Edges atFirst = EdgesOf(KeptPerColumn(first, out));
        ASSERT_TRUE(m_module.Process(moved, m_replace, out));
        ASSERT_EQ(m_backEnd.last->runs, runsBefore + 1) << "the second frame is a flow frame";
        const Edges atMoved = EdgesOf(KeptPerColumn(moved, out));

        EXPECT_NEAR(atFirst.left, kPerson.x, 6);
        EXPECT_NEAR(atFirst.right, kPerson.br().x - 1, 6);
        EXPECT_NEAR(atMoved.left - atFirst.left, shift, 2);
        EXPECT_NEAR(atMoved.right - atFirst.right, shift, 2);

        // Back to the cadence's next flow frame: one more network frame first.
        ASSERT_TRUE(m_module.Process(first, m_replace, out));
    }
}

// A still scene: the flow frame gives the network frame's output again, on Mat and UMat.
TEST_F(BkgFlowFrameTest, AStillSceneKeepsTheMask) {
    const cv::Mat frame = Texture(kFrame);
    cv::Mat atNetwork;
    ASSERT_TRUE(m_module.Process(frame, m_replace, atNetwork));
    cv::Mat atFlow;
    ASSERT_TRUE(m_module.Process(frame, m_replace, atFlow));
    EXPECT_LE(cv::norm(atNetwork, atFlow, cv::NORM_INF), 2.0);

    // The device path blends on its own, so it is compared with its own network frame.
    const cv::UMat onDevice = frame.getUMat(cv::ACCESS_READ);
    cv::UMat deviceAtNetwork;
    ASSERT_TRUE(m_module.Process(onDevice, m_replace, deviceAtNetwork));
    cv::UMat deviceAtFlow;
    ASSERT_TRUE(m_module.Process(onDevice, m_replace, deviceAtFlow));
    ASSERT_TRUE(m_module.Process(onDevice, m_replace, deviceAtFlow)); // the flow frame
    EXPECT_LE(cv::norm(deviceAtNetwork, deviceAtFlow, cv::NORM_INF), 2.0);
}

} // namespace
} // namespace bkg_test
