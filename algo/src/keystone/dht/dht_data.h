// What the three stages of the keystone line detector share per pipeline: the
// backbone's geometry, the vote buffers, the line head's outputs and the lines and
// corners of the post-processing.
#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The line space: the backbone's input picture, its centre the origin of the lines.
struct HoughGeometry {
    HoughGeometry() = default;
    HoughGeometry(float h, float w);
    float height = 0.f;
    float width = 0.f;
    float diagonal = 0.f;
};

struct DHTLine {
    bool valid = false; // the heatmap peak reached the threshold (never for a regressed line)
    float slope = 0.f;  // y = slope * x + intercept in line-space pixels (not for a vertical line)
    float intercept = 0.f;
    float theta = 0.f; // radians; -pi/2 marks a vertical line
    float rho = 0.f;   // signed distance from the centre of the line space
    HoughGeometry geometry;
    bool vertical = false; // x = width / 2 + rho
};

struct DHTData {
    int32_t srcWidth = 0;
    int32_t srcHeight = 0;
    int32_t netWidth = 0;
    int32_t netHeight = 0;
    std::vector<int64_t> firstSizes;
    std::vector<std::string> firstNames;
    std::vector<std::vector<int32_t>> firstShapes;
    std::vector<std::string> houghNames;
    std::vector<std::vector<int32_t>> houghShapes;
    std::vector<std::vector<float>> houghMaps;
    // Element count of each Hough map handed to the line head, by name, so the head
    // never reads past a map it was given.
    std::map<std::string, int64_t> houghSizesWithNames;
    std::vector<cv::Mat> heatmaps;
    std::vector<float> coords;
    std::vector<float> coordsVar;
    std::vector<DHTLine> peakLines;
    std::vector<DHTLine> regressionLines;
    std::vector<DHTLine> chosenLines;
    std::vector<cv::Point2f> corners;
};
