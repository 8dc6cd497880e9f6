// Frames of a smoothly moving pattern, delivered in each camera pixel format the
// way Qt lays them out (rows padded to its own bytes per line), for tests and
// for the camera items while no camera is at hand.
#pragma once

#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

class SyntheticFrameSource {
public:
    explicit SyntheticFrameSource(QSize size, QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_NV12);

    // The formats a camera source passes on.
    static const std::vector<QVideoFrameFormat::PixelFormat>& cameraFormats();

    // The picture of frame index, 8-bit BGR; the pattern shifts with every index.
    cv::Mat pattern(int index) const;
    // The same waves with every other square of a moving checkerboard darkened: hard
    // edges, so that what softens them (background blur) shows. The dark squares keep
    // their hue, so the picture stays strongly coloured.
    cv::Mat checkeredPattern(int index) const;
    // The same into `picture`, whose memory is reused when it already fits.
    void checkeredPattern(int index, cv::Mat& picture) const;
    // That picture in the source's pixel format.
    QVideoFrame frame(int index) const;
    // The next frame; each call moves the pattern on by one.
    QVideoFrame next() { return frame(index++); }

    static QVideoFrame toVideoFrame(const cv::Mat& bgr, QVideoFrameFormat::PixelFormat format);
    // The same with a caller's I420 scratch picture, reused from frame to frame.
    static QVideoFrame toVideoFrame(const cv::Mat& bgr, QVideoFrameFormat::PixelFormat format, cv::Mat& i420);

private:
    // The waves are sums of sines of a column term and a row term, so each pixel is
    // two products of table entries: the column terms are turned by the frame's shift,
    // the row terms never change.
    struct Waves {
        std::vector<float> sinX, cosX, sin07X, cos07X, sin05X, cos05X; // per column, unshifted
        std::vector<int16_t> cosY, sinY, cosR, sinR;                   // per row, amplitude in 1/256
    };
    // Frame `index`; where `darkMasks` is given (for the even and odd bands of `square`
    // rows, -1 for each value of a dark square, else 0), those values become a fifth.
    void render(int index, const std::vector<int16_t>* darkMasks, int square, cv::Mat& bgr) const;

    QSize size;
    QVideoFrameFormat::PixelFormat format;
    int index = 0;
    Waves waves;
};
