// Keystone detection: the CPU voting on dense feature maps of the real backbone's
// sizes (the stage's own sequential voting, and the voting operation's evaluation
// on one thread and on all), the whole detection on the stand-in networks per
// frame, and the perspective correction beside a plain warp of the same frame.
#include "keystone/dht/hough/cpu_hough.h"
#include "keystone/dht/hough/hough_evaluate.h"
#include "standin_keystone.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_keystone.h"
#include "tqlu/security/archive_password.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <tbb/info.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The backbone's four maps: 32 channels of widths 64, 32, 16 and 16, every value
// non-zero, each voting into 256 angles by 4 x its width distances.
struct DenseMaps {
    std::vector<std::vector<float>> features;
    std::vector<std::vector<int>> shapes;
    std::vector<std::vector<float>> hough;
    std::vector<float> sinTable, cosTable;

    DenseMaps() {
        cv::RNG rng(7);
        for (const int side : {64, 32, 16, 16}) {
            std::vector<float> map(32u * side * side);
            for (float& v : map)
                v = static_cast<float>(rng.uniform(0.01, 1.0));
            features.push_back(std::move(map));
            shapes.push_back({1, 32, side, side});
            hough.emplace_back(32u * 256 * 4 * side, 0.f);
        }
        MakeHoughTables(256, sinTable, cosTable);
    }
};

const DenseMaps& Maps() {
    static const DenseMaps maps;
    return maps;
}

void BM_CpuVoting_Stage(benchmark::State& state) {
    DenseMaps maps = Maps();
    CpuHough hough;
    for (auto _ : state)
        for (size_t i = 0; i < maps.features.size(); ++i) {
            std::fill(maps.hough[i].begin(), maps.hough[i].end(), 0.f);
            hough.HoughTransformFast(maps.features[i], maps.shapes[i], maps.hough[i],
                                     cv::Size(4 * maps.shapes[i][3], 256));
            benchmark::DoNotOptimize(maps.hough[i].data());
        }
}
BENCHMARK(BM_CpuVoting_Stage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: thread limit, 0 for all of the machine's.
void BM_CpuVoting_Evaluate(benchmark::State& state) {
    DenseMaps maps = Maps();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (size_t i = 0; i < maps.features.size(); ++i) {
            const std::vector<int32_t> shape(maps.shapes[i].begin(), maps.shapes[i].end());
            HoughTensors tensors{maps.features[i].data(), shape,
                                 maps.sinTable.data(),    maps.cosTable.data(),
                                 maps.hough[i].data(),    {1, 32, 256, 4 * shape[3]}};
            HoughEvaluate(tensors, threads);
            benchmark::DoNotOptimize(maps.hough[i].data());
        }
    state.counters["threads"] = threads ? threads : tbb::info::default_concurrency();
}
BENCHMARK(BM_CpuVoting_Evaluate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// An application folder with the library file and the stand-in archive, the
// configuration prepared for this machine; removed at exit.
class StandinApp {
public:
    StandinApp() {
        std::string pattern = (fs::temp_directory_path() / "bench_keystone_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        const fs::path app = m_root / "app";
        fs::create_directories(app / "models" / "kst");
        fs::copy_file(BENCH_TQALGO_LIBRARY, app / "libTQAlgo.so");
        fs::copy_file(lumora::standin::kKeystoneArchive, app / "models" / "kst" / "TQKeystone.edat");
        AlgoConfigs::m_appPath = app;
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
        param.appPath = app;
        param.storePath = m_root / "store";
    }
    ~StandinApp() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    StandinApp(const StandinApp&) = delete;
    StandinApp& operator=(const StandinApp&) = delete;

    _AlgoParam param;

private:
    fs::path m_root;
};

void BM_KeystoneDetect(benchmark::State& state) {
    static StandinApp app;
    TQKeystone keystone;
    if (!keystone.Init(app.param)) {
        state.SkipWithError("cannot initialise on the stand-ins");
        return;
    }
    cv::Mat frame(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)), CV_8UC3);
    cv::randu(frame, 0, 255);
    std::vector<cv::Point2f> corners;
    for (auto _ : state) {
        keystone.Process(frame, corners);
        benchmark::DoNotOptimize(corners.data());
    }
}
BENCHMARK(BM_KeystoneDetect)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

const std::vector<cv::Point2f> kSheet = {{1000, 100}, {300, 150}, {250, 650}, {1050, 600}};

cv::Mat Frame(int width, int height) {
    cv::Mat frame(height, width, CV_8UC3);
    cv::randu(frame, 0, 255);
    return frame;
}

void BM_KstTransform(benchmark::State& state) {
    const cv::Mat frame = Frame(1280, 720);
    const bool enhance = state.range(0) != 0;
    cv::Mat straight;
    for (auto _ : state) {
        TQKeystone::KstTransform(frame, kSheet, enhance, straight);
        benchmark::DoNotOptimize(straight.data);
    }
}
BENCHMARK(BM_KstTransform)->ArgName("enhance")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The bare warp of the same frame and corners, for comparison.
void BM_PlainWarpPerspective(benchmark::State& state) {
    const cv::Mat frame = Frame(1280, 720);
    const cv::Point2f target[4] = {{1120, 0}, {160, 0}, {160, 720}, {1120, 720}};
    const cv::Mat transform = cv::getPerspectiveTransform(kSheet.data(), target);
    cv::Mat straight;
    for (auto _ : state) {
        cv::warpPerspective(frame, straight, transform, frame.size(), cv::INTER_LINEAR);
        benchmark::DoNotOptimize(straight.data);
    }
}
BENCHMARK(BM_PlainWarpPerspective)->Unit(benchmark::kMillisecond);

} // namespace
