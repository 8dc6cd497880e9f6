// Linked into the test programs that run the lighting correction, whose per-pixel loop is
// an OpenCV parallel loop: they run OpenCV's loops in the calling thread, as the program
// and the tools do, so that they check what the program runs. (oneTBB's pool would also
// hide its hand-over of each loop from ThreadSanitizer, which then reports the loop's body.)
#include "lutransforms/opencv_threads.h"

namespace {

const bool kLoopsInCallingThread = [] {
    tqlu::qlm::runOpenCvLoopsInCallingThread();
    return true;
}();

} // namespace
