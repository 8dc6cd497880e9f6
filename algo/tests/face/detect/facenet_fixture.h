// What the detector wrappers' tests share: the captured log, a scripted back end and
// frames with a bright square.
#pragma once

#include "../../support/log_capture.h"
#include "scripted_face_engine.h"

#include "tqalgo/face_records.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace facenet_test {

using algo_test::Error;
using algo_test::Info;
using algo_test::LogEntry;

// The errors of the log, in order.
inline std::vector<LogEntry> Errors(const std::vector<LogEntry>& entries) {
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : entries)
        if (entry.severity == plog::error)
            errors.push_back(entry);
    return errors;
}

// The records logged under one class ("Retinaface::..."), in order.
inline std::vector<LogEntry> OfClass(const std::vector<LogEntry>& entries, const std::string& className) {
    std::vector<LogEntry> found;
    for (const LogEntry& entry : entries)
        if (entry.func.rfind(className + "::", 0) == 0)
            found.push_back(entry);
    return found;
}

// A black frame with a white rectangle [x0, x1) x [y0, y1).
inline cv::Mat FrameWithSquare(int width, int height, int x0, int y0, int x1, int y1) {
    cv::Mat frame(height, width, CV_8UC3, cv::Scalar::all(0));
    frame(cv::Rect(x0, y0, x1 - x0, y1 - y0)).setTo(cv::Scalar::all(255));
    return frame;
}

inline FDParam Param(int32_t inferenceType, float detThreshold = 0.8f) {
    FDParam param;
    param.detThreshold = detThreshold;
    param.inferParam.inferenceType = inferenceType;
    return param;
}

using WrapperTest = algo_test::LoggedTest;

} // namespace facenet_test
