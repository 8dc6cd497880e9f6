#include "face_tracker.h"

#include <algorithm>
#include <iostream>

namespace tqlu::qlm {

namespace {

constexpr float kOmega = 2.f;
constexpr int32_t kIdCount = 100;
constexpr int32_t kMaxMisses = 90;

cv::Rect springRect(const DampedSpring* s) {
    return {static_cast<int>(s[0].value), static_cast<int>(s[1].value), static_cast<int>(s[2].value),
            static_cast<int>(s[3].value)};
}

void stepTowards(DampedSpring* s, const cv::Rect& target, float dt) {
    s[0].step(static_cast<float>(target.x), dt, kOmega);
    s[1].step(static_cast<float>(target.y), dt, kOmega);
    s[2].step(static_cast<float>(target.width), dt, kOmega);
    s[3].step(static_cast<float>(target.height), dt, kOmega);
}

std::array<DampedSpring, 4> springsAt(const cv::Rect& r) {
    return {DampedSpring(static_cast<float>(r.x)), DampedSpring(static_cast<float>(r.y)),
            DampedSpring(static_cast<float>(r.width)), DampedSpring(static_cast<float>(r.height))};
}

} // namespace

FaceTrack::FaceTrack(const cv::Rect& r, const SteadyClock& clock) : rect(r), springs(springsAt(r)), meter(clock) {
    meter.start();
}

bool FaceTrack::match(const cv::Rect& r) {
    if (matched)
        return false;
    if ((rect & r).area() <= 49)
        return false;
    const int32_t a = r.width * r.height;
    const int32_t d = rect.width * rect.height;
    if (!(a / 4 < d && d < 4 * a))
        return false;
    const float dt = meter.tick();
    stepTowards(springs.data(), r, dt);
    rect = springRect(springs.data());
    matched = true;
    missCount = 0;
    meter.start();
    return true;
}

FaceTracker::FaceTracker(SteadyClock steadyClock) : clock(std::move(steadyClock)) {}

void FaceTracker::clear() {
    tracks.clear();
}

int32_t FaceTracker::takeFreeId() {
    // Ids wrap at 100; an id still held by a live track is skipped while a free one
    // exists, so two people in the gallery do not share one. With all hundred ids
    // live the id next in turn is shared: every face gets an id of 0..99.
    const int32_t inTurn = nextId;
    for (int32_t tried = 0; tried < kIdCount; ++tried) {
        const int32_t id = nextId;
        nextId = (nextId + 1) % kIdCount;
        const bool used =
            std::any_of(tracks.begin(), tracks.end(), [id](const FaceTrack& t) { return t.trackId == id; });
        if (!used)
            return id;
    }
    nextId = (inTurn + 1) % kIdCount;
    return inTurn;
}

void FaceTracker::update(std::vector<_FaceData>& faces) {
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (it->matched) {
            it->matched = false;
            it->missCount = 0;
        } else if (++it->missCount > kMaxMisses) {
            it = tracks.erase(it);
            continue;
        }
        ++it;
    }
    if (tracks.size() > 10)
        std::cout << "Size:" << tracks.size() << std::endl;

    const std::size_t existing = tracks.size();
    for (_FaceData& face : faces) {
        const cv::Rect r(face.x, face.y, face.width, face.height);
        bool found = false;
        for (std::size_t i = 0; i < existing && i < tracks.size(); ++i) {
            if (tracks[i].match(r)) {
                face.trackId = tracks[i].trackId;
                face.x = tracks[i].rect.x;
                face.y = tracks[i].rect.y;
                face.width = tracks[i].rect.width;
                face.height = tracks[i].rect.height;
                found = true;
                break;
            }
        }
        if (found)
            continue;
        const int32_t id = takeFreeId();
        face.trackId = id;
        tracks.emplace_back(r, clock);
        tracks.back().trackId = id;
    }
}

RectSmoother::RectSmoother(SteadyClock clock) : meter(std::move(clock)) {
    meter.start();
}

void RectSmoother::smooth(const std::vector<cv::Rect>& targets) {
    const float dt = meter.tick();
    if (targets.size() != rects.size()) {
        rects = targets;
        springs.clear();
        for (const cv::Rect& r : targets) {
            const auto four = springsAt(r);
            springs.insert(springs.end(), four.begin(), four.end());
        }
    } else {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            stepTowards(&springs[4 * i], targets[i], dt);
            rects[i] = springRect(&springs[4 * i]);
        }
    }
    meter.start();
}

} // namespace tqlu::qlm
