// What the detection-with-alignment tests share: boxes and faces written briefly,
// and the captured log records by severity.
#pragma once

#include "../../support/log_capture.h"

#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_da.h"

#include <gtest/gtest.h>

#include <opencv2/core/types.hpp>

#include <string>
#include <vector>

namespace faceda_test {

using algo_test::LogEntry;

// Builds boxes and faces from a few numbers and reads the shared test log back by severity, so a
// test can state its input and the records it expects in a line each. FivePoints returns points in
// the form FaceWith takes, and Messages reduces what Records finds to the text alone. No state is
// kept here: both log readers look at TestLog when called and return copies in logged order.
inline _FaceBox Box(float x1, float y1, float x2, float y2, float score = 0.9f) {
    _FaceBox box;
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    box.score = score;
    return box;
}

// The five points of a face whose bounding rectangle is rect.
inline std::vector<cv::Point2f> FivePoints(const cv::Rect2f& rect) {
    // The order is top left, top right, centre, bottom left, bottom right: a rect at (10, 20) of
    // 100 x 40 gives (10, 20), (110, 20), (60, 40), (10, 60), (110, 60).
    const float l = rect.x;
    const float t = rect.y;
    const float r = rect.x + rect.width;
    const float b = rect.y + rect.height;
    return {{l, t}, {r, t}, {(l + r) / 2, (t + b) / 2}, {l, b}, {r, b}};
}

inline _FaceInfo FaceWith(std::vector<cv::Point2f> landmarks, float score = 0.9f) {
    _FaceInfo face;
    // Only the score of detBox is set; a test that reads the corners has to fill them itself.
    face.detBox.score = score;
    face.landmarks = std::move(landmarks);
    return face;
}

inline std::vector<LogEntry> Records(plog::Severity severity) {
    std::vector<LogEntry> records;
    for (const LogEntry& entry : algo_test::TestLog().entries())
        if (entry.severity == severity)
            records.push_back(entry);
    return records;
}

inline std::vector<std::string> Messages(plog::Severity severity) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : Records(severity))
        messages.push_back(entry.message);
    return messages;
}

// The box argument is evaluated four times, so pass a plain value, not a call with side effects.
// The loop makes the macro one statement, usable under an unbraced if.
#define EXPECT_BOX(box, ex1, ey1, ex2, ey2)                                                                            \
    do {                                                                                                               \
        EXPECT_FLOAT_EQ((box).x1, ex1);                                                                                \
        EXPECT_FLOAT_EQ((box).y1, ey1);                                                                                \
        EXPECT_FLOAT_EQ((box).x2, ex2);                                                                                \
        EXPECT_FLOAT_EQ((box).y2, ey2);                                                                                \
    } while (false)

} // namespace faceda_test
