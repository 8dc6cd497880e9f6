// What the face segmenter's tests share: the captured log, a store folder per test,
// the stamped application folder, a scripted back end with the segmentation
// network's tensors, and frames.
#pragma once

#include "../../support/log_capture.h"
#include "../../support/module_store.h"
#include "../../support/temp_dir.h"
#include "../detect/scripted_face_engine.h"

#include "infer/algo_configs_fs.h"
#include "tqalgo/infer_types.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace faceseg_test {

namespace fs = std::filesystem;

using algo_test::Error;
using algo_test::Errors;
using algo_test::Info;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::MessagesOf;
using algo_test::ReadText;
using facenet_test::EngineTensors;
using facenet_test::ScriptedBackEnd;

constexpr int kNetHeight = 218;
constexpr int kNetWidth = 178;

using algo_test::kStampedVersion;
using algo_test::StampedAppDir;

// The tensors the segmentation network declares.
inline EngineTensors SegTensors() {
    return {{"X"}, {{1, 3, kNetHeight, kNetWidth}}, {"698"}, {{1, kNetHeight, kNetWidth}}};
}

inline EngineTensors WithOutputShape(std::vector<int64_t> shape) {
    EngineTensors tensors = SegTensors();
    tensors.outputShapes[0] = std::move(shape);
    return tensors;
}

// A store folder per test, not created yet; a CPU-only machine; an empty log.
class SegModuleTest : public algo_test::ModuleStoreTest {
protected:
    SegModuleTest() : ModuleStoreTest("faceSeg") {}
    _AlgoParam Param() const { return AlgoParam(); }
};

// A frame of three vertical bands, left to right, in BGR.
inline cv::Mat BandedFrame(cv::Size size, const cv::Scalar& left, const cv::Scalar& middle, const cv::Scalar& right) {
    cv::Mat frame(size, CV_8UC3);
    const int third = size.width / 3;
    frame.colRange(0, third).setTo(left);
    frame.colRange(third, 2 * third).setTo(middle);
    frame.colRange(2 * third, size.width).setTo(right);
    return frame;
}

// The centre of each band of BandedFrame.
inline std::vector<cv::Point> BandCentres(cv::Size size) {
    const int third = size.width / 3;
    const int y = size.height / 2;
    return {{third / 2, y}, {third + third / 2, y}, {2 * third + (size.width - 2 * third) / 2, y}};
}

} // namespace faceseg_test
