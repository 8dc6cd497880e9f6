/*
 * Cuts one crop per usable detection box and later carries the aligner's points back into the
 * frame. FaceExtend does its maths in the coordinates of an imagined frame with a border on every
 * side, and BorderedCrop translates the result to real pixels and pads what lies outside. Each
 * FaceCrop keeps its rectangle and border, because AlignedFace needs both to undo the shift. The
 * border differs from face to face, so a crop's points can only be mapped with that crop's own
 * values.
 */
#include "face/detect_align/face_det_align_crop.h"

#include "infer/algo_log.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kExtendTag = "FaceDetAlign::FaceExtend";
constexpr const char* kBorderTag = "FaceDetAlign::BasePreProcess";

// A box the crop maths can work with: every corner a number, some width and height.
bool HasArea(const _FaceBox& box) {
    // Infinite corners could pass the two comparisons, and converting the results to int further
    // down would be undefined.
    return std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.x2) && std::isfinite(box.y2) &&
           box.x2 > box.x1 && box.y2 > box.y1;
}

bool IsEmpty(const FaceImage& image) {
    return std::visit([](const auto& frame) { return frame.empty(); }, image);
}

cv::Size SizeOf(const FaceImage& image) {
    return std::visit([](const auto& frame) { return frame.size(); }, image);
}

// The region rect of the frame as if it had border grey pixels on every side.
// Only the crop is built, never the whole bordered frame: the pixels are the same
// and a frame-sized copy per face would dominate the cost of a frame.
FaceImage BorderedCrop(const FaceImage& frame, int32_t border, const cv::Rect& rect) {
    return std::visit(
        [&](const auto& image) -> FaceImage {
            using Image = std::decay_t<decltype(image)>;
            // Removing the border shift gives frame coordinates, which may be negative or run past
            // the frame. For a 640 x 480 frame, border 80 and rect (668, 178, 84, 84), wanted is
            // (588, 98, 84, 84); inside is 52 wide, so the right margin becomes 672 - 640 = 32.
            const cv::Rect wanted(rect.x - border, rect.y - border, rect.width, rect.height);
            const cv::Rect inside = wanted & cv::Rect(0, 0, image.cols, image.rows);
            Image crop;
            // Happens when the box lies beside the frame: there are no pixels to extend, so the
            // whole crop is filled with grey.
            if (inside.empty()) {
                crop.create(rect.size(), image.type());
                crop.setTo(cv::Scalar::all(kCropBorderValue));
                return crop;
            }
            const int top = inside.y - wanted.y;
            const int left = inside.x - wanted.x;
            const int bottom = (wanted.y + wanted.height) - (inside.y + inside.height);
            const int right = (wanted.x + wanted.width) - (inside.x + inside.width);
            cv::copyMakeBorder(image(inside), crop, top, bottom, left, right, cv::BORDER_CONSTANT,
                               cv::Scalar::all(kCropBorderValue));
            return crop;
        },
        frame);
}

// The border and the bordered frame's extent must stay inside int.
bool BorderFits(const _FaceBox& box, const cv::Size& size) {
    // A difference too large for float becomes infinity and fails the test below. For a 640 x 480
    // frame the limit is about 536.8 million, which leaves room for twice the border plus the
    // frame size.
    const double side = std::max(box.y2 - box.y1, box.x2 - box.x1);
    const double limit =
        (static_cast<double>(std::numeric_limits<int32_t>::max()) - std::max(size.width, size.height)) / 4.0;
    return side < limit;
}

} // namespace

bool FaceExtend(const FaceImage& frame, const std::vector<_FaceBox>& boxes, float extendRatio,
                std::vector<FaceCrop>& crops) {
    crops.clear();
    const cv::Size size = SizeOf(frame);
    const int rows = size.height;
    const int cols = size.width;
    for (const _FaceBox& box : boxes) {
        if (!HasArea(box) || !BorderFits(box, size)) {
            ALGO_LOG_TAG(plog::warning, kExtendTag)
                << "Skip face box without area: " << box.x1 << " " << box.y1 << " " << box.x2 << " " << box.y2;
            continue;
        }
        // Tested only once a usable box turns up, so an empty frame without such a box still
        // succeeds with no crops.
        if (IsEmpty(frame)) {
            ALGO_LOG_TAG(plog::error, kBorderTag) << "image is empty.";
            ALGO_LOG_TAG(plog::error, kExtendTag) << "BasePreProcess failed.";
            return false;
        }
        // The longer side, cut to whole pixels. A box from (600, 100) to (660, 180) gets a border
        // of 80, centre (710, 220) in the bordered frame and, with ratio 1.4, half = 42, hence the
        // crop (668, 178, 84, 84).
        const int32_t border = static_cast<int32_t>(std::max(box.y2 - box.y1, box.x2 - box.x1));
        const float borderF = static_cast<float>(border);
        const float cx = std::floor(((box.x2 + borderF) + (box.x1 + borderF)) * 0.5f);
        const float cy = std::floor(((box.y2 + borderF) + (box.y1 + borderF)) * 0.5f);
        // The width on both axes: the crop is square.
        const float half = (box.x2 - box.x1) * extendRatio * 0.5f;
        const float maxX = static_cast<float>(cols + 2 * border - 1);
        const float maxY = static_cast<float>(rows + 2 * border - 1);
        // A box centred far outside the frame is cut at the edge of the bordered frame, and its
        // crop may then be smaller and no longer square.
        const float l = std::clamp(cx - half, 0.f, maxX);
        const float r = std::clamp(cx + half, 0.f, maxX);
        const float t = std::clamp(cy - half, 0.f, maxY);
        const float b = std::clamp(cy + half, 0.f, maxY);
        const cv::Rect cropRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                                static_cast<int>(b - t));
        // Truncation can leave nothing: a box 0.5 wide at ratio 1.4 gives a side of 0.7, which
        // becomes 0.
        if (cropRect.width <= 0 || cropRect.height <= 0) {
            ALGO_LOG_TAG(plog::warning, kExtendTag)
                << "Skip face box too small to crop: " << box.x1 << " " << box.y1 << " " << box.x2 << " " << box.y2;
            continue;
        }

        FaceCrop crop;
        crop.image = BorderedCrop(frame, border, cropRect);
        crop.cropRect = cropRect;
        crop.border = border;
        crop.detBox = box;
        crops.push_back(std::move(crop));
    }
    return true;
}

// Adds the crop's corner and takes the border off again. With the crop at (668, 178) and border
// 80, the crop point (50, 40) lands at (638, 138) in the frame. The points must be in pixels of
// this very crop, at its original scale.
_FaceInfo AlignedFace(const FaceCrop& crop, const std::vector<cv::Point2f>& points) {
    _FaceInfo face;
    face.detBox = crop.detBox;
    const float offsetX = static_cast<float>(crop.cropRect.x);
    const float offsetY = static_cast<float>(crop.cropRect.y);
    const float border = static_cast<float>(crop.border);
    face.landmarks.reserve(points.size());
    for (const cv::Point2f& point : points)
        face.landmarks.emplace_back(offsetX + point.x - border, offsetY + point.y - border);
    const cv::Rect extend(crop.cropRect.x - crop.border, crop.cropRect.y - crop.border, crop.cropRect.width,
                          crop.cropRect.height);
    face.extendBox = BoxOfRect(extend, crop.detBox.score);
    return face;
}

void FillAlignBox(_FaceInfo& face) {
    // For float points cv::boundingRect rounds down and adds one to the extent, so x values from
    // 10.2 to 20.7 give x1 = 10 and x2 = 21.
    face.alignBox = BoxOfRect(cv::boundingRect(face.landmarks), face.detBox.score);
}

_FaceBox BoxOfRect(const cv::Rect& rect, float score) {
    _FaceBox box;
    box.x1 = static_cast<float>(rect.x);
    box.y1 = static_cast<float>(rect.y);
    box.x2 = static_cast<float>(rect.x + rect.width);
    box.y2 = static_cast<float>(rect.y + rect.height);
    box.score = score;
    return box;
}
