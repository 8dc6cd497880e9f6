// Gallery mode: each tracked person in a tile of their own, and the short
// animated transition played when one person arrives or leaves.
#pragma once

#include "lutransforms/frame_share_data.h"

#include <QSize>

#include <opencv2/core.hpp>

#include <cstdint>
#include <functional>

// What a transition needs of the frame processing that plays it.
struct GalleryOutput {
    QSize outputSize;
    int fps = 30;
    std::function<void()> postTransform;
    std::function<bool()> gateOpen;
    std::function<void(const cv::Mat& i420)> emitFrame;
    std::function<int64_t()> nowMs;
    std::function<void(int64_t)> sleepMs;
    // Set when the processing is asked to stop: the transition ends after its current step.
    std::function<bool()> stopped;
};

// Frames of one transition: half a second, rounded up to an even count.
int galleryTransitionFrames(int fps);

// 1-based position of the one person who left (in previous) or arrived (in
// current); -1 unless exactly one id differs between the two records.
int findChangedPerson(const tqlu::qlm::_FrameShareData& previous, const tqlu::qlm::_FrameShareData& current);

// Rebuilds picture as a row of two or three tiles or a 2 x 2 grid of four; other
// person counts leave it unchanged.
void tileGallery(tqlu::qlm::_FrameShareData record, cv::Mat& picture);

// The box is cut to the source in place, then its region is scaled to width x height.
cv::Mat cropAndResize(const cv::Mat& source, cv::Rect& box, int width, int height);

// Draws step i of n of the transition from previousCount to currentCount people onto
// a black canvas of the picture's size; false for a pair without a transition.
bool renderGalleryStep(cv::Mat& canvas, const cv::Mat& picture, const tqlu::qlm::_FrameShareData& record, int changed,
                       int previousCount, int currentCount, int step, int steps);

void playGalleryTransition(const GalleryOutput& output, int changed, int previousCount, int currentCount,
                           tqlu::qlm::_FrameShareData previous, tqlu::qlm::_FrameShareData current,
                           const cv::Mat& picture);
