// What the background module's tests share: the captured log, frames and masks.
#pragma once

#include "../face/detect/scripted_face_engine.h"
#include "../support/log_capture.h"
#include "../support/module_store.h"
#include "../support/temp_dir.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace bkg_test {

using algo_test::Error;
using algo_test::Errors;
using algo_test::Info;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::MessagesOf;

// A frame of random colours, the same for the same seed.
inline cv::Mat NoiseFrame(cv::Size size, int seed = 7) {
    cv::Mat frame(size, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// 1 inside the rectangle, 0 outside.
inline cv::Mat BoxMask(cv::Size size, const cv::Rect& person) {
    cv::Mat mask = cv::Mat::zeros(size, CV_32FC1);
    mask(person).setTo(1.0f);
    return mask;
}

} // namespace bkg_test

#include <filesystem>
#include <string>

namespace bkg_test {

namespace fs = std::filesystem;
using algo_test::ReadText;
using algo_test::WriteText;
using facenet_test::EngineTensors;
using facenet_test::ScriptedBackEnd;

// A store folder per test, not created yet; a CPU-only machine on mains; an empty log.
class BkgModuleTest : public algo_test::ModuleStoreTest {
protected:
    BkgModuleTest() : ModuleStoreTest("bkgSeg") {}
    fs::path SizeDir(const std::string& size) const { return ConfigDir() / size; }
    fs::path CpuPresetOf(const std::string& size) const { return SizeDir(size) / "cpu.ini"; }
};

// The person segmenter's tensors: 160 x 160 input, 25 candidates, 32 prototypes of 40 x 40.
inline EngineTensors YXSegTensors(int channels = 32) {
    return {{"images"}, {{1, 3, 160, 160}}, {"output0", "output1"}, {{1, 5 + channels, 25}, {1, channels, 40, 40}}};
}

// The matting network's tensors at the "small" size.
inline EngineTensors RvmTensors() {
    return {{"r1i", "r2i", "r3i", "r4i", "src"},
            {{1, 16, 68, 120}, {1, 20, 34, 60}, {1, 40, 17, 30}, {1, 64, 9, 15}, {1, 3, 135, 240}},
            {"pha", "r1o", "r2o", "r3o", "r4o"},
            {{1, 1, 135, 240}, {1, 16, 68, 120}, {1, 20, 34, 60}, {1, 40, 17, 30}, {1, 64, 9, 15}}};
}

} // namespace bkg_test
