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

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using lumora::items::test::processUntil;

const QSize kCanvas(640, 360);
constexpr int kFps = 30;

// The luma of the pattern camera's frames, made once per index as they are asked for.
class PatternLuma {
public:
    const cv::Mat& at(int index) {
        cv::Mat& luma = cache[index];
        if (luma.empty()) {
            cv::Mat i420;
            cv::cvtColor(source.checkeredPattern(index), i420, cv::COLOR_BGR2YUV_I420);
            luma = i420.rowRange(0, kCanvas.height()).clone();
        }
        return luma;
    }

    // The mean absolute difference of the luma inside `area`: a few levels for a frame
    // of the pattern after its colour conversions, far more for anything else.
    double distance(const cv::Mat& luma, int index, cv::Rect area) {
        const cv::Mat y = at(index)(area);
        const cv::Mat seen = luma(area);
        return cv::mean(cv::abs(y - seen) + cv::abs(seen - y))[0];
    }

    // The index in [first, last] whose frame is nearest to `luma`, with its distance.
    std::pair<int, double> nearest(const cv::Mat& luma, int first, int last, cv::Rect area) {
        std::pair<int, double> best{first, std::numeric_limits<double>::max()};
        for (int index = first; index <= last; ++index) {
            const double d = distance(luma, index, area);
            if (d < best.second) {
                best = {index, d};
            }
        }
        return best;
    }

private:
    const SyntheticFrameSource source{kCanvas};
    std::map<int, cv::Mat> cache;
};

// The pattern repeats after about 420 frames; the road runs for far fewer.
constexpr int kPatternSearch = 420;
const cv::Rect kWholeCanvas(0, 0, kCanvas.width(), kCanvas.height());

double distanceToPattern(PatternLuma& pattern, const cv::Mat& luma) {
    return pattern.nearest(luma, 0, kPatternSearch, kWholeCanvas).second;
}

// The Y bytes of every YUY2 sample in `file`.
std::vector<cv::Mat> sampleLumas(const std::string& file, int samples) {
    const size_t sampleBytes = static_cast<size_t>(kCanvas.width() * kCanvas.height() * 2);
    std::ifstream in(file, std::ios::binary);
    std::vector<uchar> bytes(sampleBytes);
    std::vector<cv::Mat> lumas;
    for (int sample = 0; sample < samples; ++sample) {
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(sampleBytes))) {
            break;
        }
        cv::Mat luma(kCanvas.height(), kCanvas.width(), CV_8UC1);
        for (size_t i = 0; i < luma.total(); ++i) {
            luma.data[i] = bytes[2 * i];
        }
        lumas.push_back(luma);
    }
    return lumas;
}

// The presentation times of the video frames of `file`, in stream time-base units.
std::vector<int64_t> framePts(const QString& file) {
    QProcess ffprobe;
    ffprobe.start("ffprobe",
                  {"-v", "error", "-select_streams", "v:0", "-show_entries", "frame=pts", "-of", "csv=p=0", file});
    ffprobe.waitForFinished(60000);
    std::vector<int64_t> pts;
    // One line per frame, "pts" or "pts," when the frame carries side data.
    for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const qint64 value = line.split(',').first().trimmed().toLongLong(&ok);
        if (ok) {
            pts.push_back(value);
        }
    }
    return pts;
}

// Where the video packets of `file` end in decode time, in seconds: the latest decode
// time plus duration over its packets.
double lastPacketEnd(const QString& file) {
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=dts_time,duration_time",
                              "-of", "csv=p=0", file});
    ffprobe.waitForFinished(60000);
    double end = 0.0;
    for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() >= 2) {
            end = std::max(end, fields[0].toDouble() + fields[1].toDouble());
        }
    }
    return end;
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
    // The be-right-back picture: black, so that where it is blended in the canvas is
    // far darker than the pattern.
    ASSERT_TRUE(cv::imwrite(dir.filePath("brb.png").toStdString(), cv::Mat(350, 700, CV_8UC3, cv::Scalar::all(0))));
    MultiCameraSeams controllerSeams = MultiCameraSeams::program();
    controllerSeams.activeLaunch = [] { return true; };
    controllerSeams.audioInputs = [] { return QStringList(); };
    controllerSeams.brbPictureDirectory = dir.path();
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

    // Be right back: the camera's processing ends its stream and the canvas freezes
    // with the picture in its lower centre (91 x 45 at 274, 299 on this canvas).
    PatternLuma pattern;
    const cv::Rect brbArea(274, 299, 91, 45);
    const cv::Rect upperHalf(0, 0, kCanvas.width(), kCanvas.height() / 2);
    const auto canvasLuma = [&controller] { return controller.captureBuffer().image.rowRange(0, kCanvas.height()); };
    controller.startBRBmode();
    EXPECT_TRUE(processUntil([&] { return camera.videoProcess().brbState() == BrbStreamEnded; }, 10000));
    EXPECT_TRUE(processUntil(
        [&] {
            if (!controller.capture()) {
                return false;
            }
            const cv::Mat luma = canvasLuma();
            const auto [index, outside] = pattern.nearest(luma, 0, kPatternSearch, upperHalf);
            return outside < 12.0 && pattern.distance(luma, index, brbArea) > 30.0;
        },
        10000))
        << "the frozen canvas shows the picture";
    controller.stopBRBmode();
    EXPECT_TRUE(processUntil(
        [&] {
            if (!controller.capture()) {
                return false;
            }
            const cv::Mat luma = canvasLuma();
            const int index = pattern.nearest(luma, 0, kPatternSearch, upperHalf).first;
            return pattern.distance(luma, index, brbArea) < 12.0;
        },
        10000))
        << "the camera's frames come back without the picture";
    controller.captureRelease();
    camera.release();

    // The virtual camera delivers the camera's frames in order: once the pattern shows,
    // every sample is a frame of it, never an earlier one than the sample before.
    const std::vector<cv::Mat> lumas = sampleLumas(yuv.toStdString(), samples);
    ASSERT_EQ(lumas.size(), static_cast<size_t>(samples));
    int previous = -1;
    int patternSamples = 0;
    for (size_t sample = 0; sample < lumas.size(); ++sample) {
        const auto [index, distance] = previous < 0
                                           ? pattern.nearest(lumas[sample], 0, kPatternSearch, kWholeCanvas)
                                           : pattern.nearest(lumas[sample], previous, previous + 120, kWholeCanvas);
        if (previous < 0 && distance >= 12.0) {
            continue; // the placeholder, before the camera's first frame
        }
        EXPECT_LT(distance, 12.0) << "sample " << sample;
        previous = index;
        ++patternSamples;
    }
    EXPECT_GT(patternSamples, 0);
    EXPECT_LT(pattern.distance(lumas.back(), previous, kWholeCanvas), 12.0) << "the last sample is the pattern";

    // The recording reads back as H.264 of the canvas size. Its frames come in order,
    // each at a later time than the one before, and cover the two recorded seconds;
    // how many frames fill them depends on the machine (bench_recording_catch_up).
    const QJsonObject media = probe(mp4);
    const QJsonObject video = media["streams"].toArray().at(0).toObject();
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["width"].toInt(), kCanvas.width());
    EXPECT_EQ(video["height"].toInt(), kCanvas.height());
    const std::vector<int64_t> pts = framePts(mp4);
    ASSERT_GE(pts.size(), 2u);
    EXPECT_EQ(static_cast<int>(pts.size()), video["nb_read_frames"].toString().toInt());
    for (size_t i = 1; i < pts.size(); ++i) {
        EXPECT_GT(pts[i], pts[i - 1]) << "frame " << i;
    }
    const QStringList timeBase = video["time_base"].toString().split('/');
    ASSERT_EQ(timeBase.size(), 2);
    const double secondsPerUnit = timeBase[0].toDouble() / timeBase[1].toDouble();
    // Slots without a picture yet stay empty, so the frames reach from the start
    // of the recording to its end rather than from its first frame.
    const double covered = static_cast<double>(pts.back()) * secondsPerUnit + 1.0 / kFps;
    EXPECT_GE(covered, 1.9);
    // The container accounts for every packet it holds: it lasts at least to where its last
    // packet ends. That end is counted in decode order, which trails the pictures by the
    // encoder's reordering, the more so where a loaded machine left a gap just before the
    // end, so it is held against the packets rather than against the two seconds.
    const QJsonObject format = media["format"].toObject();
    const double containerEnd = format["start_time"].toString().toDouble() + format["duration"].toString().toDouble();
    EXPECT_GE(containerEnd + 0.001, lastPacketEnd(mp4));

    // The still decodes back to the canvas size and shows the pattern.
    const cv::Mat picture = cv::imread(still.toStdString(), cv::IMREAD_COLOR);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.cols, kCanvas.width());
    EXPECT_EQ(picture.rows, kCanvas.height());
    cv::Mat i420;
    cv::cvtColor(picture, i420, cv::COLOR_BGR2YUV_I420);
    EXPECT_LT(distanceToPattern(pattern, i420.rowRange(0, kCanvas.height())), 12.0);
}

} // namespace
