// The OpenCV steps one camera frame of the processing stage stands on, for the
// benchmarks to time beside the real thing: NV12 to BGR, BGR to I420 and the preview
// copy; with the transform host, its copy of the result out of its working picture;
// with the default chain (lighting correction: grey picture, 5x5 blur and one table
// lookup per value, in a copy of the camera picture), those steps too.
#pragma once

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <vector>

namespace lumora::bench {

class ProcessingFloor {
public:
    enum Kind { Bypass, Host, DefaultChain };

    ProcessingFloor(int width, int height, Kind kind)
        : kind(kind), nv12(height * 3 / 2, width, CV_8UC1), preview(static_cast<size_t>(width) * height * 3 / 2),
          lut(1, 256, CV_8UC1) {
        cv::randu(nv12, cv::Scalar::all(0), cv::Scalar::all(255));
        for (int v = 0; v < 256; ++v)
            lut.at<uchar>(v) = static_cast<uchar>(255 - v);
    }

    void run() {
        cv::cvtColor(nv12, bgr, cv::COLOR_YUV2BGR_NV12);
        const cv::Mat* result = &bgr;
        if (kind == DefaultChain) {
            bgr.copyTo(working);
            cv::cvtColor(working, gray, cv::COLOR_BGR2GRAY);
            cv::GaussianBlur(gray, blur, cv::Size(5, 5), 0, 0);
            cv::LUT(working, lut, working);
            result = &working;
        }
        if (kind != Bypass) {
            result->copyTo(copied);
            result = &copied;
        }
        cv::Mat i420(nv12.rows, nv12.cols, CV_8UC1);
        cv::cvtColor(*result, i420, cv::COLOR_BGR2YUV_I420);
        std::memcpy(preview.data(), i420.data, preview.size());
        benchmark::DoNotOptimize(preview.data());
    }

private:
    Kind kind;
    cv::Mat nv12;
    std::vector<uchar> preview;
    cv::Mat lut, bgr, working, copied, gray, blur;
};

} // namespace lumora::bench
