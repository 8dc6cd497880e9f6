/*
 * Checks how AutoMultiTrack turns the framed faces into per-person crops, and how FaceTracker
 * gives those people lasting ids. The fixture feeds faces through the share record and reads back
 * trackRects, tileRects and trackIds, which belong together by index. Since a new number of faces
 * counts only from its second detection, most gallery tests begin with detectTwice. The tracker
 * tests call update directly and read the ids it writes into the list they pass.
 */
#include "auto_multi_track.h"
#include "face_fixtures.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using face_fixtures::faceAt;
using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::AutoMultiTrack;
using tqlu::qlm::FaceTracker;
using tqlu::qlm::TransformSettings;

std::vector<_FaceData> facesAt(std::initializer_list<cv::Rect> rects) {
    std::vector<_FaceData> faces;
    for (const cv::Rect& r : rects)
        faces.push_back(faceAt(r));
    return faces;
}

class AutoMultiTrackTest : public lutransforms_test::LoggedTest {
protected:
    // The stream must begin after the settings and frame size are filled in, as both are handed to
    // onBeginStreaming.
    AutoMultiTrackTest() {
        settings.gallerySwitch = true;
        settings.galleryMaxPeople = 4;
        settings.galleryAspectWidth = 640;
        settings.galleryAspectHeight = 360;
        share.frameWidth = 1280;
        share.frameHeight = 720;
        gallery.onBeginStreaming(settings, share);
    }
    void frame(bool detected, std::initializer_list<cv::Rect> rects = {}) {
        now += 33'000'000;
        // Without a detection framedFaces keeps its last content, so the gallery has to go by
        // facesUpdated to know that the faces are not new.
        share.facesUpdated = detected;
        if (detected)
            share.framedFaces = facesAt(rects);
        EXPECT_FALSE(gallery.process(picture, out, settings, share));
    }
    // Two detection frames: a new number of faces counts from the second on.
    void detectTwice(std::initializer_list<cv::Rect> rects) {
        frame(true, rects);
        frame(true, rects);
    }

    int64_t now = 1;
    AutoMultiTrack gallery{[this] { return now; }};
    TransformSettings settings;
    _FrameShareData share;
    cv::Mat picture = cv::Mat::zeros(720, 1280, CV_8UC3), out;
};

TEST_F(AutoMultiTrackTest, OneFaceGetsAHeadAndShouldersCropAndTheFirstId) {
    detectTwice({{400, 300, 100, 100}});
    // The crop is a quarter of the frame height, 180, and 180 * 640 / 360 = 320 wide, centred
    // across on the face: 400 + 50 = 290 + 160. The tile is the face inside that crop: 400 - 290 =
    // 110 and 300 - 274 = 26.
    EXPECT_EQ(share.trackRects, (std::vector<cv::Rect>{{290, 274, 320, 180}}));
    EXPECT_EQ(share.tileRects, (std::vector<cv::Rect>{{110, 26, 100, 100}}));
    EXPECT_EQ(share.trackIds, (std::vector<int32_t>{0}));
    EXPECT_EQ(share.framedFaces[0].trackId, -1) << "the share record's faces are not numbered";
    EXPECT_TRUE(out.empty());
}

TEST_F(AutoMultiTrackTest, ListsFillOnlyAfterTheSecondDetectionWithTheSameCount) {
    frame(false);
    EXPECT_TRUE(share.trackRects.empty());
    frame(true, {{100, 300, 100, 100}, {600, 300, 100, 100}});
    EXPECT_TRUE(share.trackIds.empty());
    // A frame without a detection does not confirm the count of two.
    frame(false);
    EXPECT_TRUE(share.trackIds.empty());
    frame(true, {{100, 300, 100, 100}, {600, 300, 100, 100}});
    EXPECT_EQ(share.trackIds.size(), 2u);
    // Until the new count is confirmed, the lists keep the two people they had.
    frame(true, {{100, 300, 100, 100}, {600, 300, 100, 100}, {1000, 300, 100, 100}});
    EXPECT_EQ(share.trackIds.size(), 2u) << "three faces once are not trusted yet";
    frame(false);
    EXPECT_EQ(share.trackIds.size(), 2u);
    frame(true, {{100, 300, 100, 100}, {600, 300, 100, 100}, {1000, 300, 100, 100}});
    EXPECT_EQ(share.trackIds.size(), 3u);
    EXPECT_EQ(share.trackRects.size(), 3u);
    EXPECT_EQ(share.tileRects.size(), 3u);
}

TEST_F(AutoMultiTrackTest, KeepsTheLargestPeopleFromLeftToRight) {
    // The areas are 3600, 2500, 8100, 1600 and 4900, and galleryMaxPeople is 4, so the 40x40 face
    // drops out. The input is out of order on purpose, to show the sorting.
    detectTwice({{900, 300, 60, 60}, {100, 300, 50, 50}, {500, 300, 90, 90}, {300, 300, 40, 40}, {700, 300, 70, 70}});
    ASSERT_EQ(share.trackRects.size(), 4u);
    std::vector<int> centres;
    for (const cv::Rect& r : share.trackRects)
        centres.push_back(r.x + r.width / 2);
    EXPECT_TRUE(std::is_sorted(centres.begin(), centres.end()));
    // The leftmost face kept starts at 100 and is 50 wide; its crop is centred on it, at 125.
    EXPECT_EQ(centres[0], 125);
    EXPECT_EQ(std::count(centres.begin(), centres.end(), 320), 0) << "the smallest face, at x 300, is left out";
}

// A crop is pushed back rather than cut: the face at the left edge would start it at 50 - 160 =
// -110, so it moves to 0 and stays 320 wide. At the bottom right the crop ends exactly on the
// frame, 1082 + 198 = 1280 and 609 + 111 = 720. A face too tall for a normal crop gets the whole
// frame.
TEST_F(AutoMultiTrackTest, CropsAreBroughtInsideTheFrame) {
    const struct {
        const char* name;
        cv::Rect face;
        cv::Rect crop;
    } cases[] = {
        {"taller than the stream", {600, 100, 400, 500}, {0, 0, 1280, 720}},
        {"at the left edge", {0, 300, 100, 100}, {0, 274, 320, 180}},
        {"a wide face at the bottom right", {1200, 680, 80, 40}, {1082, 609, 198, 111}},
    };
    for (const auto& c : cases) {
        // A new gallery for each case keeps crops from gliding over from the previous face.
        AutoMultiTrack fresh([this] { return now; });
        fresh.onBeginStreaming(settings, share);
        share.facesUpdated = true;
        share.framedFaces = facesAt({c.face});
        fresh.process(picture, out, settings, share);
        fresh.process(picture, out, settings, share);
        ASSERT_EQ(share.trackRects.size(), 1u) << c.name;
        EXPECT_EQ(share.trackRects[0], c.crop) << c.name;
        const cv::Rect tile = share.tileRects[0];
        // The overlap with the crop equals the tile only if the tile lies wholly inside it.
        EXPECT_EQ(tile & cv::Rect(0, 0, c.crop.width, c.crop.height), tile) << c.name;
    }
    settings.galleryAspectWidth = 2000;
    EXPECT_EQ(AutoMultiTrack::cropFor({600, 100, 100, 100}, settings, 720).height, 180);
    // The width follows the aspect without a limit to the frame: 180 * 2000 / 360 = 1000.
    EXPECT_EQ(AutoMultiTrack::cropFor({600, 100, 100, 100}, settings, 720).width, 1000);
}

// A zero on either side of the aspect would divide by zero or give an empty crop, so the width
// falls back to the height, 180. The square is still centred on the face: 450 - 90 = 360.
TEST_F(AutoMultiTrackTest, ZeroGalleryAspectGivesSquareCrops) {
    settings.galleryAspectHeight = 0;
    EXPECT_EQ(AutoMultiTrack::cropFor({400, 300, 100, 100}, settings, 720), cv::Rect(360, 274, 180, 180));
    settings.galleryAspectHeight = 360;
    settings.galleryAspectWidth = 0;
    EXPECT_EQ(AutoMultiTrack::cropFor({400, 300, 100, 100}, settings, 720).width, 180);
}

TEST_F(AutoMultiTrackTest, CropsGlideWhileTheNumberOfPeopleStays) {
    detectTwice({{400, 300, 100, 100}});
    const cv::Rect before = share.trackRects[0];
    // The face jumps 60 pixels to the right. After a second the crop has started but not covered
    // 50 of them; the 300 further frames, about ten seconds, bring it within 2 pixels of the full
    // distance.
    for (int i = 0; i < 30; ++i) // one second
        frame(true, {{460, 300, 100, 100}});
    EXPECT_GT(share.trackRects[0].x, before.x);
    EXPECT_LT(share.trackRects[0].x, before.x + 50);
    for (int i = 0; i < 300; ++i)
        frame(true, {{460, 300, 100, 100}});
    EXPECT_NEAR(share.trackRects[0].x, before.x + 60, 2);
    EXPECT_EQ(share.trackIds, (std::vector<int32_t>{0}));
}

TEST(FaceTrackerTest, MissRulesKeepTheTrackFor90MissedUpdates) {
    // A face returning after 90 empty updates gets its id 0 back; after 91 the track is gone and
    // it is given a new one.
    for (const auto& [missed, sameId] : {std::pair{90, true}, std::pair{91, false}}) {
        int64_t now = 1;
        FaceTracker tracker([&now] { return now; });
        std::vector<_FaceData> faces = facesAt({{100, 100, 80, 80}});
        tracker.update(faces);
        ASSERT_EQ(faces[0].trackId, 0);
        // The clock stands still here, so it is the number of updates, not the time passed, that
        // ends a track.
        for (int i = 0; i < missed; ++i) {
            std::vector<_FaceData> none;
            tracker.update(none);
        }
        faces = facesAt({{100, 100, 80, 80}});
        tracker.update(faces);
        EXPECT_EQ(faces[0].trackId == 0, sameId) << missed << " missed updates";
    }
}

// The first face reaches to 180 on both axes, so one starting at 173 overlaps it by 7 * 7 = 49
// pixels and one at 172 by 8 * 8 = 64. For size, 160 * 160 is exactly four times 80 * 80 and
// already too much, while 159 * 160 still matches. A face that does not match gets id 1, so
// comparing with 0 tells the two outcomes apart.
TEST(FaceTrackerTest, SmallOverlapOrAreaFactorFourStartsANewTrack) {
    const struct {
        const char* name;
        cv::Rect next;
        bool sameTrack;
    } cases[] = {
        {"same place", {102, 101, 80, 80}, true},
        {"overlap of 49 pixels", {173, 173, 80, 80}, false},
        {"overlap of 64 pixels", {172, 172, 80, 80}, true},
        {"four times the area", {100, 100, 160, 160}, false},
        {"just under four times", {100, 100, 159, 160}, true},
    };
    for (const auto& c : cases) {
        int64_t now = 1;
        FaceTracker tracker([&now] { return now; });
        std::vector<_FaceData> faces = facesAt({{100, 100, 80, 80}});
        tracker.update(faces);
        faces = facesAt({c.next});
        tracker.update(faces);
        EXPECT_EQ(faces[0].trackId == 0, c.sameTrack) << c.name;
    }
}

TEST(FaceTrackerTest, IdsWrapAndSkipThoseOfLiveTracks) {
    int64_t now = 1;
    FaceTracker tracker([&now] { return now; });
    std::vector<_FaceData> faces = facesAt({{100, 100, 80, 80}});
    tracker.update(faces);
    ASSERT_EQ(faces[0].trackId, 0);
    // Puts the counter on the last id, so the next new face takes 99 and the one after it has to
    // wrap.
    tracker.nextId = 99;
    faces = facesAt({{100, 100, 80, 80}, {500, 100, 80, 80}, {900, 100, 80, 80}});
    tracker.update(faces);
    EXPECT_EQ(faces[0].trackId, 0);
    EXPECT_EQ(faces[1].trackId, 99);
    EXPECT_EQ(faces[2].trackId, 1) << "0 is still live, so it is skipped";
    std::vector<int32_t> ids;
    for (const auto& track : tracker.list())
        ids.push_back(track.trackId);
    // adjacent_find sees only neighbouring duplicates, so the ids have to be sorted first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no id is shared";

    tracker.clear();
    faces = facesAt({{100, 100, 80, 80}});
    tracker.update(faces);
    EXPECT_EQ(faces[0].trackId, 2) << "the counter outlives the tracks";
}

// A hundred live tracks use up every id: a new face then shares the id next in
// turn. It never goes without one, and no live track is dropped to free an id.
TEST(FaceTrackerTest, WithEveryIdLiveANewFaceSharesTheNextOne) {
    int64_t now = 1;
    FaceTracker tracker([&now] { return now; });
    std::vector<_FaceData> faces;
    // Twenty faces to a row, 40 pixels apart and 20 wide, so no two overlap and each gets its own
    // track.
    for (int i = 0; i < 101; ++i)
        faces.push_back(faceAt({(i % 20) * 40, (i / 20) * 40, 20, 20}));
    tracker.update(faces);
    // Ids run from 0 to 99, so the 101st face wraps round and shares 0, which leaves the counter
    // at 1 for the face added below.
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(faces[i].trackId, i % 100) << "face " << i;
    EXPECT_EQ(tracker.list().size(), 101u);

    // The old tracks go unmatched; a face far from all of them is new.
    faces = facesAt({{2000, 2000, 20, 20}});
    tracker.update(faces);
    EXPECT_EQ(faces[0].trackId, 1);
    EXPECT_EQ(tracker.list().size(), 102u) << "tracks live on until they miss 91 updates";
}

} // namespace
