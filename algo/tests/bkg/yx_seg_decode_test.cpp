// The person segmenter's post-processing on hand-made outputs: candidates, the
// suppression and mapping of boxes, the masks from the prototypes, and the composed
// mask with its main-person filter and temporal average.
#include "bkg_test_support.h"

#include "bkg/yx_seg_decode.h"

#include <opencv2/imgproc.hpp>

#include <gmock/gmock.h>

namespace bkg_test {
namespace {

using ::testing::ElementsAre;

// rows x candidates values laid out as the detection output: one column per candidate.
std::vector<float> DetOutput(const std::vector<std::vector<float>>& candidates) {
    // Value e of candidate j lands at e * count + j, so with 3 candidates the second value of the
    // first one is at index 3. The first column gives the row count, so the list must not be empty
    // and every column needs the same length.
    const size_t rows = candidates.front().size();
    std::vector<float> det(rows * candidates.size());
    for (size_t j = 0; j < candidates.size(); ++j)
        for (size_t e = 0; e < rows; ++e)
            det[e * candidates.size() + j] = candidates[j][e];
    return det;
}

TEST(DecodeBoxTest, KeepsCandidatesStrictlyAboveTheThreshold) {
    // The middle score is the same float as the threshold passed below, so only a strict
    // comparison drops it, while 0.41 passes.
    const std::vector<float> det = DetOutput({{50.7f, 40.2f, 20.4f, 30.5f, 0.9f, 2.f, 3.f},
                                              {10.f, 10.f, 5.f, 5.f, 0.4f, 1.f, 1.f},
                                              {10.f, 10.f, 5.f, 5.f, 0.41f, 4.f, 5.f}});
    PersonCandidates out;
    // The 7 rows are four box values, one class score and two coefficients, for 3 candidates and 1
    // class.
    DecodeBox(det.data(), 7, 3, 1, 0.4f, out);
    ASSERT_EQ(out.boxes.size(), 2u);
    // The position is still the box's centre, truncated from 50.7 to 50, while the size is rounded
    // half up: 20.4 gives 20 and 30.5 gives 31. The top left corner is worked out later, in
    // FilterBoxes.
    EXPECT_EQ(out.boxes[0], cv::Rect(50, 40, 20, 31));
    EXPECT_THAT(out.coeffs[0], ElementsAre(2.f, 3.f));
    EXPECT_THAT(out.coeffs[1], ElementsAre(4.f, 5.f));
    EXPECT_THAT(out.scores, ElementsAre(0.9f, 0.41f));
}

TEST(FilterBoxesTest, SuppressesOverlapsAndMapsTheEnlargedBoxToTheFrame) {
    PersonCandidates candidates;
    // As DecodeBox leaves them, these hold centre and size. The first two are 2 pixels apart and
    // share 1520 of 1680 pixels, about 0.9, far above both limits passed below, so the one with
    // score 0.8 goes. The last one has the best score but lies outside the 400 x 300 frame.
    candidates.boxes = {{50, 50, 40, 40}, {52, 50, 40, 40}, {150, 50, 20, 20}, {500, 500, 10, 10}};
    candidates.scores = {0.9f, 0.8f, 0.7f, 0.95f};
    candidates.coeffs = {{1.f}, {2.f}, {3.f}, {4.f}};
    ScaleParam scale;
    scale.sx = 0.5f;
    scale.sy = 0.5f;
    std::vector<PersonObject> objects;
    std::vector<std::vector<float>> coeffs;
    FilterBoxes(candidates, 0.4f, 0.5f, scale, cv::Size(400, 300), objects, coeffs);

    // Results come in falling order of score: 0.95, 0.9, 0.7. The box outside the frame keeps its
    // place as an empty one.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[0].box.empty()) << "a box outside the frame becomes empty";
    // left = int(50 - 20.4 + 0.5) = 30, w2 = int(40.8) = 40; halved scale doubles them.
    EXPECT_EQ(objects[1].box, cv::Rect(60, 60, 80, 80));
    // left = int(150 - 10.2 + 0.5) = 140 -> 280, w2 = 20 -> 40, cut at the frame's right edge.
    EXPECT_EQ(objects[2].box, cv::Rect(280, 80, 40, 40) & cv::Rect(0, 0, 400, 300));
    // The coefficients keep the order of the objects, since DecodeMasks pairs the two lists by
    // index; the suppressed candidate's 2 is gone from both.
    EXPECT_THAT(coeffs, ElementsAre(ElementsAre(4.f), ElementsAre(1.f), ElementsAre(3.f)));
}

// One prototype of 10 x 10 holding x + 10 y at (x, y), mapped 1:1 onto the frame.
class DecodeMasksTest : public testing::Test {
protected:
    // Row by row, pixel (x, y) holds (x + 10 y) / 100, from 0 to 0.99, so an expected value tells
    // which pixel it was read from.
    std::vector<float> m_proto = [] {
        std::vector<float> proto(100);
        for (int i = 0; i < 100; ++i)
            proto[i] = static_cast<float>(i) / 100.0f;
        return proto;
    }();
    // Prototype and network input have the same size and the default scale adds no stretch, so a
    // box's frame coordinates index the prototype directly.
    ProtoMapping m_mapping = MakeProtoMapping(cv::Size(10, 10), cv::Size(10, 10), ScaleParam{});
};

TEST_F(DecodeMasksTest, MaskIsTheCoefficientTimesTheWindowUnderTheBox) {
    std::vector<PersonObject> objects{{0.9f, cv::Rect(2, 3, 4, 2), {}}};
    DecodeMasks(m_proto.data(), 1, cv::Size(10, 10), m_mapping, objects, {{2.0f}});
    ASSERT_EQ(objects[0].mask.size(), cv::Size(4, 2));
    // The box starts at (2, 3), prototype value 0.32, and the coefficient 2 makes it 0.64. Row 0,
    // column 3 is pixel (5, 3), 0.35 doubled; one row down is 0.45 doubled. All stay below 1, so
    // clamping does not hide the product.
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(0, 0), 0.64f);
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(0, 3), 0.70f);
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(1, 3), 0.9f);
}

TEST_F(DecodeMasksTest, BoxesAtAndPastThePrototypesEdgeStayInside) {
    // The frame is larger than the prototype's frame image: the window is cut at the
    // prototype and what lies past the resized window stays 0.
    std::vector<PersonObject> objects{{0.9f, cv::Rect(8, 8, 6, 6), {}}, {0.9f, cv::Rect(12, 12, 3, 3), {}}};
    DecodeMasks(m_proto.data(), 1, cv::Size(10, 10), m_mapping, objects, {{1.0f}, {1.0f}});
    ASSERT_EQ(objects[0].mask.size(), cv::Size(6, 6));
    // Only pixels 8 and 9 of the box exist in the prototype in each direction. The first is 0.88;
    // row 5, column 5 would be pixel (13, 13), so it stays 0.
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(0, 0), 0.88f);
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(5, 5), 0.0f);
    // This box has no prototype pixel under it at all, yet its mask still gets the box's size.
    ASSERT_EQ(objects[1].mask.size(), cv::Size(3, 3));
}

TEST_F(DecodeMasksTest, ValuesAreClampedToZeroAndOne) {
    std::vector<PersonObject> objects{{0.9f, cv::Rect(0, 0, 10, 10), {}}, {0.9f, cv::Rect(0, 0, 10, 10), {}}};
    // The last prototype value is 0.99, so the sums are 4.95 and -0.99, one beyond each end of the
    // range.
    DecodeMasks(m_proto.data(), 1, cv::Size(10, 10), m_mapping, objects, {{5.0f}, {-1.0f}});
    EXPECT_FLOAT_EQ(objects[0].mask.at<float>(9, 9), 1.0f);
    EXPECT_FLOAT_EQ(objects[1].mask.at<float>(9, 9), 0.0f);
}

// ComposeMask reads and updates m_prevMask, so the calls to Compose within one test act as
// consecutive frames. Each test gets a new fixture and starts without a previous mask.
class ComposeMaskTest : public testing::Test {
protected:
    ComposeMaskTest() {
        m_settings.closeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 11));
        m_settings.erodeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 5));
    }
    static PersonObject Person(const cv::Rect& box, float value = 1.0f) {
        return {0.9f, box, cv::Mat(box.size(), CV_32FC1, cv::Scalar(value))};
    }
    SegMask Compose(const std::vector<PersonObject>& objects, bool mainOnly = false, cv::Size size = {200, 100}) {
        SegMask mask;
        ComposeMask(size, objects, mainOnly, m_settings, m_prevMask, mask);
        return mask;
    }
    ComposeSettings m_settings;
    cv::Mat m_prevMask;
};

TEST_F(ComposeMaskTest, OnePersonGivesItsBoxAsRegionAndAMaskOnlyInside) {
    const SegMask mask = Compose({Person(cv::Rect(40, 20, 50, 60))});
    EXPECT_EQ(mask.roi, cv::Rect(40, 20, 50, 60));
    // Row 50, column 65 is the middle of the box, far enough from its border that the 9 x 5
    // erosion cannot reach it.
    EXPECT_FLOAT_EQ(mask.mask.at<float>(50, 65), 1.0f);
    // Copying a cv::Mat shares its pixels, so clearing the region needs a clone to leave the
    // result itself alone.
    cv::Mat outside = mask.mask.clone();
    outside(mask.roi).setTo(0.0f);
    EXPECT_EQ(cv::countNonZero(outside), 0);
}

TEST_F(ComposeMaskTest, MainPersonOnlyDropsThoseAtMostSeventyPercentOfTheLargest) {
    // Areas 100, 80 and 60 (x 4): the limit is 70.
    const SegMask mask = Compose(
        {Person(cv::Rect(10, 10, 20, 20)), Person(cv::Rect(80, 10, 16, 20)), Person(cv::Rect(150, 10, 12, 20))}, true);
    // The areas are 400, 320 and 240 pixels, and 70 % of the largest is 280, so the second person
    // stays and the third goes. The points read are the middles of the three boxes.
    EXPECT_FLOAT_EQ(mask.mask.at<float>(20, 20), 1.0f);
    EXPECT_FLOAT_EQ(mask.mask.at<float>(20, 88), 1.0f);
    EXPECT_FLOAT_EQ(mask.mask.at<float>(20, 156), 0.0f);
}

TEST_F(ComposeMaskTest, AveragesWithTheLastPersonsFrameAndRestartsOnANewSize) {
    Compose({Person(cv::Rect(40, 20, 50, 60), 1.0f)});
    const SegMask none = Compose({});
    EXPECT_EQ(cv::countNonZero(none.mask), 0);
    EXPECT_EQ(none.roi, cv::Rect());
    const SegMask second = Compose({Person(cv::Rect(40, 20, 50, 60), 0.5f)});
    // The 1.0 of the first frame and the 0.5 of this one average to 0.75. Had the empty frame
    // replaced the stored mask, the result would be 0.25.
    EXPECT_FLOAT_EQ(second.mask.at<float>(50, 65), 0.75f) << "the frame without a person is skipped";
    // The box still fits into 120 x 90, so only the frame size changes. The stored 200 x 100 mask
    // cannot be averaged with it, and the new value stands alone.
    const SegMask resized = Compose({Person(cv::Rect(40, 20, 50, 60), 0.5f)}, false, cv::Size(120, 90));
    EXPECT_FLOAT_EQ(resized.mask.at<float>(50, 65), 0.5f);
}

} // namespace
} // namespace bkg_test
