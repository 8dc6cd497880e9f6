// Where the tool's frames come from: one picture, the pictures of a folder in name
// order, a video file, or a synthetic moving test pattern.
#pragma once

#include <opencv2/core.hpp>

#include <memory>
#include <string>

namespace lumora::transform_tool {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // False at the end.
    virtual bool next(cv::Mat& frame) = 0;
};

// Null with a message when the input cannot be opened. `frames` limits the count
// (a pattern needs it; -1 gives 30 pattern frames, or all frames of the others).
std::unique_ptr<FrameSource> openSource(const std::string& input, int frames, std::string& error);

// Frame `index` of the moving test pattern: a grid, a bright disc circling the
// centre and the frame number, so motion, cuts and turns are easy to see.
cv::Mat patternFrame(cv::Size size, int index);

} // namespace lumora::transform_tool
