// The steps that let tracking mode skip the detector: matching the faces of one
// frame to those of the previous one and smoothing their landmarks, the boxes that
// are carried to the next frame, the limit on the number of faces and the
// scene-change test that decides when the detector must run again.
#pragma once

#include "face/detect_align/face_det_align_crop.h"

#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_da.h"

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <vector>

// Matches each face to the previous face whose landmark rectangle overlaps it most
// and steadies the matched landmarks. Faces carry no identity: a previous face that
// nothing matches is forgotten.
class FaceTracker {
public:
    FaceTracker() = default;
    FaceTracker(float distThreshold, float matchIouThreshold, float smoothWeight)
        : m_distThreshold(distThreshold), m_matchIouThreshold(matchIouThreshold), m_smoothWeight(smoothWeight) {}

    // Replaces boxes with one box per face, the bounding rectangle of its smoothed
    // landmarks; faces themselves stay as aligned. Records the faces for the next call.
    void Track(const std::vector<_FaceInfo>& faces, std::vector<_FaceBox>& boxes);

    // The recorded faces (landmarks smoothed) and their rectangles (before smoothing).
    const std::vector<_FaceInfo>& PrevFaces() const { return m_prevFaces; }
    const std::vector<cv::Rect>& PrevRects() const { return m_prevRects; }

private:
    float m_distThreshold = 2.0f;
    float m_matchIouThreshold = 0.5f;
    float m_smoothWeight = 0.5f;
    std::vector<bool> m_taken;
    std::vector<cv::Rect> m_prevRects;
    std::vector<_FaceInfo> m_prevFaces;
};

// Points that moved less than distThreshold pixels go back to where they were; the
// others move to weight x current + (1 - weight) x previous. Sets of different sizes
// (the aligner model changed) cannot be paired and stay as they are.
void SmoothLandmarks(std::vector<cv::Point2f>& current, const std::vector<cv::Point2f>& previous, float weight,
                     float distThreshold);

// Intersection over union, without the extra pixel on the widths; 0 when the union
// is empty.
float RectIoU(const cv::Rect& a, const cv::Rect& b);
float BoxIoU(const _FaceBox& a, const _FaceBox& b);

// Each new box that overlaps an old one by more than iouThreshold (the first such
// old box) moves to (1 - factor) x old + factor x new, corner by corner.
void SmoothBoxes(const std::vector<_FaceBox>& oldBoxes, std::vector<_FaceBox>& newBoxes, float iouThreshold,
                 float factor);

// Keeps the limit largest boxes in their order; a limit above 100 keeps all.
void KeepLargestFaces(std::vector<_FaceBox>& boxes, int32_t limit);

// True for an empty frame, a change of size or element type, or a mean absolute
// difference per sample above threshold.
bool IsSceneChanged(const FaceImage& previous, const FaceImage& current, float threshold);
