// The gallery view's people: a stable id, a head-and-shoulders crop of the gallery's
// aspect ratio and the face inside that crop for every person in view, published as
// three parallel lists in the share record. The picture is never changed.
#pragma once

#include "face_tracker.h"

#include "lutransforms/itransform.h"

#include <memory>

namespace tqlu::qlm {

class AutoMultiTrack : public ITransform {
public:
    explicit AutoMultiTrack(SteadyClock clock = systemSteadyClock());

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The crop around one face before smoothing, in frame coordinates.
    static cv::Rect cropFor(const cv::Rect& face, const TransformSettings& settings, int frameHeight);

    const FaceTracker& faceTracker() const { return tracker; }

private:
    SteadyClock clock;
    FaceTracker tracker;
    std::unique_ptr<RectSmoother> smoother;
    std::vector<_FaceData> storedFaces;
    uint32_t lastFaceCount = 0;
};

} // namespace tqlu::qlm
