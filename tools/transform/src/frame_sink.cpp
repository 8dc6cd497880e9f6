/*
 * Chooses the kind of output by file extension and hides it behind FrameSink, so the caller just
 * passes frames to write. A folder is made ready in openSink, but a video is opened at its first
 * frame, because its size is unknown until then. A video that cannot be created is therefore
 * reported by write, not by openSink.
 */
#include "frame_sink.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cstdio>
#include <filesystem>

namespace lumora::transform_tool {

namespace {

class FolderSink : public FrameSink {
public:
    explicit FolderSink(std::filesystem::path folder) : folder(std::move(folder)) {}
    bool write(const cv::Mat& frame) override {
        char name[32];
        // Five digits keep name order equal to frame order up to frame_99999. The number advances
        // even when the picture cannot be written.
        std::snprintf(name, sizeof(name), "frame_%05d.png", index++);
        return cv::imwrite((folder / name).string(), frame);
    }

private:
    std::filesystem::path folder;
    int index = 0;
};

class VideoSink : public FrameSink {
public:
    VideoSink(std::string path, int fourcc, double fps) : path(std::move(path)), fourcc(fourcc), fps(fps) {}
    bool write(const cv::Mat& frame) override {
        if (!writer.isOpened()) {
            size = frame.size();
            if (!writer.open(path, fourcc, fps, size))
                return false;
        }
        if (frame.size() == size) {
            writer.write(frame);
        } else {
            cv::Mat scaled;
            // Stretches to the video's size without keeping the proportions: 640x480 in a
            // 1920x1080 video becomes wider.
            cv::resize(frame, scaled, size);
            writer.write(scaled);
        }
        return true;
    }

private:
    std::string path;
    int fourcc;
    double fps;
    cv::Size size;
    cv::VideoWriter writer;
};

} // namespace

std::unique_ptr<FrameSink> openSink(const std::string& output, double fps, std::string& error) {
    // The comparison is case-sensitive, so clip.AVI becomes a folder.
    const std::string extension = std::filesystem::path(output).extension().string();
    if (extension == ".avi")
        return std::make_unique<VideoSink>(output, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps);
    if (extension == ".mp4" || extension == ".mkv")
        return std::make_unique<VideoSink>(output, cv::VideoWriter::fourcc('m', 'p', '4', 'v'), fps);
    std::error_code failed;
    std::filesystem::create_directories(output, failed);
    if (failed || !std::filesystem::is_directory(output)) {
        error = "cannot make the output folder: " + output;
        return nullptr;
    }
    return std::make_unique<FolderSink>(output);
}

} // namespace lumora::transform_tool
