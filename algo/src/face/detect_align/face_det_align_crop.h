// The square crops that the aligner sees and the way back from crop to frame: each
// face is cut out of the frame with a constant grey border around it, so a face at
// the edge still gets a full square, and the aligned points are moved back into
// frame coordinates.
#pragma once

#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_da.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <cstdint>
#include <variant>
#include <vector>

// A frame or a crop as the caller gave it: a header sharing the pixels.
using FaceImage = std::variant<cv::Mat, cv::UMat>;

// Grey of the border around the frame, in every channel.
inline constexpr double kCropBorderValue = 127.0;

struct FaceCrop {
    cv::Rect cropRect;  // in the coordinates of the bordered frame
    int32_t border = 0; // added on every side of the frame for this face
    _FaceBox detBox;
    FaceImage image; // the crop of the bordered frame, of the frame's kind
};

// Replaces crops with one crop per usable box, in order: a square of side
// width x extendRatio around the box centre. Boxes without a finite positive width
// and height, or whose crop would hold no pixel, are skipped with a warning. False,
// logged, for an empty frame with any box to crop.
bool FaceExtend(const FaceImage& frame, const std::vector<_FaceBox>& boxes, float extendRatio,
                std::vector<FaceCrop>& crops);

// The face of one crop with the aligner's points (crop pixels) moved into the
// frame; alignBox is left empty.
_FaceInfo AlignedFace(const FaceCrop& crop, const std::vector<cv::Point2f>& points);

// alignBox = the integer bounding rectangle of landmarks, with detBox's score.
void FillAlignBox(_FaceInfo& face);

// A box from an integer rectangle: left = x, right = x + width, and so on.
_FaceBox BoxOfRect(const cv::Rect& rect, float score);
