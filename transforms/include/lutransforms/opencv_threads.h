// How OpenCV's parallel loops run in the program and the tools that carry the frame road.
#pragma once

#include <opencv2/core/utility.hpp>

#include <cstdio>
#include <cstdlib>

namespace tqlu::qlm {

// Every OpenCV parallel loop then runs in the thread that calls it. The frame road's
// loops (the colour conversions, scaling, the blur and the lighting lookups of one
// frame) take about a millisecond or less each; handing them to OpenCV's pool cost
// more processor time in its threads' waiting between frames than the loops themselves,
// and each stage keeps its frame rate alone. The setting is process-wide and must not
// change while a loop runs: call this first in main, before any thread uses OpenCV.
inline void runOpenCvLoopsInCallingThread() {
    cv::setNumThreads(1);
}

// The environment variable that asks a main for its OpenCV thread count.
inline constexpr const char* kReportOpenCvThreadsVariable = "LUMORA_REPORT_OPENCV_THREADS";

// With LUMORA_REPORT_OPENCV_THREADS set, prints "OpenCV threads: N" (OpenCV's own count)
// and returns true, and the program ends there having done nothing else; otherwise does
// nothing. A main that must make the setting above calls it where its own work begins,
// so that a test can run the program and see the setting in force.
inline bool reportOpenCvThreadsWhenAsked() {
    if (std::getenv(kReportOpenCvThreadsVariable) == nullptr) {
        return false;
    }
    std::printf("OpenCV threads: %d\n", cv::getNumThreads());
    std::fflush(stdout);
    return true;
}

} // namespace tqlu::qlm
