// A main that makes no setting of OpenCV's loops and only reports them when asked: the
// check that the report shows what OpenCV runs with.
#include <lutransforms/opencv_threads.h>

int main() {
    return tqlu::qlm::reportOpenCvThreadsWhenAsked() ? 0 : 1;
}
