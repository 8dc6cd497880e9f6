// The Hough voting of the keystone line detector on the host processor: every
// non-zero value of a feature map votes for all straight lines through its pixel.
// Compiled without floating-point contraction, so a vote's bin does not depend on
// whether the compiler fuses a multiply and an add.
#pragma once

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <vector>

// The constants of the voting; the network path's tables must equal these.
inline constexpr float kHoughPi = 3.1415927f;

class CpuHough {
public:
    // Votes featureMap (N, C, H, W) into houghMap (N, C, numAngle, numRho), adding to
    // what the map holds; houghSize is numRho wide and numAngle high. The sine and
    // cosine tables are built for the numAngle of the first call and kept. False,
    // logged, for a shape that is not four-dimensional or buffers smaller than the
    // shapes say.
    bool HoughTransformFast(const std::vector<float>& featureMap, const std::vector<int>& featureShape,
                            std::vector<float>& houghMap, const cv::Size& houghSize);

    const std::vector<float>& SinTable() const { return m_sinTable; }
    const std::vector<float>& CosTable() const { return m_cosTable; }

private:
    std::vector<float> m_sinTable;
    std::vector<float> m_cosTable;
};

// The shared arithmetic of one vote, so the CPU voting and the operation's evaluation
// cannot drift apart. The position (dy, dx) is measured from (W/2, H/2).
struct HoughGrid {
    float distanceStep; // D / (numRho - 1)
    float halfDiagonal; // D * 0.5
};
HoughGrid MakeHoughGrid(int32_t height, int32_t width, int32_t numRho);

// sinf and cosf of (float)k * (pi / numAngle) for k = 0 .. numAngle - 1.
void MakeHoughTables(int32_t numAngle, std::vector<float>& sinTable, std::vector<float>& cosTable);

// The unrounded bin of one vote.
inline float HoughBin(const HoughGrid& grid, float dy, float dx, float sinK, float cosK) {
    const float along = dy * sinK;
    const float across = dx * cosK;
    const float sum = along + across;
    return (sum + grid.halfDiagonal) / grid.distanceStep;
}
