// Detection with alignment per frame on the stand-in networks, with 1, 5 and 10
// faces (bright squares the stand-in detector finds, one network cell each): the
// plain mode, which detects and aligns every frame, and the tracking mode, which
// detects on every 31st call of a still scene and otherwise aligns the carried
// boxes after the scene-change test and the copy of the frame.
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_face_da.h"
#include "tqlu/security/archive_password.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The stand-in detector's input and the cell size it scores.
constexpr int kNetWidth = 640;
constexpr int kNetHeight = 352;
constexpr int kCell = 16;

// An application folder with the library file and the stand-in archives, and the
// configurations prepared for this machine; removed at exit.
class StandinApp {
public:
    StandinApp() {
        std::string pattern = (fs::temp_directory_path() / "bench_face_da_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        const fs::path app = m_root / "app";
        fs::create_directories(app / "models" / "fd");
        fs::create_directories(app / "models" / "fa");
        fs::copy_file(BENCH_TQALGO_LIBRARY, app / "libTQAlgo.so");
        fs::copy_file(lumora::standin::kTQFaceDet.archivePath, app / "models" / "fd" / "TQFaceDet.edat");
        fs::copy_file(lumora::standin::kY7Face.archivePath, app / "models" / "fd" / "TQY7Face.edat");
        fs::copy_file(lumora::standin::kYXFace.archivePath, app / "models" / "fd" / "TQYXFace.edat");
        fs::copy_file(lumora::standin::kTQFaceAlign.archivePath, app / "models" / "fa" / "TQFaceAlign.edat");
        AlgoConfigs::m_appPath = app;
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
        _AlgoParam param;
        param.appPath = app;
        param.storePath = m_root / "store";
        if (!TQFaceDA::GetBestConfigByDeviceInfo(param, _LogParam{}))
            throw std::runtime_error("cannot prepare the configurations");
    }
    ~StandinApp() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    StandinApp(const StandinApp&) = delete;
    StandinApp& operator=(const StandinApp&) = delete;

private:
    fs::path m_root;
};

void PrepareOnce() {
    static const StandinApp app;
}

// Black with one white square per face, each covering one detector cell once the
// frame is scaled to the network input (top-left letterbox).
cv::Mat Scene(int width, int height, int faces) {
    const double scale = std::min(static_cast<double>(kNetWidth) / width, static_cast<double>(kNetHeight) / height);
    cv::Mat frame(height, width, CV_8UC3, cv::Scalar::all(0));
    for (int i = 0; i < faces; ++i) {
        const int column = 4 + 6 * (i % 5);
        const int row = 5 + 8 * (i / 5);
        const int left = static_cast<int>(std::floor(column * kCell / scale));
        const int top = static_cast<int>(std::floor(row * kCell / scale));
        const int right = static_cast<int>(std::ceil((column + 1) * kCell / scale));
        const int bottom = static_cast<int>(std::ceil((row + 1) * kCell / scale));
        cv::rectangle(frame, cv::Rect(left, top, right - left, bottom - top), cv::Scalar::all(255), cv::FILLED);
    }
    return frame;
}

void RunDA(benchmark::State& state, bool track) {
    PrepareOnce();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    const cv::Mat frame = Scene(width, height, count);

    TQFaceDA detection;
    if (!detection.Init(fs::path())) {
        state.SkipWithError("Init failed.");
        return;
    }
    std::vector<_FaceInfo> faces;
    if (!detection.Process(frame, faces, track) || static_cast<int>(faces.size()) != count) {
        state.SkipWithError("The stand-in scene did not give the expected faces.");
        return;
    }
    for (auto _ : state) {
        if (!detection.Process(frame, faces, track)) {
            state.SkipWithError("Process failed.");
            break;
        }
        benchmark::DoNotOptimize(faces.data());
    }
    state.counters["faces"] = static_cast<double>(faces.size());
}

void BM_FaceDAProcess(benchmark::State& state) {
    RunDA(state, false);
}

void BM_FaceDAProcessWithTrack(benchmark::State& state) {
    RunDA(state, true);
}

void SceneArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"width", "height", "faces"});
    for (const auto& size : {std::pair{1280, 720}, std::pair{1920, 1080}})
        for (const int faces : {1, 5, 10})
            bench->Args({size.first, size.second, faces});
    bench->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FaceDAProcess)->Apply(SceneArgs);
BENCHMARK(BM_FaceDAProcessWithTrack)->Apply(SceneArgs);
