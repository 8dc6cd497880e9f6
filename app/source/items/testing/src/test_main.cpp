// The test main of the camera items: Qt Quick items need a GUI application, and every
// log record goes to the capture.
#include "lumora/cameras/testing/log_capture.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <plog/Init.h>
#include <plog/Log.h>

int main(int argc, char** argv) {
    plog::init(plog::verbose, &lumora::cameras::test::LogCapture::instance());
    // Test discovery runs the binary without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
