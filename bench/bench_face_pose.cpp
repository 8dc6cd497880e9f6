// Head pose per face and frame: the fit of the 68-point or the 5-point model and
// the skin mask render (projection of the skin points and the full-frame dilation),
// which every Process does.
#include "face/pose/face_pose_model.h"
#include "tqalgo/tq_face_pose.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <stdexcept>
#include <vector>

namespace {

// A face turned and tilted a little, 70 cm from the camera, as the model shows it.
std::vector<cv::Point2f> Landmarks(cv::Size frame, size_t count) {
    const cv::Mat camera =
        (cv::Mat_<double>(3, 3) << frame.width, 0, frame.width / 2, 0, frame.width, frame.height / 2, 0, 0, 1);
    const cv::Mat rvec = (cv::Mat_<double>(3, 1) << 1.5, 0.3, 0.1);
    const cv::Mat tvec = (cv::Mat_<double>(3, 1) << 30, -20, 700);
    const std::vector<cv::Point3d> model = PoseModelPoints49();
    std::vector<cv::Point2d> projected;
    if (count == kPoseLandmarks5) {
        cv::projectPoints(PoseModelPoints5(model), rvec, tvec, camera, cv::noArray(), projected);
        return {projected.begin(), projected.end()};
    }
    cv::projectPoints(model, rvec, tvec, camera, cv::noArray(), projected);
    std::vector<cv::Point2f> landmarks(kPoseLandmarks68, cv::Point2f(frame.width / 2.f, frame.height / 2.f));
    for (size_t i = 0; i < projected.size(); ++i)
        landmarks[PoseModelLandmark(i)] = projected[i];
    return landmarks;
}

void BM_FacePoseProcess(benchmark::State& state) {
    const cv::Size size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto count = static_cast<size_t>(state.range(2));
    const cv::Mat frame(size, CV_8UC3, cv::Scalar::all(90));
    const std::vector<cv::Point2f> landmarks = Landmarks(size, count);

    TQFacePose pose;
    pose.Init(_PoseParam{});
    _PoseAngles angles;
    _FaceCoord coord;
    cv::Mat mask;
    if (!pose.Process(frame, landmarks, angles, coord, mask))
        throw std::runtime_error("FacePose::Process failed");
    for (auto _ : state) {
        pose.Process(frame, landmarks, angles, coord, mask);
        benchmark::DoNotOptimize(mask.data);
        benchmark::DoNotOptimize(angles);
    }
}

} // namespace

BENCHMARK(BM_FacePoseProcess)
    ->ArgNames({"width", "height", "landmarks"})
    ->Args({1280, 720, 68})
    ->Args({1280, 720, 5})
    ->Args({1920, 1080, 68})
    ->Args({1920, 1080, 5})
    ->Unit(benchmark::kMicrosecond);
