// The test main of the camera code: Qt objects need an application, and every log record
// goes to the capture.
#include "lumora/cameras/testing/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <plog/Init.h>
#include <plog/Log.h>

int main(int argc, char** argv) {
    plog::init(plog::verbose, &lumora::cameras::test::LogCapture::instance());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
