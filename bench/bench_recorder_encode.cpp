// Encode throughput of the recording settings (H.264, preset slow, GOP 10, one B-frame,
// the table's bit rate), pictures through the encoder and into an MP4 file.
#include "lumora/recorder/media_muxer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <opencv2/core.hpp>

#include <vector>

namespace {

using namespace lumora::recorder;

std::vector<cv::Mat> movingPictures(int width, int height, int count) {
    std::vector<cv::Mat> pictures;
    cv::RNG rng(7);
    for (int index = 0; index < count; ++index) {
        cv::Mat picture(height * 3 / 2, width, CV_8UC1);
        for (int row = 0; row < picture.rows; ++row) {
            auto* line = picture.ptr<uint8_t>(row);
            for (int col = 0; col < width; ++col) {
                line[col] = static_cast<uint8_t>((col + row + 4 * index) & 0xff);
            }
        }
        cv::Mat noise(picture.size(), CV_8UC1);
        rng.fill(noise, cv::RNG::NORMAL, 0, 6);
        pictures.push_back(picture + noise);
    }
    return pictures;
}

void BM_EncodeToMp4(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<cv::Mat> pictures = movingPictures(width, height, 30);
    QTemporaryDir dir;
    MediaMuxer muxer;
    VideoParams params;
    params.width = width;
    params.height = height;
    params.fps = 30;
    std::unique_ptr<VideoEncoder> encoder;
    if (!muxer.open(dir.filePath("bench.mp4").toStdString()) || !(encoder = muxer.addVideoStream(params)) ||
        !muxer.writeHeader()) {
        state.SkipWithError("cannot set up the recording");
        return;
    }
    const PacketSink write = [&muxer](EncodedPacket& packet) { muxer.writeVideoPacket(packet); };
    int64_t pts = 0;
    for (auto _ : state) {
        encoder->encode(pictures[pts % pictures.size()], pts, write);
        ++pts;
    }
    encoder->drain(write);
    muxer.close();
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeToMp4)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
