/*
 * Runs the three modes: detection alone, detection with alignment, and tracking. The public
 * overloads wrap the image in a FaceImage, so both kinds share one path, and std::visit picks the
 * matching engine call at the end. Tracking carries the previous frame, the boxes and the call
 * count from one call to the next; the other two modes leave these alone. Each mode replaces
 * m_lastFaces only on success, so drawing after a failure still shows the earlier faces.
 */
#include "face/detect_align/face_det_align.h"

#include "infer/algo_log.h"

#include <variant>

bool FaceDetAlign::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return DProcess(image, faces);
}

bool FaceDetAlign::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return DProcess(image, faces);
}

bool FaceDetAlign::Process(const cv::Mat& image, std::vector<_FaceInfo>& faces, bool track) {
    return track ? DAProcessWithTrack(image, faces) : DAProcess(image, faces);
}

bool FaceDetAlign::Process(const cv::UMat& image, std::vector<_FaceInfo>& faces, bool track) {
    return track ? DAProcessWithTrack(image, faces) : DAProcess(image, faces);
}

bool FaceDetAlign::Ready() const {
    // The pointers are not enough: a failed Init can leave both engines set while m_ready is
    // false.
    if (m_ready && m_detEngine && m_alignEngine)
        return true;
    ALGO_LOGE << "FaceDetAlign is not initialized.";
    return false;
}

bool FaceDetAlign::RunDetector(const FaceImage& frame, std::vector<_FaceBox>& boxes) {
    const bool found = std::visit([&](const auto& image) { return m_detEngine->Process(image, boxes); }, frame);
    if (!found) {
        ALGO_LOGE << "m_detEngine->Process failed.";
    }
    return found;
}

bool FaceDetAlign::DProcess(const FaceImage& frame, std::vector<_FaceBox>& faces) {
    faces.clear();
    if (!Ready() || !RunDetector(frame, faces))
        return false;
    m_lastFaces.clear();
    // The detector's box stands in for all three boxes, which gives DrawFaceInfo an alignBox to
    // draw without any alignment.
    for (const _FaceBox& box : faces)
        m_lastFaces.push_back(_FaceInfo{box, box, box, box.landmarks});
    return true;
}

bool FaceDetAlign::DAProcess(const FaceImage& frame, std::vector<_FaceInfo>& faces) {
    faces.clear();
    std::vector<_FaceBox> boxes;
    if (!Ready() || !RunDetector(frame, boxes))
        return false;
    if (!AlignBoxes(frame, boxes, "FaceDetAlign::DAProcess", "PFaceExtend failed.", faces))
        return false;
    m_lastFaces = faces;
    return true;
}

bool FaceDetAlign::DAProcessWithTrack(const FaceImage& frame, std::vector<_FaceInfo>& faces) {
    faces.clear();
    if (!Ready())
        return false;
    ++m_frameCount;

    const bool sceneChanged = IsSceneChanged(m_prevFrame, frame, m_sceneChangeThreshold);
    std::vector<_FaceBox> boxes;
    // Calls 1 to 30 may re-use boxes and call 31 detects again, after which the count restarts. A
    // detection caused by a scene change does not restart it. If call 31 fails, the count stays
    // above the interval and the next call detects too.
    if (sceneChanged || m_frameCount > m_redetectInterval || m_trackedBoxes.empty()) {
        if (!RunDetector(frame, boxes))
            return false;
    } else {
        boxes = m_trackedBoxes;
    }
    // Must come after the scene test, which would otherwise compare the frame with itself.
    KeepPrevFrame(frame);
    if (static_cast<int64_t>(boxes.size()) > m_maxFaceNum)
        KeepLargestFaces(boxes, m_maxFaceNum);

    if (!AlignBoxes(frame, boxes, "FaceDetAlign::DAProcessWithTrack", "FaceExtend failed.", faces))
        return false;

    std::vector<_FaceBox> tracked;
    m_tracker.Track(faces, tracked);
    // Pulls the new boxes towards those just cropped, keeping 0.7 of the old position. This
    // affects only where the next call crops; the faces returned keep their unsmoothed landmarks.
    SmoothBoxes(boxes, tracked, m_smoothIouThreshold, m_smoothFactor);

    // With no faces this becomes empty, which sends the next call to the detector.
    m_trackedBoxes = std::move(tracked);
    if (m_frameCount > m_redetectInterval)
        m_frameCount = 0;
    m_lastFaces = faces;
    return true;
}

// The crops around the boxes, their landmarks in the frame and the boxes around
// those; the faces aligned before a failure stay in faces. Failures are recorded
// under the calling mode's tag, whose texts differ.
bool FaceDetAlign::AlignBoxes(const FaceImage& frame, const std::vector<_FaceBox>& boxes, const char* tag,
                              const char* extendFailure, std::vector<_FaceInfo>& faces) {
    std::vector<FaceCrop> crops;
    if (!FaceExtend(frame, boxes, m_extendRatio, crops)) {
        ALGO_LOG_TAG(plog::error, tag) << extendFailure;
        return false;
    }
    if (!PFaceAlign(crops, faces)) {
        ALGO_LOG_TAG(plog::error, tag) << "PFaceAlign failed.";
        return false;
    }
    for (_FaceInfo& face : faces)
        FillAlignBox(face);
    return true;
}

bool FaceDetAlign::PFaceAlign(const std::vector<FaceCrop>& crops, std::vector<_FaceInfo>& faces) {
    for (const FaceCrop& crop : crops) {
        std::vector<cv::Point2f> points;
        const bool aligned =
            std::visit([&](const auto& image) { return m_alignEngine->Process(image, points); }, crop.image);
        if (!aligned) {
            ALGO_LOGE << "m_alignEngine->Process failed.";
            return false;
        }
        // Skipped boxes have no crop, so faces can be shorter than the box list and must not be
        // paired with it by index.
        faces.push_back(AlignedFace(crop, points));
    }
    return true;
}

void FaceDetAlign::KeepPrevFrame(const FaceImage& frame) {
    // A real copy is needed, because frame only shares the caller's pixels and the caller may
    // overwrite them before the next call.
    std::visit([](const auto& source, auto& kept) { source.copyTo(kept); }, frame, m_prevFrame);
}
