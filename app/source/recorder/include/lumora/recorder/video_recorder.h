#pragma once

#include "lumora/recorder/audio_capture_device.h"
#include "lumora/recorder/recorder_params.h"
#include "lumora/recorder/recording_time.h"
#include "lumora/recorder/video_encode_thread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace lumora::recorder {

class AudioCaptureSource;
class AudioEncodeThread;
class AudioEncoder;
class MediaMuxer;
class TimeCounter;
class VideoCaptureSource;
class VideoEncoder;

using AudioDeviceOpener = std::function<std::unique_ptr<AudioCaptureDevice>(const AudioDeviceEntry&)>;

// What the recorder stands on besides FFmpeg; tests replace the devices, the clock's
// timer and the waits of the encode loops.
struct RecorderSeams {
    AudioDeviceOpener openAudioDevice;
    // Set: the clock has no timer of its own and moves only by TimeCounter::tick().
    bool externalClockTicks = false;
    std::function<EncodeLoopTiming()> videoTiming;
    std::function<void(int milliseconds)> audioIdleSleep;
};

// One recording to a file or one live stream: the canvas and the sound of the
// configured audio devices, timed by a clock that stands still while paused.
class VideoRecorder : public QObject {
    Q_OBJECT
public:
    enum State { Idle = 0, Paused = 1, Recording = 2 };

    explicit VideoRecorder(RecorderSeams seams = {});
    ~VideoRecorder() override;

    void setVideoParams(const VideoParams& params);
    void setCaptureParams(const CaptureParams& params);
    void setUrl(const QString& url);
    void setAudioDevices(const QList<AudioDeviceEntry>& devices);
    void setAudioParams(const AudioParams& params);
    // Where a finished recording goes when it cannot be put where the stop asks: a place the
    // user finds and a reboot keeps (the recording folder may be emptied at every boot).
    void setKeepPath(const QString& path);

    // Called by the output thread with each canvas picture (single-channel I420).
    void pushFrame(const cv::Mat& picture);

    int state() const { return state_; }
    QString url() const { return target_; }
    int64_t elapsedMilliseconds() const { return time_.milliseconds(); }
    // Frame slots the last recording gave up because encoding fell behind; read after
    // its stop.
    uint64_t skippedFrameCount() const { return skippedFrames_; }
    // The running clock's counter, present between a start and the end of a stop.
    TimeCounter* timeCounter() const { return counter_; }

signals:
    void timePassed(lumora::recorder::Time time);
    void started();
    void LiveStreamStarted();
    void LiveStreamStartedFailed();
    void recorderStarted();
    void recorderStartedFailed();
    void paused();
    // True when the recording ended whole where the stop asked; false after recordingFailed or
    // recordingKeptElsewhere.
    void stopped(bool save);
    void resumed();
    // Writing a started recording failed (full disk, file size limit, device or connection
    // gone), on its own or while a stop finished it; the recording has ended. What plays of
    // it (`savedMilliseconds`, its whole fragments) lies at `keptAt`: where the stop asked,
    // else at the keep path, else where it was recorded. Nothing playable: `keptAt` is empty
    // and no file is left. A live stream has no file and no kept place.
    void recordingFailed(QString reason, qint64 savedMilliseconds, QString keptAt);
    // The finished recording could not be put at `wanted` (`reason` says why, in the system's
    // words) and is at `keptAt` instead.
    void recordingKeptElsewhere(QString wanted, QString reason, QString keptAt);

public slots:
    bool start();
    void startRecorder();
    void startLiveStream();
    bool pause();
    bool resume();
    // False when refused (idle), when the file could not be finished whole and when it
    // could not be moved to `url`. An existing file at `url` is replaced only with `replace`.
    bool stop(const QUrl& url, bool save, bool replace);
    bool stop(const QUrl& url, bool save);
    bool stop(const QUrl& url);
    bool stop();

private:
    bool openOutput();
    void createClock();
    void createVideoEncoding();
    void createAudioCapture();
    void startConsumers();
    void stopClock();
    void stopConsumers();
    QString endRecording();
    void stopAfterWriteFailure();
    // Keeps what plays of a recording whose writing failed, at `destination` or as
    // placeFile keeps it, and tells the user once.
    void reportFailure(const QString& failure, const QString& destination, bool replace);
    void releaseOutput();
    // False when the finished file could not be put where asked; it is then kept elsewhere.
    bool keepOrDeleteFile(const QUrl& url, bool save, bool replace);
    struct Placement {
        QString failure; // why `destination` was refused; empty when it is there
        QString keptAt;
    };
    // Moves the finished file to `destination`; where that fails, to the keep path; where
    // that fails too, it stays at the recording path.
    Placement placeFile(const QString& destination, bool replace);

    RecorderSeams seams_;
    std::atomic<int> state_{Idle};
    QString target_;
    QString keepPath_;
    std::unique_ptr<MediaMuxer> muxer_;
    std::unique_ptr<VideoEncoder> videoEncoder_;
    CaptureParams captureParams_;
    VideoParams videoParams_;
    // Held by pushFrame and by stop, so a stop never frees the source under a frame.
    std::mutex captureLock_;
    std::unique_ptr<VideoCaptureSource> captureSource_;
    VideoEncodeThread* videoThread_ = nullptr;
    std::unique_ptr<AudioEncoder> audioEncoder_;
    std::vector<AudioCaptureSource*> audioSources_;
    QList<AudioDeviceEntry> audioDevices_;
    AudioParams audioParams_;
    AudioEncodeThread* audioThread_ = nullptr;
    Time time_;
    TimeCounter* counter_ = nullptr;
    QThread* clockThread_ = nullptr;
    std::atomic<uint64_t> skippedFrames_{0};
};

// The program's devices: the platform's audio layer.
std::unique_ptr<AudioCaptureDevice> openPlatformAudioDevice(const AudioDeviceEntry& entry);

} // namespace lumora::recorder
