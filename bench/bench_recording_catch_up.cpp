// A recording of the canvas while the camera's transforms run, the way the program
// records: the pattern camera at 1280x720 and 30 fps through the processed camera item
// with background blur and auto framing on the stand-in models, the canvas, the
// fan-out and the recorder, for the given number of seconds of wall time. Counted:
// the frame slots that fell due, those the encode loop's catch-up gave up, and the
// frames the camera's transforms delivered.
#include "support/gui_bench_main.h"
#include "support/standin_app.h"

#include "lumora/capture/pattern_camera.h"
#include "lumora/controller/multi_camera.h"
#include "lumora/items/ai_camera.h"
#include "lumora/items/testing/process_until.h"
#include "lumora/pipeline/frame_data.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using lumora::items::test::processUntil;

const QSize kCanvas(1280, 720);
constexpr int kFps = 30;

void BM_RecordingWhileTransformsRun(benchmark::State& state) {
    lumora::bench::standinApp();
    const qint64 seconds = state.range(0);
    QTemporaryDir dir;
    for (auto _ : state) {
        MultiCameraSeams controllerSeams = MultiCameraSeams::program();
        controllerSeams.activeLaunch = [] { return true; };
        controllerSeams.audioInputs = [] { return QStringList(); };
        MultiCamera controller(controllerSeams);
        controller.setCanvasResolution(kCanvas);

        AICamera::Seams seams = AICamera::systemSeams();
        seams.capture = lumora::capture::patternCameraSeams(kCanvas, kFps);
        seams.power = [] { return lumora::items::PowerFacts{false, false}; };
        seams.runtimeFps = [] { return kFps; };
        AICamera camera(seams);
        camera.setDeviceId(lumora::capture::kPatternCameraId);
        camera.setSize(kCanvas);
        camera.setSwitches({{"BGReplaceSwitch", 1}, {"BGReplaceType", 1}, {"AutoFrameSwitch", 1}});
        std::atomic<int64_t> processed{0};
        QObject::connect(&camera, &BaseCamera::cvMatReady,
                         [&processed](const FrameData&, BaseCamera*) { ++processed; });
        controller.addCamera(&camera, QRectF(QPointF(0, 0), QSizeF(kCanvas)), 0);
        camera.update();
        if (!processUntil([&] { return camera.isWorking() && processed > 0; }, 20000)) {
            state.SkipWithError("the camera delivers no frames");
            return;
        }

        const QUrl file = QUrl::fromLocalFile(dir.filePath("catch_up.mp4"));
        std::atomic<uint64_t> skipped{0};
        bool stopped = false;
        QObject::connect(&controller, &MultiCamera::recorderStopped, [&stopped] { stopped = true; });
        if (!controller.startRecording(file) || controller.recordingRecorder() == nullptr) {
            state.SkipWithError("the recording does not start");
            return;
        }
        // Read on the recorder's thread as it stops, before the controller deletes it.
        QObject::connect(
            controller.recordingRecorder(), &lumora::recorder::VideoRecorder::stopped, controller.recordingRecorder(),
            [&skipped, &controller] { skipped = controller.recordingRecorder()->skippedFrameCount(); },
            Qt::DirectConnection);
        const int64_t processedBefore = processed;
        processUntil([] { return false; }, seconds * 1000);
        const int64_t processedDuring = processed - processedBefore;
        controller.stopRecording(file, true);
        processUntil([&] { return stopped; }, 60000);
        camera.release();

        state.counters["seconds"] = static_cast<double>(seconds);
        state.counters["slots"] = static_cast<double>(seconds * kFps);
        state.counters["skipped"] = static_cast<double>(skipped.load());
        state.counters["transformed_fps"] = static_cast<double>(processedDuring) / static_cast<double>(seconds);
    }
}
BENCHMARK(BM_RecordingWhileTransformsRun)
    ->ArgName("seconds")
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return lumora::bench::guiBenchmarkMain(argc, argv);
}
