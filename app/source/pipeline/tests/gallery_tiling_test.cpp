/*
 * Checks how a picture with several tracked people is split into tiles, and how the layout moves
 * when one person arrives or leaves. Scenes give each person a flat shade, so a single probed
 * pixel tells whose tile covers it, while 0 marks a gap or bare canvas. Single transition steps
 * are drawn onto a black canvas. Playback tests replace the clock, the sleep and the frame output
 * with recording callbacks, so they run without real waiting.
 */
#include "lumora/pipeline/gallery_tiling.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FrameShareData;

constexpr int W = 1280;
constexpr int H = 720;

// Each person's box painted a colour of its own (person k gets 40 * k) on grey.
struct Scene {
    cv::Mat picture = cv::Mat(H, W, CV_8UC3, cv::Scalar::all(10));
    _FrameShareData record;

    // The three lists run in parallel: index i describes person i + 1. A tile rect is relative to
    // its own box, here a 20-pixel square centred across the top of the box, and ids start at 100
    // so that they cannot be mistaken for positions.
    explicit Scene(std::vector<cv::Rect> boxes) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            picture(boxes[i]).setTo(cv::Scalar::all(colour(static_cast<int>(i) + 1)));
            record.trackRects.push_back(boxes[i]);
            record.tileRects.push_back(cv::Rect(boxes[i].width / 2 - 10, 0, 20, 20));
            record.trackIds.push_back(static_cast<int>(i) + 100);
        }
    }
    static int colour(int person) { return 40 * person; }
};

// One channel is enough, because the scenes paint all three alike.
int at(const cv::Mat& picture, int x, int y) {
    return picture.at<cv::Vec3b>(y, x)[0];
}

// Integer division can leave a strip at the right: three columns are 426 wide and end at 1278.
std::vector<cv::Rect> columns(int count) {
    std::vector<cv::Rect> boxes;
    for (int i = 0; i < count; ++i)
        boxes.emplace_back(i * (W / count), 0, W / count, H);
    return boxes;
}

TEST(GalleryTilingTest, TilesLieWhereTheLayoutPutsThem) {
    // Tiles are separated by 3 black pixels, and what division leaves over goes to the far edges.
    // For two people the tiles cover columns 3 to 637 and 641 to 1275, which leaves 4 columns at
    // the right.
    struct Case {
        int people;
        std::vector<cv::Point> tileCorners; // top-left of each tile
        cv::Size tile;
    } table[] = {
        {2, {{3, 3}, {641, 3}}, {635, 714}},
        {3, {{3, 3}, {428, 3}, {853, 3}}, {422, 714}},
        {4, {{3, 3}, {641, 3}, {3, 361}, {641, 361}}, {635, 355}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.people);
        Scene scene(columns(c.people));
        cv::Mat picture = scene.picture.clone();
        tileGallery(scene.record, picture);
        for (size_t i = 0; i < c.tileCorners.size(); ++i) {
            const cv::Point corner = c.tileCorners[i];
            const int colour = Scene::colour(static_cast<int>(i) + 1);
            EXPECT_EQ(at(picture, corner.x, corner.y), colour) << "tile " << i;
            // Probing both opposite corners makes a tile that is shifted or too small fail.
            EXPECT_EQ(at(picture, corner.x + c.tile.width - 1, corner.y + c.tile.height - 1), colour) << "tile " << i;
            // The gaps around every tile stay black.
            EXPECT_EQ(at(picture, corner.x - 1, corner.y), 0);
            EXPECT_EQ(at(picture, corner.x + c.tile.width, corner.y + c.tile.height), 0);
        }
    }
}

TEST(GalleryTilingTest, WideBoxesAreNarrowedAroundTheFocusMiddle) {
    // A gradient across the picture shows which columns went into a tile.
    cv::Mat picture(H, W, CV_8UC3);
    // Dividing by 5 keeps the last column at 1279 / 5 = 255, the top of a byte. The checks below
    // allow a difference of 1 for the resize.
    for (int col = 0; col < W; ++col)
        picture.col(col).setTo(cv::Scalar::all(col / 5));
    _FrameShareData record;
    // The focus middle of box 1 is 590 + 10 = 600. Taking 640 columns around it would span 280 to
    // 920, past the box edge at 800, so the span moves back to start at 160.
    record.trackRects = {cv::Rect(0, 0, 800, 720), cv::Rect(880, 0, 400, 720)};
    record.tileRects = {cv::Rect(590, 0, 20, 20), cv::Rect(190, 0, 20, 20)};

    cv::Mat tiled = picture.clone();
    tileGallery(record, tiled);
    // Box 1 (800 / 720 = 1 > 640 / 720 = 0) keeps 640 columns, ending at its right edge 800.
    EXPECT_NEAR(at(tiled, 3, 100), 160 / 5, 1);
    EXPECT_NEAR(at(tiled, 637, 100), 799 / 5, 1);
    // Box 2 (400 / 720 = 0) is taken whole.
    EXPECT_NEAR(at(tiled, 641, 100), 880 / 5, 1);
    EXPECT_NEAR(at(tiled, 1275, 100), 1279 / 5, 1);
}

TEST(GalleryTilingTest, OtherCountsLeaveThePictureAlone) {
    for (int people : {0, 1, 5}) {
        Scene scene(columns(people == 0 ? 1 : people));
        if (people == 0)
            scene.record.trackRects.clear();
        cv::Mat picture = scene.picture.clone();
        tileGallery(scene.record, picture);
        // An infinity norm of 0 means that not a single pixel changed.
        EXPECT_EQ(cv::norm(picture, scene.picture, cv::NORM_INF), 0) << people;
    }
}

TEST(GalleryTilingTest, TransitionLengthIsHalfASecondRoundedUpToEven) {
    // At 25 fps half a second is 12.5 frames, which goes up to 14, the next even count. Even 0 fps
    // yields 2 frames.
    const std::pair<int, int> table[] = {{30, 16}, {25, 14}, {15, 8}, {60, 30}, {1, 2}, {0, 2}};
    for (auto [fps, frames] : table)
        EXPECT_EQ(galleryTransitionFrames(fps), frames) << fps;
}

// The result is a position counted from 1 in the longer list: for an arrival the list after it,
// for a departure the list before. Going from {1, 2} to {1, 3, 4} adds one to the count, but 2 has
// vanished as well, so no single change explains it and -1 is expected.
TEST(GalleryTilingTest, TheChangedPersonIsFoundOnlyForASingleArrivalOrDeparture) {
    struct Case {
        std::vector<int32_t> before, after;
        int expected;
    } table[] = {
        {{5, 7}, {5, 9, 7}, 2},  {{5, 9, 7}, {5, 7}, 2}, {{3}, {8, 3}, 1},        {{1, 2, 3}, {1}, -1},
        {{1, 2}, {3, 4, 5}, -1}, {{1, 2}, {1, 2}, -1},   {{1, 2}, {1, 3, 4}, -1},
    };
    for (const Case& c : table) {
        _FrameShareData previous, current;
        previous.trackIds = c.before;
        current.trackIds = c.after;
        EXPECT_EQ(findChangedPerson(previous, current), c.expected);
    }
}

TEST(GalleryTilingTest, CropBoxesAreCutToThePicture) {
    const cv::Mat source(100, 200, CV_8UC3, cv::Scalar::all(50));
    // The box is corrected in place. The negative x moves to 0 with the width kept at 100, while
    // the height is cut from 50 to 20 because the picture ends at row 100.
    cv::Rect box(-20, 80, 100, 50);
    const cv::Mat tile = cropAndResize(source, box, 30, 40);
    EXPECT_EQ(box, cv::Rect(0, 80, 100, 20));
    EXPECT_EQ(tile.size(), cv::Size(30, 40));

    // A box wholly beside the picture must still yield a tile of the requested size.
    cv::Rect outside(300, 0, 10, 10);
    EXPECT_EQ(cropAndResize(source, outside, 8, 8).size(), cv::Size(8, 8));
}

// Which person's colour shows at the left and right edge of the canvas.
struct Edges {
    int left, right;
};

// Draws one step on a fresh black canvas. changed counts people from 1, and before and after are
// the head counts on either side of the transition.
Edges render(const Scene& scene, int changed, int before, int after, int step, int steps) {
    cv::Mat canvas = cv::Mat::zeros(H, W, CV_8UC3);
    EXPECT_TRUE(renderGalleryStep(canvas, scene.picture, scene.record, changed, before, after, step, steps));
    return {at(canvas, 0, H / 2), at(canvas, W - 1, H / 2)};
}

TEST(GalleryTilingTest, ANewcomerOpensFromTheirSideWhileTheOtherNarrows) {
    Scene scene(columns(2));
    const int steps = 16;
    // Person 2 arrives: at the first step the staying person still fills nearly all.
    cv::Mat canvas = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(canvas, scene.picture, scene.record, 2, 1, 2, 1, steps));
    // 1280 / 2 / 16 = 40 columns for the newcomer at the right edge.
    EXPECT_EQ(at(canvas, W - 40, H / 2), Scene::colour(2));
    EXPECT_EQ(at(canvas, 100, H / 2), Scene::colour(1));
    // At the end each is half the frame.
    canvas = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(canvas, scene.picture, scene.record, 2, 1, 2, steps, steps));
    EXPECT_EQ(at(canvas, W / 2 - 1, H / 2), Scene::colour(1));
    EXPECT_EQ(at(canvas, W / 2, H / 2), Scene::colour(2));

    // Person 1 leaves, and the record still lists both people because changed refers to the list
    // before the departure. By the last step person 2 has reached the right edge.
    const Edges leaving = render(scene, 1, 2, 1, steps, steps);
    EXPECT_EQ(leaving.right, Scene::colour(2));
}

TEST(GalleryTilingTest, GridTransitionsEndInTheirQuadrants) {
    // A uniform picture, so only the tiles' outlines show against the black canvas.
    Scene scene(columns(4));
    scene.picture.setTo(cv::Scalar::all(90));
    const int steps = 8;
    cv::Mat grid = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(grid, scene.picture, scene.record, 4, 3, 4, steps, steps));
    // Staying tiles end 639 x 360 (W / 3 + W / 6), the newcomer 640 x 360 flush bottom-right.
    const cv::Point covered[] = {{0, 0},   {638, 359}, {640, 0},   {1278, 359},
                                 {0, 360}, {638, 719}, {640, 360}, {1279, 719}};
    for (const cv::Point& point : covered)
        EXPECT_EQ(at(grid, point.x, point.y), 90) << point;
    // 426 + 213 = 639, so the staying tiles stop one column short of their halves: column 639
    // stays black in both rows, and so does 1279 in the upper one. Only the newcomer is a full 640
    // wide.
    EXPECT_EQ(at(grid, 639, 100), 0);
    EXPECT_EQ(at(grid, 639, 500), 0);
    EXPECT_EQ(at(grid, 1279, 100), 0);

    // Leaving from the grid starts where the arrival ended.
    cv::Mat first = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(first, scene.picture, scene.record, 4, 4, 3, 0, steps));
    EXPECT_EQ(cv::norm(first, grid, cv::NORM_INF), 0);

    cv::Mat unsupported = cv::Mat::zeros(H, W, CV_8UC3);
    // Five people, or a start from none, have no transition; the call reports that by returning
    // false.
    EXPECT_FALSE(renderGalleryStep(unsupported, scene.picture, scene.record, 1, 4, 5, 1, steps));
    EXPECT_FALSE(renderGalleryStep(unsupported, scene.picture, scene.record, 1, 0, 1, 1, steps));
}

TEST(GalleryTilingTest, AThirdPersonGrowsInFromTheBottomEdgeAsAWholePicture) {
    Scene scene(columns(3));
    scene.picture.setTo(cv::Scalar::all(90));
    // Half way: the newcomer is 213 x 360 at the bottom right, the two others
    // 534 wide side by side at full height (to x 1067).
    cv::Mat canvas = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(canvas, scene.picture, scene.record, 3, 2, 3, 8, 16));
    // Two tiles of 534 cover columns 0 to 1067. Above row 360 the columns to their right are still
    // bare, since the newcomer has reached only half the height.
    EXPECT_EQ(at(canvas, 1067, 100), 90);
    EXPECT_EQ(at(canvas, 1068, 100), 0);
    EXPECT_EQ(at(canvas, 1100, 359), 0);
    EXPECT_EQ(at(canvas, 1100, 360), 90);
    EXPECT_EQ(at(canvas, 1279, 719), 90);
    // At the end the three tiles fill the row without a gap.
    canvas = cv::Mat::zeros(H, W, CV_8UC3);
    ASSERT_TRUE(renderGalleryStep(canvas, scene.picture, scene.record, 3, 2, 3, 16, 16));
    // countNonZero accepts a single channel only, so reshape(1) lays the three channels side by
    // side, which gives the factor 3.
    EXPECT_EQ(cv::countNonZero(canvas.reshape(1)), W * H * 3);
}

// Records what a transition does through its callbacks. These capture this, so the probe must
// outlive the GalleryOutput it returns. The clock stands still at 5000, so drawing appears to take
// no time and the whole frame interval is slept.
struct TransitionProbe {
    int posts = 0;
    std::vector<cv::Mat> emitted;
    int64_t slept = 0;
    bool gate = true;

    GalleryOutput output(int fps) {
        GalleryOutput out;
        out.outputSize = QSize(640, 360);
        out.fps = fps;
        out.postTransform = [this] { ++posts; };
        out.gateOpen = [this] { return gate; };
        out.emitFrame = [this](const cv::Mat& i420) { emitted.push_back(i420); };
        out.nowMs = [] { return int64_t{5000}; };
        out.sleepMs = [this](int64_t ms) { slept += ms; };
        return out;
    }
};

// At 30 fps there are 16 frames with a sleep of 1000 / 30 = 33 ms each. An I420 frame of 640 x 360
// has 540 rows. The probe keeps the emitted matrices alive, so equal data pointers would mean that
// a later frame had overwritten an earlier one.
TEST(GalleryTilingTest, ATransitionEmitsItsFramesEachInItsOwnBufferAtTheFrameRate) {
    Scene before(columns(2)), after(columns(3));
    TransitionProbe probe;
    playGalleryTransition(probe.output(30), 3, 2, 3, before.record, after.record, after.picture);
    ASSERT_EQ(probe.emitted.size(), 16u);
    EXPECT_EQ(probe.posts, 16);
    EXPECT_EQ(probe.slept, 16 * 33);
    for (size_t i = 0; i < probe.emitted.size(); ++i) {
        EXPECT_EQ(probe.emitted[i].size(), cv::Size(640, 540));
        if (i > 0) {
            EXPECT_NE(probe.emitted[i].data, probe.emitted[i - 1].data);
        }
    }
}

// The 8 post-transform calls match the transition length at 15 fps, so a closed gate holds back
// only the output. The second part starts from nobody, which has no transition, so not even the
// post-transform callback runs.
TEST(GalleryTilingTest, AClosedGateStillRunsTheTransitionButEmitsNothing) {
    Scene before(columns(1)), after(columns(2));
    TransitionProbe probe;
    probe.gate = false;
    playGalleryTransition(probe.output(15), 2, 1, 2, before.record, after.record, after.picture);
    EXPECT_EQ(probe.posts, 8);
    EXPECT_TRUE(probe.emitted.empty());

    TransitionProbe none;
    playGalleryTransition(none.output(30), 1, 0, 1, before.record, before.record, before.picture);
    EXPECT_EQ(none.posts, 0);
    EXPECT_TRUE(none.emitted.empty());
}

} // namespace
