// A recording in a process of its own, for tests that limit its file size or kill it:
//   lumora_recorder_child <file> [<file size limit in bytes> [<keep path>]]
// records the canvas and a microphone to <file> in real time and reports on stdout, one
// line each: "recorded <ms>" every recorded second, "failed <reason>" and "saved <ms> at
// <path>" (or "saved nothing"), "stopped <true|false>".
// It ends only when the recording stops by itself, or when it is killed.
#include "lumora/recorder/video_recorder.h"
#include "scripted_audio_device.h"
#include "synthetic_media.h"

#include <QCoreApplication>

#include <opencv2/core.hpp>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

using namespace lumora::recorder;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFps = 30;

// The scripted microphone, paced like a real device instead of answering at once.
class PacedAudioDevice : public test::ScriptedAudioDevice {
public:
    using ScriptedAudioDevice::ScriptedAudioDevice;
    void waitForData(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds / 10));
    }
};

void say(const std::string& line) {
    std::cout << line << std::endl;
}

bool limitFileSize(const char* bytes) {
    const rlim_t limit = std::stoull(bytes);
    const rlimit fileSize{limit, limit};
    // Ignored, the signal leaves the write failing with EFBIG, as a full disk fails it.
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc > 2 && !limitFileSize(argv[2]))) {
        std::cerr << "usage: lumora_recorder_child <file> [<file size limit in bytes> [<keep path>]]\n";
        return 2;
    }
    QCoreApplication application(argc, argv);
    VideoRecorder* recorder = nullptr;
    RecorderSeams seams;
    seams.openAudioDevice = [&recorder](const AudioDeviceEntry&) {
        VideoRecorder* owner = recorder;
        return std::make_unique<PacedAudioDevice>([owner] { return owner->elapsedMilliseconds(); }, true);
    };
    VideoRecorder recording(seams);
    recorder = &recording;
    recording.setVideoParams(test::videoParams(kWidth, kHeight, kFps));
    CaptureParams capture;
    capture.width = kWidth;
    capture.height = kHeight;
    recording.setCaptureParams(capture);
    recording.setUrl(QString::fromLocal8Bit(argv[1]));
    if (argc > 3) {
        recording.setKeepPath(QString::fromLocal8Bit(argv[3]));
    }
    recording.setAudioDevices({AudioDeviceEntry{1, test::ScriptedAudioDevice::kName, false}});

    QObject::connect(&recording, &VideoRecorder::timePassed,
                     [](const Time& time) { say("recorded " + std::to_string(time.milliseconds())); });
    QObject::connect(&recording, &VideoRecorder::recordingFailed,
                     [](const QString& reason, qint64 savedMilliseconds, const QString& keptAt) {
                         say("failed " + reason.toStdString());
                         say(keptAt.isEmpty() ? std::string("saved nothing")
                                              : "saved " + std::to_string(savedMilliseconds) + " at " +
                                                    keptAt.toStdString());
                     });
    QObject::connect(&recording, &VideoRecorder::stopped, [&application](bool save) {
        say(save ? "stopped true" : "stopped false");
        application.quit();
    });
    if (!recording.start()) {
        say("start failed");
        return 1;
    }

    // Noise keeps the encoder at its full rate, so the file grows steadily.
    std::atomic<bool> feeding{true};
    std::thread canvas([&] {
        cv::Mat picture(kHeight * 3 / 2, kWidth, CV_8UC1);
        while (feeding) {
            cv::randu(picture, 0, 256);
            recording.pushFrame(picture.clone());
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kFps));
        }
    });
    const int exitCode = application.exec();
    feeding = false;
    canvas.join();
    return exitCode;
}
