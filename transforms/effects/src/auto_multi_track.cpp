/*
 * On frames with new detections, process() takes over a face list once its count is confirmed,
 * then works on a copy of that list every frame: trim to the largest faces, order left to right,
 * give ids, crop, smooth, fit into the frame. The results go into three lists of the share record
 * that run parallel by index. The smoother exists only between onBeginStreaming() and
 * onEndStreaming(), so frames may be processed only in that span.
 */
#include "auto_multi_track.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>

namespace tqlu::qlm {

// The tracker gets the member because the parameter has already been moved from; this relies on
// clock being declared before tracker.
AutoMultiTrack::AutoMultiTrack(SteadyClock steadyClock) : clock(std::move(steadyClock)), tracker(clock) {}

bool AutoMultiTrack::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.galleryStatus == 1 && settings.gallerySwitch;
}

void AutoMultiTrack::onBeginStreaming(TransformSettings&, _FrameShareData&) {
    smoother = std::make_unique<RectSmoother>(clock);
    tracker.clear();
}

void AutoMultiTrack::onEndStreaming() {
    smoother.reset();
}

void AutoMultiTrack::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
}

cv::Rect AutoMultiTrack::cropFor(const cv::Rect& face, const TransformSettings& settings, int frameHeight) {
    const int x = face.x, y = face.y, w = face.width, h = face.height;
    // The 0.1 avoids a division by zero for a face of height 0. Only faces wider than tall raise e
    // above 1 and so enlarge the crop.
    const auto e = static_cast<float>(std::max(1.0, w / (h + 0.1)));
    // A 100x100 face at (200, 100) has e = 1 and a crop height of 180. With square tiles the crop
    // is 180 wide, starts at 250 - 90 = 160 and lies 25.2 above the face, at y = 74.
    auto cropHeight = static_cast<float>((static_cast<double>(e + 1.8f) - 1.0) * h);
    // Without a usable gallery aspect the tiles are square.
    const bool aspectUsable = settings.galleryAspectWidth > 0 && settings.galleryAspectHeight > 0;
    const auto aspectWidth = static_cast<float>(aspectUsable ? settings.galleryAspectWidth : 1);
    const auto aspectHeight = static_cast<float>(aspectUsable ? settings.galleryAspectHeight : 1);
    float cropWidth = aspectWidth * cropHeight / aspectHeight;
    if (cropHeight > static_cast<float>(frameHeight)) {
        cropHeight = static_cast<float>(frameHeight);
        cropWidth = aspectWidth * static_cast<float>(frameHeight) / aspectHeight;
    }
    const float left = static_cast<float>(w / 2 + x) - 0.5f * cropWidth;
    const float top = static_cast<float>(y) - cropHeight * 0.14f * e * e;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(cropWidth), static_cast<int>(cropHeight)};
}

bool AutoMultiTrack::process(cv::InputArray, cv::OutputArray, const TransformSettings& settings,
                             _FrameShareData& share) {
    // A new number of faces is trusted only when the next detection confirms it.
    if (share.facesUpdated) {
        const auto count = static_cast<uint32_t>(share.framedFaces.size());
        // For counts 2, 2, 3, 3 the second detection stores two faces, the third only notes the
        // new count and the fourth stores three.
        if (count == lastFaceCount)
            storedFaces = share.framedFaces;
        else
            lastFaceCount = count;
    }

    std::vector<_FaceData> people = storedFaces;
    // A negative limit turns into a huge unsigned number, so nobody is dropped.
    const auto maxPeople = static_cast<uint64_t>(static_cast<int64_t>(settings.galleryMaxPeople));
    if (people.size() > maxPeople) {
        std::sort(people.begin(), people.end(),
                  [](const _FaceData& a, const _FaceData& b) { return a.width * a.height > b.width * b.height; });
        people.resize(static_cast<std::size_t>(maxPeople));
    }
    std::sort(people.begin(), people.end(), [](const _FaceData& a, const _FaceData& b) { return a.x < b.x; });
    tracker.update(people);

    share.trackRects.clear();
    share.tileRects.clear();
    share.trackIds.clear();
    for (const _FaceData& face : people) {
        share.trackRects.push_back(cropFor({face.x, face.y, face.width, face.height}, settings, share.frameHeight));
        share.trackIds.push_back(face.trackId);
    }
    smoother->smooth(share.trackRects);

    const auto frameWidth = static_cast<uint32_t>(share.frameWidth);
    const auto frameHeight = static_cast<uint32_t>(share.frameHeight);
    for (std::size_t j = 0; j < people.size(); ++j) {
        cv::Rect r = smoother->rects[j];
        // Size is cut before position, so that frame size minus crop size below cannot be
        // negative.
        if (static_cast<uint32_t>(r.width) > frameWidth)
            r.width = share.frameWidth;
        if (static_cast<uint32_t>(r.height) > frameHeight)
            r.height = share.frameHeight;
        if (r.x < 0)
            r.x = 0;
        else if (static_cast<uint32_t>(r.x + r.width) > frameWidth)
            r.x = share.frameWidth - r.width;
        if (r.y < 0)
            r.y = 0;
        else if (static_cast<uint32_t>(r.y + r.height) > frameHeight)
            r.y = share.frameHeight - r.height;
        share.trackRects[j] = r;
        const _FaceData& face = people[j];
        // The intersection cuts off what sticks out of the crop. Without overlap the entry is an
        // empty rectangle, which keeps the lists equally long.
        share.tileRects.push_back(cv::Rect(face.x - r.x, face.y - r.y, face.width, face.width) &
                                  cv::Rect(0, 0, r.width, r.height));
    }
    return false;
}

} // namespace tqlu::qlm
