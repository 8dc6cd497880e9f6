// Where the tool's frames go: numbered PNG pictures in a folder, or a video file.
#pragma once

#include <opencv2/core.hpp>

#include <memory>
#include <string>

namespace lumora::transform_tool {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool write(const cv::Mat& frame) = 0;
};

// A video for the extensions .avi, .mp4 and .mkv, else a folder (created when missing).
// The video takes the size of its first frame; later frames of another size are scaled.
std::unique_ptr<FrameSink> openSink(const std::string& output, double fps, std::string& error);

} // namespace lumora::transform_tool
