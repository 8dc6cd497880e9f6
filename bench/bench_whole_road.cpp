// The whole frame road in one process, without the window: two pattern cameras at
// 1280x720 and 30 fps through capture and processing with the default transform chain
// (the stand-in models), the canvas (the second camera as a 640x360 inset), the
// virtual camera (the ring, read and converted to YUY2 by the filter's reader on a
// thread of its own, as a video-call program would) and a recording of the canvas.
// Each thread's processor time comes from the kernel (schedstat) over a window of
// the given seconds; a thread is named by the stage whose signal it was seen to emit,
// or by its own name. Counters: processor milliseconds per frame of each stage, the
// floor primitive of that stage timed on a thread of its own during the window, and
// their ratio.
#include "support/gui_bench_main.h"
#include "support/processing_floor.h"
#include "support/standin_app.h"

#include "lumora/capture/pattern_camera.h"
#include "lumora/controller/multi_camera.h"
#include "lumora/items/ai_camera.h"
#include "lumora/items/testing/process_until.h"
#include "lumora/output/video_composite.h"
#include "lumora/output/video_output.h"
#include "lumora/pipeline/frame_data.h"
#include "lumora/pipeline/synthetic_frame_source.h"
#include "lumora/recorder/media_muxer.h"
#include "ring/frame_converter.h"
#include "ring/shared_queue_reader.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

using lumora::items::test::processUntil;
using Clock = std::chrono::steady_clock;

const QSize kCanvas(1280, 720);
const QSize kInset(640, 360);
constexpr int kFps = 30;

pid_t currentTid() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// Nanoseconds the thread has run on a processor; 0 once it is gone.
int64_t threadCpuNs(pid_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    int64_t ns = 0;
    in >> ns;
    return ns;
}

std::map<pid_t, std::string> threadNames() {
    std::map<pid_t, std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names[static_cast<pid_t>(std::stol(entry.path().filename().string()))] = name;
    }
    return names;
}

// Which stage each probed thread belongs to, recorded from inside the thread.
class Roles {
public:
    void mark(const std::string& role) {
        const pid_t tid = currentTid();
        std::lock_guard lock(mutex);
        roles[tid] = role;
    }
    std::map<pid_t, std::string> snapshot() {
        std::lock_guard lock(mutex);
        return roles;
    }

private:
    std::mutex mutex;
    std::map<pid_t, std::string> roles;
};

// Processor time of this thread, in nanoseconds.
int64_t ownCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The stages' floor primitives, timed on a thread of their own while the road runs:
// each once in turn, then a pause, over the whole window. This machine's speed drifts
// over seconds (a primitive timed alone in one second took up to 1.7 times what it
// took in another), and the road's own load, the encoder's threads above all, slows
// memory-bound work; a floor timed alone after the window met another machine than
// the stage it is held against.
class FloorSampler {
public:
    void add(const std::string& stage, std::function<void()> step) { floors.push_back({stage, std::move(step)}); }

    void start(Roles& roles) {
        for (Floor& floor : floors)
            floor.step(); // first touch of its pictures, not timed
        worker = std::thread([this, &roles] {
            roles.mark("floors");
            while (!stop) {
                for (Floor& floor : floors) {
                    const int64_t before = ownCpuNs();
                    floor.step();
                    floor.ns += ownCpuNs() - before;
                    ++floor.runs;
                }
                std::this_thread::sleep_for(kPause);
            }
        });
    }

    void finish() {
        stop = true;
        if (worker.joinable())
            worker.join();
    }

    ~FloorSampler() { finish(); }

    // Mean processor milliseconds of one run of the stage's floor.
    double ms(const std::string& stage) const {
        for (const Floor& floor : floors)
            if (floor.stage == stage)
                return floor.runs > 0 ? static_cast<double>(floor.ns) / 1e6 / floor.runs : 0;
        return 0;
    }

private:
    // About 6 ms of floors every 200 ms: a few percent of one core beside the road's
    // four to five.
    static constexpr std::chrono::milliseconds kPause{200};
    struct Floor {
        std::string stage;
        std::function<void()> step;
        int64_t ns = 0;
        int runs = 0;
    };
    std::vector<Floor> floors;
    std::atomic<bool> stop{false};
    std::thread worker;
};

// The event loop for a while, asleep between events (a polling wait would bill the
// main thread for its own spinning).
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The pattern camera `id`; its session is made on the capture thread, which is
// marked there.
AICamera::Seams patternSeams(const QString& id, Roles& roles) {
    AICamera::Seams seams = AICamera::systemSeams();
    seams.capture = lumora::capture::patternCameraSeams(kCanvas, kFps, id);
    seams.capture.session = [session = seams.capture.session, &roles](const CaptureDevice& device, int format,
                                                                      NativeCameraVideoSource& source) {
        roles.mark("capture");
        return session(device, format, source);
    };
    seams.power = [] { return lumora::items::PowerFacts{false, false}; };
    seams.runtimeFps = [] { return kFps; };
    return seams;
}

void BM_WholeRoad(benchmark::State& state) {
    lumora::bench::standinApp();
    const int64_t seconds = state.range(0);
    QTemporaryDir dir;
    const std::string ns = "wholeroad" + std::to_string(::getpid());
    ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
    ::setenv("LUMORA_RUNTIME_DIR", dir.path().toLocal8Bit().constData(), 1);
    for (auto _ : state) {
        Roles roles;
        roles.mark("main");
        MultiCameraSeams controllerSeams = MultiCameraSeams::program();
        controllerSeams.activeLaunch = [] { return true; };
        controllerSeams.audioInputs = [] { return QStringList(); };
        MultiCamera controller(controllerSeams);
        controller.setCanvasResolution(kCanvas);

        const QString ids[2] = {QStringLiteral("lumora-pattern-camera-1"), QStringLiteral("lumora-pattern-camera-2")};
        const QSize sizes[2] = {kCanvas, kInset};
        const QRectF places[2] = {
            QRectF(QPointF(0, 0), QSizeF(kCanvas)),
            QRectF(QPointF(kCanvas.width() - kInset.width(), kCanvas.height() - kInset.height()), QSizeF(kInset))};
        std::atomic<int64_t> processed{0}, canvasFrames{0}, outputFrames{0}, samples{0};
        std::vector<std::unique_ptr<AICamera>> cameras;
        for (int i = 0; i < 2; ++i) {
            auto camera = std::make_unique<AICamera>(patternSeams(ids[i], roles));
            camera->setDeviceId(ids[i]);
            camera->setSize(sizes[i]);
            QObject::connect(camera.get(), &BaseCamera::cvMatReady,
                             [&roles, &processed](const FrameData&, BaseCamera*) {
                                 roles.mark("processing");
                                 ++processed;
                             });
            controller.addCamera(camera.get(), places[i], i);
            cameras.push_back(std::move(camera));
        }
        QObject::connect(controller.videoComposite(), &VideoComposite::newFrame, [&roles, &canvasFrames](FrameData) {
            roles.mark("canvas");
            ++canvasFrames;
        });
        QObject::connect(controller.videoOutput(), &VideoOutput::frameUpdate, [&roles, &outputFrames] {
            roles.mark("outputs");
            ++outputFrames;
        });

        // A video-call program's end of the virtual camera: the filter's reader at the
        // ring's pace, converting every frame to YUY2 of the canvas size.
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            roles.mark("vcam reader");
            lumora::vcam::SharedQueueReader ring;
            lumora::vcam::FrameConverter converter;
            converter.setDestination(kCanvas.width(), kCanvas.height());
            std::vector<std::uint8_t> yuy2(static_cast<size_t>(kCanvas.width()) * kCanvas.height() * 2);
            while (!stop) {
                if (ring.index < 0 && ring.header == nullptr && !lumora::vcam::shared_queue_open(&ring)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    continue;
                }
                std::int64_t stamp = 0;
                if (lumora::vcam::shared_queue_get_video(&ring, &converter, yuy2.data(), &stamp))
                    ++samples;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            lumora::vcam::shared_queue_close(&ring, &converter);
        });

        for (auto& camera : cameras)
            camera->update();
        if (!processUntil([&] { return cameras[0]->isWorking() && cameras[1]->isWorking() && processed > 10; },
                          30000)) {
            stop = true;
            reader.join();
            state.SkipWithError("the cameras deliver no frames");
            return;
        }
        const QUrl file = QUrl::fromLocalFile(dir.filePath("road.mp4"));
        bool stopped = false;
        QObject::connect(&controller, &MultiCamera::recorderStopped, [&stopped] { stopped = true; });
        if (!controller.startRecording(file)) {
            stop = true;
            reader.join();
            state.SkipWithError("the recording does not start");
            return;
        }
        // Settle: the models load, the recorder and the reader start.
        runFor(3000);

        // The floors, one OpenCV thread as in the road, on pictures of the road's sizes.
        FloorSampler floors;
        const SyntheticFrameSource source(kCanvas);
        const cv::Mat bgr = source.pattern(3);
        cv::Mat i420, back;
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        cv::Mat inset;
        cv::resize(bgr, inset, cv::Size(kInset.width(), kInset.height()));
        cv::Mat insetI420;
        cv::cvtColor(inset, insetI420, cv::COLOR_BGR2YUV_I420);
        std::vector<uchar> copy(i420.total()), canvasCopy(i420.total());
        // Capture: the one conversion of a pattern picture into the camera's format.
        floors.add("capture", [&] { cv::cvtColor(bgr, back, cv::COLOR_BGR2YUV_I420); });
        // Processing, per frame of either camera: the default chain's steps (the inset
        // camera also scales; its share is left out of the floor).
        lumora::bench::ProcessingFloor processing(kCanvas.width(), kCanvas.height(),
                                                  lumora::bench::ProcessingFloor::DefaultChain);
        floors.add("processing", [&] { processing.run(); });
        // Canvas: the full picture copied, the inset copied into it.
        floors.add("canvas", [&] {
            cv::Mat canvas = i420.clone();
            std::memcpy(canvasCopy.data(), insetI420.data, insetI420.total());
            benchmark::DoNotOptimize(canvas.data);
        });
        // Outputs: the ring write, one copy of the canvas.
        floors.add("outputs", [&] { std::memcpy(copy.data(), i420.data, copy.size()); });
        // The reader: the filter's own conversion of a ring frame of the same size.
        lumora::vcam::FrameConverter floorConverter;
        floorConverter.setDestination(kCanvas.width(), kCanvas.height());
        std::vector<std::uint8_t> floorYuy2(static_cast<size_t>(kCanvas.width()) * kCanvas.height() * 2);
        const std::uint8_t* planes[3] = {i420.data, i420.data + kCanvas.width() * kCanvas.height(),
                                         i420.data + kCanvas.width() * kCanvas.height() * 5 / 4};
        const int linesize[3] = {kCanvas.width(), kCanvas.width() / 2, kCanvas.width() / 2};
        floors.add("vcam reader", [&] {
            lumora::vcam::convertFrame(nullptr, 0, lumora::vcam::kFormatI420, linesize, kCanvas.width(),
                                       kCanvas.height(), planes, floorYuy2.data(), &floorConverter);
        });
        floors.start(roles);

        const std::map<pid_t, std::string> names = threadNames();
        std::map<pid_t, int64_t> before;
        for (const auto& [tid, name] : names)
            before[tid] = threadCpuNs(tid);
        const int64_t processedBefore = processed, canvasBefore = canvasFrames, outputBefore = outputFrames,
                      samplesBefore = samples;
        const auto windowStart = Clock::now();
        runFor(static_cast<int>(seconds * 1000));
        const double windowSeconds = std::chrono::duration<double>(Clock::now() - windowStart).count();
        floors.finish();
        std::map<pid_t, int64_t> spent;
        const std::map<pid_t, std::string> namesAfter = threadNames();
        for (const auto& [tid, name] : namesAfter)
            spent[tid] = threadCpuNs(tid) - (before.count(tid) ? before[tid] : 0);
        const double processedDuring = static_cast<double>(processed - processedBefore);
        const double canvasDuring = static_cast<double>(canvasFrames - canvasBefore);
        const double outputDuring = static_cast<double>(outputFrames - outputBefore);
        const double samplesDuring = static_cast<double>(samples - samplesBefore);

        controller.stopRecording(file, true);
        processUntil([&] { return stopped; }, 60000);
        stop = true;
        reader.join();
        for (auto& camera : cameras)
            camera->release();

        // Processor time per stage: probed threads by their role, the rest by name.
        const std::map<pid_t, std::string> probed = roles.snapshot();
        std::map<std::string, double> stageMs;
        double totalMs = 0;
        for (const auto& [tid, ns] : spent) {
            std::string stage;
            const std::string& name = namesAfter.at(tid);
            if (const auto role = probed.find(tid); role != probed.end())
                stage = role->second;
            else if (name.rfind("NativeCameraVi", 0) == 0)
                stage = "opencv workers"; // the pool's threads take the name of the thread that started it
            else if (name.rfind("lumora::record", 0) == 0 || name == "QThread")
                stage = "recording"; // the encode thread and the encoder's workers (and any transform worker)
            else
                stage = "other " + name;
            if (stage == "floors")
                continue; // the measuring thread, not the road
            stageMs[stage] += static_cast<double>(ns) / 1e6;
            totalMs += static_cast<double>(ns) / 1e6;
        }

        // Recording: the encoder alone on canvas pictures (its own threads included).
        double encodeFloor = 0;
        {
            lumora::recorder::MediaMuxer muxer;
            lumora::recorder::VideoParams params;
            params.width = kCanvas.width();
            params.height = kCanvas.height();
            params.fps = kFps;
            std::unique_ptr<lumora::recorder::VideoEncoder> encoder;
            if (muxer.open(dir.filePath("floor.mp4").toStdString()) && (encoder = muxer.addVideoStream(params)) &&
                muxer.writeHeader()) {
                const lumora::recorder::PacketSink write = [&muxer](lumora::recorder::EncodedPacket& packet) {
                    muxer.writeVideoPacket(packet);
                };
                int64_t pts = 0;
                std::vector<cv::Mat> pictures;
                for (int index = 0; index < 30; ++index) {
                    cv::Mat picture;
                    cv::cvtColor(source.pattern(index), picture, cv::COLOR_BGR2YUV_I420);
                    pictures.push_back(picture);
                }
                const auto cpuNow = [] {
                    timespec now{};
                    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
                    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
                };
                const double start = cpuNow();
                constexpr int kEncoded = 90;
                for (; pts < kEncoded; ++pts)
                    encoder->encode(pictures[pts % pictures.size()], pts, write);
                encoder->drain(write);
                encodeFloor = (cpuNow() - start) / kEncoded;
                muxer.close();
            }
        }
        floorConverter.release();

        const auto perFrame = [&stageMs](const std::string& stage, double frames) {
            return frames > 0 ? stageMs[stage] / frames : 0.0;
        };
        const double cameraFrames = windowSeconds * kFps * 2;
        const auto report = [&state](const std::string& stage, double ms, double floor) {
            state.counters[stage + "_ms"] = ms;
            state.counters[stage + "_floor_ms"] = floor;
            state.counters[stage + "_ratio"] = floor > 0 ? ms / floor : 0;
        };
        report("capture", perFrame("capture", cameraFrames), floors.ms("capture"));
        report("processing", perFrame("processing", processedDuring), floors.ms("processing"));
        report("canvas", perFrame("canvas", canvasDuring), floors.ms("canvas"));
        report("outputs", perFrame("outputs", outputDuring), floors.ms("outputs"));
        report("vcam_reader", perFrame("vcam reader", samplesDuring), floors.ms("vcam reader"));
        // The recording per canvas frame beside the encoder alone on the same settings
        // (after the window: run beside the road it would double the load it measures).
        report("recording", perFrame("recording", canvasDuring), encodeFloor);
        // The OpenCV pool's share of every stage's parallel loops, per canvas frame.
        state.counters["opencv_workers_ms"] = perFrame("opencv workers", canvasDuring);
        state.counters["main_ms"] = perFrame("main", canvasDuring);
        state.counters["total_ms_per_canvas_frame"] = canvasDuring > 0 ? totalMs / canvasDuring : 0;
        state.counters["cores_busy"] = totalMs / 1e3 / windowSeconds;
        state.counters["processed_fps"] = processedDuring / windowSeconds;
        state.counters["canvas_fps"] = canvasDuring / windowSeconds;
        state.counters["vcam_fps"] = samplesDuring / windowSeconds;
        for (const auto& [stage, ms] : stageMs)
            std::fprintf(stderr, "  %-24s %8.1f ms in %.1f s\n", stage.c_str(), ms, windowSeconds);
    }
    ::unsetenv("LUMORA_SHM_NAMESPACE");
    ::unsetenv("LUMORA_RUNTIME_DIR");
}
BENCHMARK(BM_WholeRoad)->ArgName("seconds")->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return lumora::bench::guiBenchmarkMain(argc, argv);
}
