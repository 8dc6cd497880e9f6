// What the background module's tests share: the captured log, frames and masks.
#pragma once

#include "../support/log_capture.h"
#include "../support/module_store.h"
#include "../support/temp_dir.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace bkg_test {

using algo_test::Error;
using algo_test::Errors;
using algo_test::Info;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::MessagesOf;

// A frame of random colours, the same for the same seed.
inline cv::Mat NoiseFrame(cv::Size size, int seed = 7) {
    cv::Mat frame(size, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// 1 inside the rectangle, 0 outside.
inline cv::Mat BoxMask(cv::Size size, const cv::Rect& person) {
    cv::Mat mask = cv::Mat::zeros(size, CV_32FC1);
    mask(person).setTo(1.0f);
    return mask;
}

} // namespace bkg_test
