// Routes the library's log and FFmpeg's into memory, so tests can check what was said.
#include "log_capture.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    lumora::recorder::test::installLogCapture();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
