// Identities of the gallery's people across frames: each face is matched to the
// track whose rectangle overlaps it, and new faces get the next free id of 0..99.
#pragma once

#include "frame_timing.h"

#include "lutransforms/frame_share_data.h"

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace tqlu::qlm {

class FaceTrack {
public:
    FaceTrack(const cv::Rect& r, const SteadyClock& clock);
    // Takes r when this track is still free this update, overlaps it by more than
    // 49 pixels and differs from it by less than a factor of 4 in area.
    bool match(const cv::Rect& r);

    cv::Rect rect;
    std::array<DampedSpring, 4> springs;
    FrameIntervalMeter meter;
    int32_t trackId = -1;
    int32_t missCount = 0;
    bool matched = true;
};

class FaceTracker {
public:
    explicit FaceTracker(SteadyClock clock = systemSteadyClock());

    // Gives every face a track id and the matched faces their track's smoothed rectangle.
    void update(std::vector<_FaceData>& faces);
    void clear();

    const std::vector<FaceTrack>& list() const { return tracks; }
    int32_t nextId = 0;

private:
    int32_t takeFreeId();

    SteadyClock clock;
    std::vector<FaceTrack> tracks;
};

// The gallery's crop rectangles, each moved on springs towards its target.
class RectSmoother {
public:
    explicit RectSmoother(SteadyClock clock = systemSteadyClock());
    void smooth(const std::vector<cv::Rect>& targets);

    std::vector<cv::Rect> rects;
    std::vector<DampedSpring> springs;

private:
    FrameIntervalMeter meter;
};

} // namespace tqlu::qlm
