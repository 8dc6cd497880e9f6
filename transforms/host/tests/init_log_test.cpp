// Its own program: the library's logger is made once per process.
#include "lutransforms/support/transform_log.h"

#include "support/fake_transform.h"

#include <plog/Appenders/IAppender.h>

#include <gtest/gtest.h>

namespace {

// Drops every record; the test looks at the severity alone.
class NullAppender : public plog::IAppender {
public:
    void write(const plog::Record&) override {}
};

TEST(InitLogTest, FirstCallDecidesAndTheSeverityIsCappedAtVerbose) {
    // Static, so that both outlive the test: the logger is process-wide and may still hold the
    // pointer.
    static NullAppender first, second;
    lutransforms_test::FakeTransform transform;
    // 9 lies above verbose, plog's highest level, which is 6.
    transform.initLog(9, &first);
    EXPECT_EQ(tqlu::qlm::libraryLogSeverity(), plog::verbose);
    transform.initLog(2, &second);
    EXPECT_EQ(tqlu::qlm::libraryLogSeverity(), plog::verbose);
}

} // namespace
