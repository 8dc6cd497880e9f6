// Runs the pipeline tests inside a Qt application, with the default logger
// writing into memory so tests can check what was logged.
#include "support/log_capture.h"

#include "lumora/pipeline/frame_data.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerPipelineMetaTypes();
    pipeline_test::installLogCapture();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
