// Matchers for the library's log records, where part of a text comes from OpenCV.
#pragma once

#include "../support/memory_appender.h"

#include <gmock/gmock.h>

#include <string>

namespace dnn_test {

using RecordMatcher = testing::Matcher<algo_test::LogEntry>;

inline RecordMatcher Record(plog::Severity severity, const std::string& func,
                            testing::Matcher<const std::string&> message) {
    return testing::AllOf(testing::Field("severity", &algo_test::LogEntry::severity, severity),
                          testing::Field("func", &algo_test::LogEntry::func, func),
                          testing::Field("message", &algo_test::LogEntry::message, message));
}

inline RecordMatcher Record(plog::Severity severity, const std::string& func, const char* message) {
    return Record(severity, func, testing::Matcher<const std::string&>(std::string(message)));
}

} // namespace dnn_test
