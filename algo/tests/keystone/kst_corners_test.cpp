// Corners back in the frame, their order and the diagonal check.
#include "keystone/kst_corners.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Corners = std::vector<cv::Point2f>;

TEST(KstCorners, MapBackIntoLandscapeAndPortraitFrames) {
    // The last field selects the axis that gets the offset. False adds it to x: 1.5 * 100 + 160 =
    // 310 and 1.5 * 50 = 75. True, as in the portrait case, adds it to y: 2 * 100 = 200 and 2 * 50
    // + 80 = 180.
    KstPreInfo landscape{1280, 720, 1.5f, 160, false};
    EXPECT_EQ(MapCornersToFrame({{100.f, 50.f}}, landscape), Corners({{310.f, 75.f}}));
    KstPreInfo portrait{720, 1280, 2.f, 80, true};
    EXPECT_EQ(MapCornersToFrame({{100.f, 50.f}}, portrait), Corners({{200.f, 180.f}}));
}

TEST(KstCorners, OrderIsTopRightTopLeftBottomLeftBottomRight) {
    // The same square is given once around its outline and once row by row, so the result must
    // come from the positions and not from the input order. The loop variable is a copy because
    // OrderCorners works in place.
    for (Corners corners :
         {Corners{{10, 10}, {100, 10}, {100, 100}, {10, 100}}, Corners{{10, 100}, {100, 100}, {10, 10}, {100, 10}}}) {
        OrderCorners(corners);
        EXPECT_EQ(corners, Corners({{100, 10}, {10, 10}, {10, 100}, {100, 100}}));
    }
}

struct Kite {
    Corners corners;
    bool kept;
};

class KstCornersDiagonalTest : public ::testing::TestWithParam<Kite> {};

TEST_P(KstCornersDiagonalTest, BadlyUnequalDiagonalsAreRejected) {
    Corners corners = GetParam().corners;
    OrderCorners(corners);
    // A rejection shows as an emptied vector, not as a return value, so callers have to check the
    // size afterwards.
    EXPECT_EQ(corners.size(), GetParam().kept ? GetParam().corners.size() : 0u);
}

// The limit lies between the ratio 1.25, which is kept, and 2.0, which is dropped. The fourth kite
// has diagonals of 20 and 200, so the check must also work when the other diagonal is the longer
// one.
INSTANTIATE_TEST_SUITE_P(Diagonals, KstCornersDiagonalTest,
                         ::testing::Values(Kite{{{0, 50}, {-25, 0}, {0, -50}, {25, 0}}, false}, // 100 and 50: 2.0
                                           Kite{{{0, 50}, {-40, 0}, {0, -50}, {40, 0}}, true},  // 100 and 80: 1.25
                                           Kite{{{0, 50}, {-50, 0}, {0, -50}, {50, 0}}, true},
                                           Kite{{{0, 10}, {-100, 0}, {0, -10}, {100, 0}}, false},
                                           // Three corners are ordered and never dropped.
                                           Kite{{{0, 100}, {-1, 0}, {300, -1}}, true}));

// Corners that are not numbers make no shape, whatever their ratio would say.
TEST(KstCorners, NonFiniteCornersOrRatioFailTheCheck) {
    // Comparisons with NaN are false, so a check that merely asks whether the ratio is too large
    // would let such corners through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Corners corners :
         {Corners{{nan, nan}, {-40, 0}, {0, -50}, {40, 0}}, Corners{{0, 50}, {-40, 0}, {0, inf}, {40, 0}},
          Corners{{0, 50}, {-inf, 0}, {0, -50}, {inf, 0}},
          Corners{{7, 7}, {7, 7}, {7, 7}, {7, 7}}}) { // both diagonals 0: 0 / 0
        // Kept for the failure message, because the vector is expected to be empty after the call.
        const cv::Point2f first = corners[0];
        OrderCorners(corners);
        EXPECT_TRUE(corners.empty()) << "first corner " << first.x << "," << first.y;
    }
}

TEST(KstCorners, NothingStaysNothing) {
    // With no corners there is no element to compare or to read, so the call has to return without
    // touching the vector.
    Corners none;
    OrderCorners(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
