/*
 * Keeps the single capture as a function-local static, so the first call creates it.
 */
#include "lumora/cameras/testing/log_capture.h"

namespace lumora::cameras::test {

LogCapture& LogCapture::instance() {
    static LogCapture capture;
    return capture;
}

} // namespace lumora::cameras::test
