// Qt objects of the camera code need an application; every log record goes to the capture.
#include "log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <plog/Init.h>
#include <plog/Log.h>

namespace lumora::capture::test {

LogCapture& LogCapture::instance() {
    static LogCapture capture;
    return capture;
}

} // namespace lumora::capture::test

int main(int argc, char** argv) {
    plog::init(plog::verbose, &lumora::capture::test::LogCapture::instance());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
