// Non-maximum suppression of candidate face boxes: each cluster of overlapping
// candidates becomes one box. Overlap counts pixel edges inclusively (width and
// height plus one).
#pragma once

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <vector>

struct IntDetBox;

// A candidate box of a face detector, in pixels.
struct DetBox {
    float x1 = 0.f;
    float y1 = 0.f;
    float x2 = 0.f;
    float y2 = 0.f;
    float score = 0.f;
    std::vector<cv::Point2f> landmarks;
    const char* label = nullptr; // a literal, not owned
    int32_t classId = 0;
    bool valid = false;

    float Width() const { return x2 - x1 + 1.f; }
    float Height() const { return y2 - y1 + 1.f; }
    float Area() const;
    // Corners truncated toward zero; the points are not carried.
    IntDetBox ToInt() const;
};

struct IntDetBox {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    float score = 0.f;
    const char* label = nullptr;
    int32_t classId = 0;
    bool valid = false;

    cv::Rect Rect() const { return {x1, y1, x2 - x1 + 1, y2 - y1 + 1}; }
    cv::Point TopLeft() const { return {x1, y1}; }
    cv::Point BottomRight() const { return {x2, y2}; }
};

enum : int32_t { kNmsHard = 0, kNmsBlend = 1, kNmsClassAware = 2 };

// Appends the survivors to kept, best first, at most max(limit, 1) of them. Sorts the
// candidates in place; with kNmsClassAware they keep the class offset added to their
// corners. Any type other than kNmsBlend and kNmsClassAware is hard suppression.
void FaceBoxNms(std::vector<DetBox>& candidates, std::vector<DetBox>& kept, float iouThreshold, uint32_t limit,
                int32_t type);

// Intersection over union with inclusive pixel edges; the smallest positive normal
// float (not 0) when the boxes do not overlap.
float BoxIoUPlusOne(const DetBox& a, const DetBox& b);
