// The person segmenter's outputs mapped back to the frame when the pre-processing fits
// the frame into the network's input with borders: the network "sees" the frame
// exactly as the pre-processing made it, and its box and mask must land back on the
// person in the frame.
#include "bkg_test_support.h"

#include "bkg/yx_seg_decode.h"
#include "infer/base_preprocess.h"

#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

struct LetterboxCase {
    const char* name;
    cv::Size frame;
    cv::Size net;
    int scaleType; // 1 stretched, 2 fitted to the top left, 3 fitted and centred
};

void PrintTo(const LetterboxCase& c, std::ostream* out) {
    *out << c.name;
}

// One candidate column of the detection output: box, one class score, one coefficient.
std::vector<float> OneCandidate(const cv::Rect2f& centreBox) {
    return {centreBox.x, centreBox.y, centreBox.width, centreBox.height, 0.9f, 1.0f};
}

class YXSegLetterboxTest : public testing::TestWithParam<LetterboxCase> {
protected:
    void SetUp() override {
        const LetterboxCase& c = GetParam();
        m_person = cv::Rect(c.frame.width * 3 / 8, c.frame.height / 3, c.frame.width / 4, c.frame.height / 2);
        cv::Mat frame = cv::Mat::zeros(c.frame, CV_8UC3);
        frame(m_person).setTo(cv::Scalar::all(255));
        cv::Mat blob;
        ASSERT_TRUE(BasePreProcess(frame, 2, c.scaleType, true, cv::Scalar(0, 0, 0), cv::Scalar(1, 1, 1), c.net, 0,
                                   blob, m_scale, ""));
        // The first plane of the NCHW input: where the person lies for the network.
        m_seen = cv::Mat(c.net, CV_32FC1, blob.ptr<float>()).clone();
        m_protoSize = cv::Size(c.net.width / 4, c.net.height / 4);
        cv::resize(m_seen, m_proto, m_protoSize, 0, 0, cv::INTER_AREA);
        m_settings.closeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 11));
        m_settings.erodeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 5));
    }

    std::vector<PersonObject> Objects(const cv::Rect2f& centreBox, std::vector<std::vector<float>>& coeffs) const {
        const std::vector<float> det = OneCandidate(centreBox);
        PersonCandidates candidates;
        DecodeBox(det.data(), 6, 1, 1, 0.4f, candidates);
        std::vector<PersonObject> objects;
        FilterBoxes(candidates, 0.4f, 0.45f, m_scale, GetParam().frame, objects, coeffs);
        return objects;
    }

    // One network pixel in frame pixels, the larger of the two directions.
    double NetPixel() const { return 1.0 / std::min(m_scale.sx, m_scale.sy); }

    cv::Rect m_person;
    ScaleParam m_scale;
    cv::Mat m_seen;
    cv::Size m_protoSize;
    cv::Mat m_proto;
    ComposeSettings m_settings;
};

TEST_P(YXSegLetterboxTest, TheBoxAroundWhatTheNetworkSawCoversThePerson) {
    std::vector<cv::Point> lit;
    cv::findNonZero(m_seen > 0.5f, lit);
    const cv::Rect seen = cv::boundingRect(lit);
    std::vector<std::vector<float>> coeffs;
    const std::vector<PersonObject> objects = Objects({seen.x + seen.width / 2.0f, seen.y + seen.height / 2.0f,
                                                       static_cast<float>(seen.width), static_cast<float>(seen.height)},
                                                      coeffs);
    ASSERT_EQ(objects.size(), 1u);
    const cv::Rect box = objects[0].box;
    // The box is enlarged by 2 %; rounding adds at most a network pixel or two.
    const double slack = 0.02 * std::max(m_person.width, m_person.height) + 2 * NetPixel();
    EXPECT_NEAR(box.x, m_person.x, slack);
    EXPECT_NEAR(box.y, m_person.y, slack);
    EXPECT_NEAR(box.br().x, m_person.br().x, slack);
    EXPECT_NEAR(box.br().y, m_person.br().y, slack);
}

TEST_P(YXSegLetterboxTest, TheMaskLiesOnThePersonAndNowhereElse) {
    const cv::Size net = GetParam().net;
    std::vector<std::vector<float>> coeffs;
    // A box over the whole input, so that only the prototype places the mask.
    std::vector<PersonObject> objects = Objects(
        {net.width / 2.0f, net.height / 2.0f, static_cast<float>(net.width), static_cast<float>(net.height)}, coeffs);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].box, cv::Rect(cv::Point(), GetParam().frame)) << "the box is cut at the frame";
    DecodeMasks(m_proto.ptr<float>(), 1, m_protoSize, MakeProtoMapping(m_protoSize, net, m_scale), objects, coeffs);
    cv::Mat previous;
    SegMask mask;
    ComposeMask(GetParam().frame, objects, false, m_settings, previous, mask);
    ASSERT_EQ(mask.mask.size(), GetParam().frame);

    // Two prototype pixels of blur at the edges.
    const int margin = static_cast<int>(std::ceil(8 * NetPixel()));
    const cv::Rect inner(m_person.x + margin, m_person.y + margin, m_person.width - 2 * margin,
                         m_person.height - 2 * margin);
    ASSERT_FALSE(inner.empty());
    double lowestInside = 0;
    cv::minMaxLoc(mask.mask(inner), &lowestInside);
    EXPECT_GE(lowestInside, 0.95);

    const cv::Rect outer(m_person.x - margin, m_person.y - margin, m_person.width + 2 * margin,
                         m_person.height + 2 * margin);
    cv::Mat outside = mask.mask.clone();
    outside(outer & cv::Rect(cv::Point(), outside.size())).setTo(0.0f);
    double highestOutside = 0;
    cv::minMaxLoc(outside, nullptr, &highestOutside);
    EXPECT_LE(highestOutside, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, YXSegLetterboxTest,
    testing::Values(LetterboxCase{"WideFrameCentredWithBandsAboveAndBelow", {1280, 720}, {160, 160}, 3},
                    LetterboxCase{"TallFrameCentredWithBandsLeftAndRight", {720, 1280}, {160, 160}, 3},
                    LetterboxCase{"OddBorderOnAWideInput", {640, 481}, {256, 160}, 3},
                    LetterboxCase{"FittedToTheTopLeft", {1280, 720}, {160, 160}, 2},
                    LetterboxCase{"Stretched", {1280, 720}, {192, 128}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bkg_test
