// The face-driven transforms per frame at 1280x720 and 1920x1080: each transform's
// own work, with the networks replaced by stand-ins that answer at once (the network
// time of detection and pose is in bench_face_da and bench_face_pose), and the chain
// face detection + auto framing + resolution scaling.
#include "auto_camera.h"
#include "auto_framing.h"
#include "auto_multi_track.h"
#include "face_beautify.h"
#include "face_detect_transform.h"
#include "face_pose_transform.h"
#include "image_control.h"
#include "lutransforms/support/transform_log.h"
#include "resize_resolution.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <plog/Appenders/IAppender.h>

namespace {

using namespace tqlu::qlm;

// Records end here, so no console or file output falls into the timed loops.
class NullAppender : public plog::IAppender {
public:
    void write(const plog::Record&) override {}
};

// The static's initialiser runs once however many benchmarks call this, so the library logger is
// created once. The appender is never deleted, so a logger that still holds it at exit has a valid
// pointer.
NullAppender& quietLog() {
    static NullAppender* const appender = [] {
        auto* sink = new NullAppender;
        createLibraryLogger(plog::warning, sink);
        return sink;
    }();
    return *appender;
}

cv::Mat frameOf(const benchmark::State& state) {
    cv::Mat frame(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)), CV_8UC3);
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

// Three faces placed by the frame size, with five landmarks each.
std::vector<_FaceBox> boxesFor(cv::Size size) {
    std::vector<_FaceBox> boxes;
    // At 1280x720 the side is 120, so the boxes start at x = 256, 640 and 1024 and y = 252, each
    // 120 wide and 144 high. The last one ends at x = 1144, inside the frame.
    for (int i = 0; i < 3; ++i) {
        const float side = size.height / 6.f;
        const float x = size.width * (0.2f + 0.3f * i);
        const float y = size.height * 0.35f;
        _FaceBox box{x, y, x + side, y + side * 1.2f, 0.9f, {}};
        // The five points lie on one horizontal line through the box, 24 pixels apart at 1280x720.
        // Their bounding rectangle is therefore one pixel high, which InstantPose has to allow
        // for.
        for (int p = 0; p < 5; ++p)
            box.landmarks.emplace_back(x + side * 0.2f * p, y + side * 0.5f);
        boxes.push_back(box);
    }
    return boxes;
}

// The boxes are computed once in the constructor and only copied per call. The image is never
// read, so an answer costs the same at every frame size.
struct InstantDetector : FaceDetector {
    explicit InstantDetector(cv::Size size) : boxes(boxesFor(size)) {}
    bool init() override { return true; }
    bool detect(cv::InputArray, std::vector<_FaceBox>& faces) override {
        faces = boxes;
        return true;
    }
    bool detectAligned(cv::InputArray, std::vector<_FaceInfo>& faces, bool) override {
        // The caller may pass the same vector again, and push_back would otherwise add three more
        // faces to the old ones.
        faces.clear();
        for (const _FaceBox& box : boxes) {
            _FaceInfo info;
            // All three boxes are the same, so no margin or alignment shift enters the results.
            info.detBox = info.extendBox = info.alignBox = box;
            info.landmarks = box.landmarks;
            faces.push_back(info);
        }
        return true;
    }
    void uninit() override {}
    std::vector<_FaceBox> boxes;
};

struct InstantPose : PoseEstimator {
    void init(const _PoseParam&) override {}
    bool estimate(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles, _FaceCoord&,
                  cv::Mat& mask) override {
        angles = {80, 10, 5};
        mask = cv::Mat::zeros(frame.size(), CV_8UC1);
        // Adding a Size makes the rectangle taller without moving it: at 1280x720 the one-pixel
        // row of landmarks becomes 91 rows. The landmarks must leave that room below them, since a
        // rectangle reaching outside the mask makes OpenCV throw.
        mask(cv::boundingRect(landmarks) + cv::Size(0, frame.rows / 8)).setTo(255);
        return true;
    }
};

// Returns a detector that has already handled one frame, so that its start-up stays out of the
// timed loop. The clock reads the caller's variable by reference: now must outlive the transform,
// and callers declare it first for that reason.
std::unique_ptr<FaceDetectTransform> readyDetector(cv::Size size, const TransformSettings& settings,
                                                   _FrameShareData& share, int64_t& now) {
    // Static because the transform is given its address and lives on after this function returns.
    static _LogParam log;
    log.appender = &quietLog();
    auto detect = std::make_unique<FaceDetectTransform>(
        [size](const _LogParam&) { return std::make_shared<InstantDetector>(size); }, [&now] { return now; }, &log);
    // The pixels are left unset, as InstantDetector does not look at them.
    cv::Mat scratch(size, CV_8UC3), out;
    detect->process(scratch, out, settings, share);
    detect->waitForWorker();
    return detect;
}

// Faces go through the transform's own conversion, so the later stages get them in the form that
// detection gives. Only the aligned box and the landmarks are filled in.
std::vector<_FaceData> facesFor(cv::Size size) {
    std::vector<_FaceData> faces;
    for (const _FaceBox& box : boxesFor(size)) {
        _FaceInfo info;
        info.alignBox = box;
        info.landmarks = box.landmarks;
        faces.push_back(FaceDetectTransform::toFaceData(info, false, 0));
    }
    return faces;
}

void BM_FaceDetectEveryFrame(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.skinSmoothingSwitch = true; // interval 1, with alignment
    settings.debugFlags = 12;
    _FrameShareData share;
    share.debugOverlay = false;
    int64_t now = 1;
    auto detect = readyDetector(frame.size(), settings, share, now);
    cv::Mat out;
    for (auto _ : state) {
        // The index moves on by one per pass, as in a running stream, while the clock stands still
        // here.
        ++share.frameIndex;
        detect->process(frame, out, settings, share);
        benchmark::DoNotOptimize(share.faces.data());
    }
}

void BM_AutoFraming(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.autoFrameSwitch = true;
    _FrameShareData share;
    share.debugOverlay = false;
    share.faces = facesFor(frame.size());
    int64_t now = 1;
    AutoFraming framing([&now] { return now; });
    cv::Mat out;
    for (auto _ : state) {
        // The clock moves by a fixed step per frame, so the framing sees the same passage of time
        // however fast the machine runs the loop.
        now += 33'000'000;
        framing.process(frame, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

// Face detection on every 60th frame, the framing window and its scaling back.
void BM_ChainFaceDetectAutoFramingResize(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.autoFrameSwitch = true;
    // The lighting correction is on by default and brings face detection with it; switched off, it
    // leaves auto framing as the reason to detect.
    settings.autoSceneSwitch = false;
    _FrameShareData share;
    share.debugOverlay = false;
    share.frameWidth = frame.cols;
    share.frameHeight = frame.rows;
    int64_t now = 1;
    auto detect = readyDetector(frame.size(), settings, share, now);
    AutoFraming framing([&now] { return now; });
    ResizeResolution resize;
    cv::Mat cropped, scaled, unused;
    for (auto _ : state) {
        now += 33'000'000;
        ++share.frameIndex;
        detect->process(frame, unused, settings, share);
        // The framing reads the camera frame, not the detector's output. When it reports no window
        // there is nothing to scale, and that pass times the first two steps alone.
        const bool framed = framing.process(frame, cropped, settings, share);
        if (framed)
            resize.process(cropped, scaled, settings, share);
        benchmark::DoNotOptimize(scaled.data);
    }
}

void BM_ResizeResolution(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    // The clone gives the window its own continuous pixels instead of a view with the full frame's
    // row stride. At 1280x720 it is 640x360, against the full size set in share.
    cv::Mat window = frame(cv::Rect(0, 0, frame.cols / 2, frame.rows / 2)).clone(), out;
    TransformSettings settings;
    _FrameShareData share;
    share.frameWidth = frame.cols;
    share.frameHeight = frame.rows;
    ResizeResolution resize;
    for (auto _ : state) {
        // Faces are set anew in window coordinates, so no pass starts from what the one before
        // left in share. Building them is part of the measured time.
        share.framedFaces = facesFor(window.size());
        resize.process(window, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_ImageControlAllFive(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.imageBrightness = 140;
    settings.imageContrast = 110;
    settings.imageSaturation = 150;
    settings.imageSharpness = 30;
    settings.imageTemperature = 150;
    _FrameShareData share;
    ImageControl control;
    cv::Mat out;
    for (auto _ : state) {
        // The source frame stays untouched, so each pass adjusts the same picture and not the
        // previous result.
        control.process(frame, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_AutoMultiTrack(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.gallerySwitch = true;
    settings.galleryMaxPeople = 4;
    settings.galleryAspectWidth = 640;
    settings.galleryAspectHeight = 360;
    _FrameShareData share;
    share.frameWidth = frame.cols;
    share.frameHeight = frame.rows;
    share.framedFaces = facesFor(frame.size());
    share.facesUpdated = true;
    int64_t now = 1;
    AutoMultiTrack gallery([&now] { return now; });
    // Streaming begins once, after settings and share are filled and before the first frame. The
    // three faces stay below the limit of four people.
    gallery.onBeginStreaming(settings, share);
    cv::Mat out;
    for (auto _ : state) {
        now += 33'000'000;
        gallery.process(frame, out, settings, share);
        benchmark::DoNotOptimize(share.trackRects.data());
    }
}

void BM_FacePose(benchmark::State& state) {
    // Called for its side effect: the logger then exists even when a filter runs this benchmark
    // alone.
    quietLog();
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    _FrameShareData share;
    share.faceInterval = 1;
    TQFacePoseTransform pose([] { return std::make_shared<InstantPose>(); });
    cv::Mat out;
    // The first call and the wait keep the creation of the estimator out of the timing. There are
    // no faces in share yet.
    pose.process(frame, out, settings, share);
    pose.waitForWorker();
    for (auto _ : state) {
        // Fresh faces carry no mask or angles from the pass before.
        share.framedFaces = facesFor(frame.size());
        pose.process(frame, out, settings, share);
        benchmark::DoNotOptimize(share.framedFaces.data());
    }
}

void BM_FaceBeautify(benchmark::State& state) {
    const cv::Mat original = frameOf(state);
    TransformSettings settings;
    settings.skinSmoothingSwitch = true;
    settings.skinSmoothing = 0.7f;
    _FrameShareData share;
    share.framedFaces = facesFor(original.size());
    InstantPose pose;
    // The masks are made once, ahead of the loop, so the beautifier's time holds no pose work.
    for (_FaceData& face : share.framedFaces) {
        _PoseAngles angles;
        _FaceCoord coord;
        pose.estimate(original, face.landmarks, angles, coord, face.faceMask);
    }
    TQFaceBeautify beautify;
    // A plain assignment would share pixels with the original. The loop does not restore the
    // clone, so whatever process changes in it is the next pass's input.
    cv::Mat frame = original.clone(), out;
    for (auto _ : state) {
        beautify.process(frame, out, settings, share);
        benchmark::DoNotOptimize(frame.data);
    }
}

void BM_AutoCamera(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    TransformSettings settings;
    settings.autoCameraSwitch = true;
    _FrameShareData share;
    share.debugOverlay = false;
    share.faceInterval = 1;
    share.facesUpdated = true;
    share.framedFaces = facesFor(frame.size());
    AutoCamera camera;
    cv::Mat out;
    for (auto _ : state) {
        camera.process(frame, out, settings, share);
        // The result is a score in share, not a picture, so that is what the optimizer must keep.
        benchmark::DoNotOptimize(share.autoCameraScore);
    }
}

// Width comes first, as frameOf reads range(0) as columns and range(1) as rows.
void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FaceDetectEveryFrame)->Apply(sizes);
BENCHMARK(BM_AutoFraming)->Apply(sizes);
BENCHMARK(BM_ChainFaceDetectAutoFramingResize)->Apply(sizes);
BENCHMARK(BM_ResizeResolution)->Apply(sizes);
BENCHMARK(BM_ImageControlAllFive)->Apply(sizes);
BENCHMARK(BM_AutoMultiTrack)->Apply(sizes);
BENCHMARK(BM_FacePose)->Apply(sizes);
BENCHMARK(BM_FaceBeautify)->Apply(sizes);
BENCHMARK(BM_AutoCamera)->Apply(sizes);

} // namespace
