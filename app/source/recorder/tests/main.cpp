// Routes the library's log and FFmpeg's into memory, so tests can check what was said.
#include "log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    lumora::recorder::test::installLogCapture();
    // The recorder's clock thread and its signals need an application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
