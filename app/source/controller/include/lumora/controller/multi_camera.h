// The one controller behind the camera items: the multi-camera canvas and the output
// fan-out on threads of their own, the file and live-stream recorders, the
// be-right-back mode, still captures, and the rules that start and stop all cameras
// as the window is shown or hidden and as outputs come and go.
#pragma once

#include "lumora/controller/camera_state.h"
#include "lumora/output/video_composite.h"
#include "lumora/output/video_output.h"
#include "lumora/pipeline/frame_data.h"
#include "lumora/recorder/video_recorder.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class BaseCamera;

// What the controller stands on besides its own objects; tests give their own.
struct MultiCameraSeams {
    // Normal launch (window shown) or a tray launch.
    std::function<bool()> activeLaunch;
    std::function<std::unique_ptr<VideoOutput>()> createOutput;
    std::function<std::unique_ptr<lumora::recorder::VideoRecorder>()> createRecorder;
    // Display names of the audio inputs, and the default input's.
    std::function<QStringList()> audioInputs;
    std::function<QString()> defaultAudioInput;
    // Where the be-right-back picture is looked for; the application's folder when empty.
    QString brbPictureDirectory;

    static MultiCameraSeams program();
};

class MultiCamera : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QSize canvasResolution READ canvasResolution WRITE setCanvasResolution)
    // Why the last captureToPNG or captureToPDF saved nothing, in the system's words (for
    // instance "No space left on device"); set before the call returns, empty after a save
    // and where no system reason lies behind the failure.
    Q_PROPERTY(QString lastStillFailure READ lastStillFailure NOTIFY lastStillFailureChanged)
public:
    static MultiCamera* getInstance();

    explicit MultiCamera(MultiCameraSeams seams = MultiCameraSeams::program(), QQuickItem* parent = nullptr);
    ~MultiCamera() override;

    QSize canvasResolution() const { return canvasResolution_; }
    void setCanvasResolution(QSize size);
    // Ends the recorders (their files are finished and kept), then the canvas, then the
    // virtual camera, and waits for their threads; the program calls it once the camera
    // items are gone. Later calls do nothing.
    void shutdown();

    int multiCameraState() const { return multiCameraState_; }
    bool brbMode() const;
    int outputFps() const { return outputFps_; }
    const FrameData& captureBuffer() const { return captureBuffer_; }
    QString lastStillFailure() const { return lastStillFailure_; }

    VideoComposite* videoComposite() const { return composite_; }
    VideoOutput* videoOutput() const { return output_; }
    lumora::recorder::VideoRecorder* recordingRecorder() const { return recorder_; }
    lumora::recorder::VideoRecorder* liveStreamRecorder() const { return liveStream_; }
    QThread* recordingThread() { return &recordingThread_; }
    QThread* liveStreamThread() { return &liveStreamThread_; }

    Q_INVOKABLE bool capture();
    Q_INVOKABLE void captureRelease();
    Q_INVOKABLE bool captureToPNG(QUrl url);
    Q_INVOKABLE bool captureToPDF(QUrl url);
    Q_INVOKABLE bool startRecording(QUrl url);
    Q_INVOKABLE void pauseRecording();
    Q_INVOKABLE void resumeRecording();
    // An existing file at `url` is replaced only with `replace`, which the user confirmed.
    Q_INVOKABLE void stopRecording(QUrl url, bool save, bool replace);
    Q_INVOKABLE void stopRecording(QUrl url, bool save) { stopRecording(url, save, false); }
    Q_INVOKABLE void stopRecording(QUrl url) { stopRecording(url, true, false); }
    // The folder recordings are written in while they run; empty when it is not safe to use.
    Q_INVOKABLE QUrl recordingTempFolder();
    Q_INVOKABLE bool fileExists(QUrl url);
    // The live-stream window's check of a server URL, by the recorder's own rule: the
    // address as it is streamed to (its scheme in lower case), or empty when it is no
    // rtmp:// or rtmps:// address.
    Q_INVOKABLE QString canonicalStreamAddress(const QString& text) const;
    Q_INVOKABLE bool startLiveStream(QSize size, QString StreamingAddress);
    Q_INVOKABLE void stopLiveStream();
    Q_INVOKABLE void addCamera(BaseCamera* camera, QRectF rect, int order);
    Q_INVOKABLE void removeCamera(BaseCamera* camera);
    Q_INVOKABLE void updateCamera(BaseCamera* camera, QRectF rect, int order);
    Q_INVOKABLE bool checkUrl(QUrl url);
    // The user's Pictures folder, created when missing (where still dialogs open).
    Q_INVOKABLE QUrl picturesFolder();
    Q_INVOKABLE QUrl videosFolder();
    Q_INVOKABLE QSize getRecommendResolution(int openCameras);
    Q_INVOKABLE QSize getMaxResolutionByDShow(QString deviceId);
    Q_INVOKABLE bool isVirtualCameraRunnig();
    Q_INVOKABLE void startBRBmode();
    Q_INVOKABLE void stopBRBmode();
    Q_INVOKABLE void setMultiCameraState(bool active);
    Q_INVOKABLE void setMultiCameraState() { setMultiCameraState(false); }

    // For the shell: the window shown from the tray, and session lock or suspend.
    void startMultiCamera(bool active);
    void stopMultiCamera(bool active);
    void suspendCameras();
    void resumeCameras();

signals:
    void setLiveStream(lumora::recorder::VideoRecorder* liveStream);
    void startLiveStreamInOtherThread();
    void stopLiveStreamInOtherThread(QUrl url = QUrl(), bool save = true);
    void setRecorder(lumora::recorder::VideoRecorder* recorder);
    void startRecorderInOtherThread();
    void pauseRecorderInOtherThread();
    void resumeRecorderInOtherThread();
    void stopRecorderInOtherThread(QUrl url, bool save, bool replace);
    void liveStreamStarted();
    void liveStreamStartFailed();
    void liveStreamStopped();
    void recorderStarted();
    void recorderStartFailed();
    void recorderPaused();
    void recorderResumed();
    void recorderStopped();
    // A started recording could not be written on (full disk, device gone); its Stopped
    // signal follows. What plays of it (`savedMilliseconds`) lies at `keptAt`; nothing was
    // recorded when `keptAt` is empty.
    void recorderFailed(QString reason, qint64 savedMilliseconds, QString keptAt);
    // The finished recording could not be put at `wanted` and is at `keptAt`.
    void recorderKeptElsewhere(QString wanted, QString reason, QString keptAt);
    // A started live stream could not be written on (connection gone); its Stopped signal
    // follows.
    void liveStreamFailed(QString reason);
    void lastStillFailureChanged();
    void startAllCamera();
    void stopAllCamera();
    void quitRequest();
    void showWindow();
    void brbModeStart();
    void brbModeStop();
    void computerGoingToSleep();
    void computerWeakup();

public slots:
    void recorderRelease();
    void livestreamRelease();
    void videoOutputStateChanged(bool isRuning);

private:
    void createComposite();
    void createOutput();
    void applyStep(const lumora::controller::CameraStep& step);
    lumora::recorder::VideoRecorder* createRecorder(QThread& thread, const QString& target);
    void retireRecorder(QPointer<lumora::recorder::VideoRecorder>& recorder, bool liveStream);
    void switchOutputOff(bool liveStream);
    // On the crashing thread: the output's own thread deletes it, closing the virtual camera.
    void closeOutputOnCrash();
    bool exportCapture(const QUrl& url, bool pdf);
    void setLastStillFailure(const QString& reason);

    MultiCameraSeams seams_;
    QSize canvasResolution_;
    FrameData captureBuffer_;
    QString lastStillFailure_;
    int outputFps_ = 30;
    QThread compositeThread_;
    QPointer<VideoComposite> composite_;
    QThread outputThread_;
    QPointer<VideoOutput> output_;
    QPointer<lumora::recorder::VideoRecorder> liveStream_;
    QPointer<lumora::recorder::VideoRecorder> recorder_;
    QThread liveStreamThread_;
    QThread recordingThread_;
    int multiCameraState_ = 1;
    bool shutDown_ = false;
};
