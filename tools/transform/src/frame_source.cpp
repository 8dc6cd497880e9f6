/*
 * Opens pictures, a video or a generated pattern and hands out their frames through FrameSource
 * until next returns false. openSource decides by the form of the input first, then by what lies
 * on disk, and passes the frame limit on to the source it creates. The sources keep their own
 * position and cannot be rewound.
 */
#include "frame_source.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace lumora::transform_tool {

namespace {

class PictureSource : public FrameSource {
public:
    PictureSource(std::vector<std::string> files, int limit) : files(std::move(files)), limit(limit) {}
    bool next(cv::Mat& frame) override {
        // The limit counts delivered pictures, not files: with a limit of 2 and an unreadable
        // first file, the second and third are delivered. A negative limit means none.
        while (at < files.size() && (limit < 0 || delivered < limit)) {
            // at moves on before the result is checked, so an unreadable file is not tried again;
            // hence at - 1 in the message.
            frame = cv::imread(files[at++], cv::IMREAD_COLOR);
            if (frame.empty()) {
                std::fprintf(stderr, "lumora-transform: skipped, not a picture: %s\n", files[at - 1].c_str());
                continue;
            }
            ++delivered;
            return true;
        }
        return false;
    }

private:
    std::vector<std::string> files;
    int limit;
    size_t at = 0;
    int delivered = 0;
};

class VideoSource : public FrameSource {
public:
    VideoSource(cv::VideoCapture capture, int limit) : capture(std::move(capture)), limit(limit) {}
    bool next(cv::Mat& frame) override {
        if (limit >= 0 && delivered >= limit)
            return false;
        // A frame that cannot be decoded ends the source just as the end of the video does.
        if (!capture.read(frame) || frame.empty())
            return false;
        ++delivered;
        return true;
    }

private:
    cv::VideoCapture capture;
    int limit;
    int delivered = 0;
};

class PatternSource : public FrameSource {
public:
    PatternSource(cv::Size size, int count) : size(size), count(count) {}
    bool next(cv::Mat& frame) override {
        if (index >= count)
            return false;
        frame = patternFrame(size, index++);
        return true;
    }

private:
    cv::Size size;
    int count;
    int index = 0;
};

bool parseSize(const std::string& text, cv::Size& size) {
    int width = 0, height = 0;
    char tail = 0;
    // The extra %c detects trailing text: 640x480 fills two fields, 640x480p fills three and is
    // refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 16 || height < 16)
        return false;
    size = cv::Size(width, height);
    return true;
}

} // namespace

// Depends on nothing but size and index, so runs are repeatable. Both sides must be at least 16,
// or the corner squares below would reach outside the picture.
cv::Mat patternFrame(cv::Size size, int index) {
    cv::Mat frame(size, CV_8UC3, cv::Scalar(40, 40, 40));
    // 1920x1080 gives a step of 90 and corners of 180 pixels. The smallest size, 16x16, gives 8
    // and 16, which just fits.
    const int step = std::max(8, std::min(size.width, size.height) / 12);
    for (int x = 0; x < size.width; x += step)
        cv::line(frame, {x, 0}, {x, size.height - 1}, cv::Scalar(90, 90, 90));
    for (int y = 0; y < size.height; y += step)
        cv::line(frame, {0, y}, {size.width - 1, y}, cv::Scalar(90, 90, 90));
    // Coloured corners tell turns and mirrors apart.
    const int corner = step * 2;
    // OpenCV stores blue first: the corners are red at top left, green at top right and blue at
    // bottom left. The fourth stays grey.
    frame(cv::Rect(0, 0, corner, corner)).setTo(cv::Scalar(0, 0, 255));
    frame(cv::Rect(size.width - corner, 0, corner, corner)).setTo(cv::Scalar(0, 255, 0));
    frame(cv::Rect(0, size.height - corner, corner, corner)).setTo(cv::Scalar(255, 0, 0));
    // One turn takes 60 frames. At 1920x1080 the disc starts at (1440, 540) and is at (960, 810)
    // in frame 15, below the centre because y grows downwards.
    const double angle = index * 2 * CV_PI / 60;
    const cv::Point centre(size.width / 2 + static_cast<int>(size.width / 4 * std::cos(angle)),
                           size.height / 2 + static_cast<int>(size.height / 4 * std::sin(angle)));
    cv::circle(frame, centre, step, cv::Scalar(255, 255, 255), cv::FILLED);
    cv::putText(frame, std::to_string(index), {corner + 4, corner}, cv::FONT_HERSHEY_SIMPLEX, step / 24.0,
                cv::Scalar(0, 255, 255), 2);
    return frame;
}

std::unique_ptr<FrameSource> openSource(const std::string& input, int frames, std::string& error) {
    namespace fs = std::filesystem;
    if (input.starts_with("pattern:")) {
        cv::Size size;
        if (!parseSize(input.substr(8), size)) {
            error = "pattern takes WIDTHxHEIGHT of at least 16x16, got: " + input.substr(8);
            return nullptr;
        }
        return std::make_unique<PatternSource>(size, frames < 0 ? 30 : frames);
    }
    std::error_code ignored;
    if (fs::is_directory(input, ignored)) {
        std::vector<std::string> files;
        // Subfolders are not entered. Files are not filtered by type here; PictureSource skips
        // those that it cannot read.
        for (const auto& entry : fs::directory_iterator(input, ignored))
            if (entry.is_regular_file(ignored))
                files.push_back(entry.path().string());
        // The iterator's order is unspecified. Sorting compares characters, so 10.png comes before
        // 9.png unless numbers are padded.
        std::sort(files.begin(), files.end());
        return std::make_unique<PictureSource>(std::move(files), frames);
    }
    if (!fs::is_regular_file(input, ignored)) {
        error = "no such input: " + input;
        return nullptr;
    }
    // Pictures are tested first, so a still image is never handed to VideoCapture.
    if (cv::haveImageReader(input))
        return std::make_unique<PictureSource>(std::vector<std::string>{input}, frames);
    cv::VideoCapture capture(input);
    if (!capture.isOpened()) {
        error = "neither a picture nor a video: " + input;
        return nullptr;
    }
    return std::make_unique<VideoSource>(std::move(capture), frames);
}

} // namespace lumora::transform_tool
