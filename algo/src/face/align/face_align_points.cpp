#include "face/align/face_align_points.h"

size_t AlignPointValueCount(int64_t outputLength) {
    const int64_t used = outputLength - kAlignUnusedValues;
    if (used <= 0)
        return 0;
    return static_cast<size_t>(used + used % 2);
}

void AlignPointsFromValues(std::span<const float> values, float width, float height, std::vector<cv::Point2f>& points) {
    points.reserve(points.size() + values.size() / 2);
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        points.emplace_back(width * values[i], height * values[i + 1]);
}
