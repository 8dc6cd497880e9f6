// What the face segmenter's tests share: the captured log, a store folder per test,
// the stamped application folder, a scripted back end with the segmentation
// network's tensors, and frames.
#pragma once

#include "../facenet/scripted_face_engine.h"
#include "../support/log_capture.h"
#include "../support/temp_dir.h"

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

using algo_test::LogEntry;
using algo_test::ReadText;
using facenet_test::EngineTensors;
using facenet_test::ScriptedBackEnd;

constexpr int kNetHeight = 218;
constexpr int kNetWidth = 178;

// The application folder holding a library file stamped with kStampedVersion.
inline fs::path StampedAppDir() {
    return fs::path(TQALGO_TEST_APP_DIR);
}
inline const std::string kStampedVersion = TQALGO_TEST_FILE_VERSION;

inline LogEntry Error(const std::string& tag, const std::string& message) {
    return {plog::error, tag, message};
}

inline LogEntry Info(const std::string& tag, const std::string& message) {
    return {plog::info, tag, message};
}

inline std::vector<LogEntry> Logged() {
    return algo_test::TestLog().entries();
}

inline std::vector<LogEntry> Errors() {
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : Logged())
        if (entry.severity == plog::error)
            errors.push_back(entry);
    return errors;
}

// The messages logged under one tag, in order.
inline std::vector<std::string> MessagesOf(const std::string& tag) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : Logged())
        if (entry.func == tag)
            messages.push_back(entry.message);
    return messages;
}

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
class SegModuleTest : public algo_test::LoggedTest {
protected:
    _AlgoParam Param() const {
        _AlgoParam param;
        param.appPath = StampedAppDir();
        param.storePath = m_store;
        return param;
    }
    fs::path UserDir() const { return m_store / tqalgo::CurrentUserName(); }
    fs::path ConfigDir() const { return UserDir() / "configs" / "faceSeg"; }
    fs::path CacheDir() const { return m_store / "cache" / "faceSeg"; }
    fs::path CpuPreset() const { return ConfigDir() / "cpu.ini"; }
    fs::path UserFile() const { return UserDir() / "algoConfig.ini"; }

    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ConfigDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    algo_test::TempDir m_temp;
    fs::path m_store = m_temp.path() / "store";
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
