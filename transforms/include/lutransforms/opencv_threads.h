// How OpenCV's parallel loops run in the program and the tools that carry the frame road.
#pragma once

#include <opencv2/core/utility.hpp>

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

} // namespace tqlu::qlm
