// The whole road without a real camera: the pattern camera's frames go through the
// capture source, the processed camera item, the canvas and the fan-out, and come out
// of the virtual camera (read by another process as an application would), of an MP4
// recording and of a still picture.
#include "lumora/capture/pattern_camera.h"
#include "lumora/controller/multi_camera.h"
#include "lumora/items/ai_camera.h"
#include "lumora/items/testing/process_until.h"
#include "lumora/pipeline/frame_data.h"
#include "lumora/pipeline/synthetic_frame_source.h"
#include "lumora/process/testing/child.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include <unistd.h>

namespace {

using lumora::items::test::processUntil;

const QSize kCanvas(640, 360);
constexpr int kFps = 30;

// How far `luma` is from the nearest frame of the test pattern: the mean absolute
// difference of the luma. A few levels for a frame of the pattern after its colour
// conversions, far more for the placeholder or a black canvas.
double distanceToPattern(const cv::Mat& luma) {
    const SyntheticFrameSource source(kCanvas);
    double best = std::numeric_limits<double>::max();
    for (int index = 0; index < 600; ++index) {
        cv::Mat i420;
        cv::cvtColor(source.pattern(index), i420, cv::COLOR_BGR2YUV_I420);
        const cv::Mat y = i420.rowRange(0, kCanvas.height());
        best = std::min(best, cv::mean(cv::abs(y - luma) + cv::abs(luma - y))[0]);
    }
    return best;
}

// The Y bytes of the last of the YUY2 samples in `file`.
cv::Mat lastSampleLuma(const std::string& file, int samples) {
    const size_t sampleBytes = static_cast<size_t>(kCanvas.width() * kCanvas.height() * 2);
    std::ifstream in(file, std::ios::binary);
    std::vector<uchar> bytes(sampleBytes);
    in.seekg(static_cast<std::streamoff>(sampleBytes) * (samples - 1));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(sampleBytes))) {
        return {};
    }
    cv::Mat luma(kCanvas.height(), kCanvas.width(), CV_8UC1);
    for (size_t i = 0; i < luma.total(); ++i) {
        luma.data[i] = bytes[2 * i];
    }
    return luma;
}

QJsonObject probe(const QString& file) {
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json", file});
    ffprobe.waitForFinished(60000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

class CameraToOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        registerPipelineMetaTypes();
        ASSERT_TRUE(dir.isValid());
        const std::string ns = "e2e" + std::to_string(::getpid());
        ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
        ::setenv("LUMORA_RUNTIME_DIR", dir.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        ::unsetenv("LUMORA_SHM_NAMESPACE");
        ::unsetenv("LUMORA_RUNTIME_DIR");
    }

    AICamera::Seams cameraSeams() {
        AICamera::Seams seams = AICamera::systemSeams();
        seams.capture = lumora::capture::patternCameraSeams(kCanvas, kFps);
        seams.power = [] { return lumora::items::PowerFacts{false, false}; };
        seams.runtimeFps = [] { return kFps; };
        return seams;
    }

    QTemporaryDir dir;
};

TEST_F(CameraToOutputs, ThePatternCameraReachesTheVirtualCameraARecordingAndAStill) {
    MultiCameraSeams controllerSeams = MultiCameraSeams::program();
    controllerSeams.activeLaunch = [] { return true; };
    controllerSeams.audioInputs = [] { return QStringList(); };
    MultiCamera controller(controllerSeams);
    controller.setCanvasResolution(kCanvas);

    AICamera camera(cameraSeams());
    camera.setDeviceId(lumora::capture::kPatternCameraId);
    camera.setSize(kCanvas);
    controller.addCamera(&camera, QRectF(QPointF(0, 0), QSizeF(kCanvas)), 0);
    // An application opens the virtual camera and reads five seconds of it. It starts
    // before the camera: the transforms set the process environment on their threads
    // as they start, which a process start reading it at that moment must not meet.
    const int samples = 150;
    const QString yuv = dir.filePath("vcam.yuv");
    lumora::process::testing::Child reader(
        CAPTURE_TOOL, {"--size", QString("%1x%2").arg(kCanvas.width()).arg(kCanvas.height()).toStdString(),
                       std::to_string(samples), yuv.toStdString()});
    ASSERT_TRUE(reader.started()) << std::strerror(reader.startError());

    camera.update();
    ASSERT_TRUE(processUntil([&] { return camera.isWorking(); }, 10000));

    // Meanwhile the canvas is recorded.
    const QString mp4 = dir.filePath("canvas.mp4");
    QSignalSpy recorderStarted(&controller, &MultiCamera::recorderStarted);
    QSignalSpy recorderStopped(&controller, &MultiCamera::recorderStopped);
    ASSERT_TRUE(controller.startRecording(QUrl::fromLocalFile(mp4)));
    ASSERT_TRUE(processUntil([&] { return !recorderStarted.isEmpty(); }, 10000));
    ASSERT_TRUE(processUntil(
        [&] { return controller.recordingRecorder() && controller.recordingRecorder()->elapsedMilliseconds() >= 2000; },
        20000));

    // And a still is taken of it.
    const QString still = dir.filePath("still.jpg");
    ASSERT_TRUE(processUntil([&] { return controller.capture() && controller.captureBuffer().valid; }, 5000));
    ASSERT_TRUE(controller.captureToPNG(QUrl::fromLocalFile(still)));

    controller.stopRecording(QUrl::fromLocalFile(mp4), true);
    ASSERT_TRUE(processUntil([&] { return !recorderStopped.isEmpty(); }, 20000));
    EXPECT_EQ(reader.wait(), 0);
    camera.release();

    // The virtual camera's last sample is a frame of the pattern, not the placeholder.
    const cv::Mat luma = lastSampleLuma(yuv.toStdString(), samples);
    ASSERT_FALSE(luma.empty()) << "the reader wrote fewer than " << samples << " samples";
    EXPECT_LT(distanceToPattern(luma), 12.0);

    // The recording reads back as H.264 of the canvas size, about two seconds long.
    const QJsonObject media = probe(mp4);
    const QJsonObject video = media["streams"].toArray().at(0).toObject();
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["width"].toInt(), kCanvas.width());
    EXPECT_EQ(video["height"].toInt(), kCanvas.height());
    EXPECT_GE(video["nb_read_frames"].toString().toInt(), 50);
    EXPECT_GE(media["format"].toObject()["duration"].toString().toDouble(), 1.9);

    // The still decodes back to the canvas size and shows the pattern.
    const cv::Mat picture = cv::imread(still.toStdString(), cv::IMREAD_COLOR);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.cols, kCanvas.width());
    EXPECT_EQ(picture.rows, kCanvas.height());
    cv::Mat i420;
    cv::cvtColor(picture, i420, cv::COLOR_BGR2YUV_I420);
    EXPECT_LT(distanceToPattern(i420.rowRange(0, kCanvas.height())), 12.0);
}

} // namespace
