#include "face/pose/face_pose_skin.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The face is a half ellipsoid over the ellipse of skin in the x-z plane, with the
// eyes and the mouth left out and a nose ridge raised towards the camera.
constexpr double kCenterX = 7.0;
constexpr double kCenterZ = 50.0;
constexpr double kHalfWidth = 104.0;
constexpr double kHalfHeight = 144.0;
constexpr double kRimY = 8.0;
constexpr double kDepth = 125.0;
// Cell pitch in mm, chosen so that the ellipse minus the holes holds about kSkinCells
// cells; the exact count comes from taking the cells nearest the centre.
constexpr double kCellPitch = 1.2244;

struct Ellipse {
    double x, z, halfX, halfZ;
    bool Contains(double px, double pz) const {
        const double u = (px - x) / halfX;
        const double w = (pz - z) / halfZ;
        return u * u + w * w <= 1.0;
    }
};

// Around the eye centres and the lips of the 49-point model.
constexpr Ellipse kHoles[] = {{-28.4, 46.8, 12.0, 5.0}, {27.7, 45.8, 12.0, 5.0}, {-1.0, -23.0, 22.0, 10.0}};

constexpr double kNoseX = -1.385;
constexpr double kNoseTipZ = 10.59;
constexpr double kNoseHeight = 25.0;
constexpr double kNoseHalfWidth = 9.0;
constexpr double kNoseRidgeLength = 20.0; // towards the eyes
constexpr double kNoseUnderLength = 6.0;  // towards the mouth

struct Cell {
    double x, z;
};

// Centre of mask cell (row r, column c); rows run downwards.
Cell CellAt(int r, int c) {
    const double mid = (kSkinMapSize - 1) / 2.0;
    return {kCenterX + (c - mid) * kCellPitch, kCenterZ - (r - mid) * kCellPitch};
}

// Normalised distance from the centre of the skin ellipse.
double Radius2(const Cell& cell) {
    const double u = (cell.x - kCenterX) / kHalfWidth;
    const double w = (cell.z - kCenterZ) / kHalfHeight;
    return u * u + w * w;
}

double NoseRaise(const Cell& cell) {
    const double across = (cell.x - kNoseX) / kNoseHalfWidth;
    const double along = (cell.z - kNoseTipZ) / (cell.z > kNoseTipZ ? kNoseRidgeLength : kNoseUnderLength);
    return kNoseHeight * std::exp(-across * across - along * along);
}

cv::Vec3d SurfacePoint(const Cell& cell) {
    const double height = std::sqrt(std::max(0.0, 1.0 - Radius2(cell)));
    return {cell.x, kRimY - kDepth * height - NoseRaise(cell), cell.z};
}

bool InHole(const Cell& cell) {
    return std::any_of(std::begin(kHoles), std::end(kHoles),
                       [&cell](const Ellipse& hole) { return hole.Contains(cell.x, cell.z); });
}

} // namespace

cv::Mat PoseSkinPositionMap() {
    cv::Mat map(kSkinMapSize, kSkinMapSize, CV_64FC3);
    for (int r = 0; r < kSkinMapSize; ++r)
        for (int c = 0; c < kSkinMapSize; ++c)
            map.at<cv::Vec3d>(c, r) = SurfacePoint(CellAt(r, c));
    return map;
}

cv::Mat PoseSkinMask() {
    // The kSkinCells cells nearest the centre of the ellipse, outside the holes;
    // ties go to the earlier cell so the selection is the same on every machine.
    std::vector<std::pair<double, int>> candidates;
    candidates.reserve(static_cast<size_t>(kSkinMapSize) * kSkinMapSize);
    for (int r = 0; r < kSkinMapSize; ++r) {
        for (int c = 0; c < kSkinMapSize; ++c) {
            const Cell cell = CellAt(r, c);
            if (!InHole(cell))
                candidates.emplace_back(Radius2(cell), r * kSkinMapSize + c);
        }
    }
    std::nth_element(candidates.begin(), candidates.begin() + kSkinCells, candidates.end());

    cv::Mat mask = cv::Mat::zeros(kSkinMapSize, kSkinMapSize, CV_32SC1);
    auto* cells = mask.ptr<int>();
    for (int i = 0; i < kSkinCells; ++i)
        cells[candidates[static_cast<size_t>(i)].second] = kSkinCellValue;
    return mask;
}

const std::vector<cv::Vec3d>& PoseSkinPoints() {
    static const std::vector<cv::Vec3d> points = [] {
        const cv::Mat map = PoseSkinPositionMap();
        const cv::Mat mask = PoseSkinMask();
        std::vector<cv::Vec3d> skin;
        skin.reserve(kSkinCells);
        for (int r = 0; r < kSkinMapSize; ++r)
            for (int c = 0; c < kSkinMapSize; ++c)
                if (mask.at<int>(r, c) == kSkinCellValue)
                    skin.push_back(map.at<cv::Vec3d>(c, r));
        return skin;
    }();
    return points;
}
