// The QML item of one processed camera: opens the camera through its capture source,
// runs every frame through the transforms on a processing thread of its own, shows
// the result on its sinks and offers it to the composite and the automatic camera.
#pragma once

#include "lumora/cameras/camera_function_control.h"
#include "lumora/cameras/camera_monitor.h"
#include "lumora/cameras/hardware_feature_control.h"
#include "lumora/cameras/video_proc_amp.h"
#include "lumora/capture/native_camera_video_source.h"
#include "lumora/items/base_camera.h"
#include "lumora/items/frame_budget.h"
#include "lumora/items/hardware_effects.h"

#include "lumora/pipeline/video_process.h"
#include "lutransforms/frame_share_data.h"
#include "lutransforms/transform_records.h"

#include <QThread>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class AICamera : public BaseCamera {
    Q_OBJECT
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(QSize size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QVariantMap switches READ switches WRITE setSwitches)
    Q_PROPERTY(QVariantMap ksInfo READ ksInfo WRITE setKsInfo)
    Q_PROPERTY(QVariantList resolutionList READ resolutionList)

public:
    // Everything the item reaches outside the process: the camera and its frames, the
    // camera's controls, its control notifications, the power state and the configured
    // frame rate. Tests and demos replace them (see lumora/capture/pattern_camera.h).
    struct Seams {
        NativeCameraVideoSource::Seams capture;
        lumora::camera::ControllerOpener controller;
        lumora::camera::MonitorFactory monitor;
        CameraMonitor::DeviceLinks deviceLinks;
        std::function<lumora::items::PowerFacts()> power;
        std::function<int()> runtimeFps;
        // How long release() waits for the processing thread to end its frame.
        unsigned long processQuitWaitMs = 5000;
    };
    static Seams systemSeams();

    explicit AICamera(QQuickItem* parent = nullptr);
    explicit AICamera(Seams seams, QQuickItem* parent = nullptr);
    ~AICamera() override;

    QString deviceId() const;
    void setDeviceId(const QString& id);

    QSize size() const override;
    void setSize(QSize size) override;
    Q_INVOKABLE bool setSize(QSize size, bool ratioNormal);
    bool isWorking() override;

    QVariantMap switches();
    void setSwitches(const QVariantMap& map);
    QVariantMap ksInfo();
    void setKsInfo(const QVariantMap& info);
    QVariantList resolutionList() const;

    Q_INVOKABLE void clearKSInfo();
    Q_INVOKABLE bool getSupportMep();
    Q_INVOKABLE bool initMep(QString deviceId);
    Q_INVOKABLE int getKSVideoProAmpValue(int key);
    Q_INVOKABLE bool setKSVideoProAmpValue(int key, int value);
    Q_INVOKABLE bool getSupportLowLight();
    Q_INVOKABLE void clearVideoSinkListFrame();
    Q_INVOKABLE void update();
    Q_INVOKABLE void release();

    // Membership of the automatic camera selection.
    void enterAutoCamera();
    void leaveAutoCamera();
    AutoCameraGate& autoCameraGate() { return gate; }
    // The transforms' auto-camera score of the latest frame; safe from any thread.
    double autoCameraScore();

    // A copy of the transform settings as the processing thread sees them.
    tqlu::qlm::TransformSettings settingsSnapshot();
    // The processing object, for its own seams (pool, clock, timer) before update().
    VideoProcess& videoProcess() { return *process; }
    void updateFrameBudget();

signals:
    void sizeChanged(QSize size, int fps);
    void fpsChanged();
    void cameraNotAvailable();
    void cameraUnplugged();
    void cvImageChanged();
    void cameraOpenFailed();
    void videoFrameChanged();
    void hardwareFunctionSpport(QVariantMap support);
    // One of the camera's effects cannot run: the transform's name and its missing model
    // archives (none when they were there but would not load), or the picture it could
    // not read (empty when the model is the cause).
    void effectStartFailed(QString transform, QStringList missingArchives, QString unreadablePicture);

public slots:
    void changeParent(QQuickItem* parent);
    void imageReceived(QVideoFrame frame);
    void imageMatReady(FrameData matFrame);
    void checkCameraAvailablity();
    void callbackForCameraMonitor(const lumora::camera::Guid& controlSet, quint32 controlId);

protected:
    std::mutex* configLock() override { return &process->inputsMutex(); }

private:
    void initCameraHardwareFeature(QString id);
    void createMonitor(const QString& id);
    void applyAllHardwareEffects();
    void sendEffectCodes(const std::vector<int>& codes);
    void joinDiscovery();
    bool mepCapable() const;
    bool nightModeOffered() const; // hardwareMutex held
    void storeSize(QSize size);
    void setAutoCamera(bool on);
    struct BudgetFacts {
        lumora::items::PowerFacts power;
        int runtimeFps = 30;
    };
    // Asked before the inputs lock is taken: the answers may come from the system.
    BudgetFacts budgetFacts() const;
    void applyFrameBudget(const BudgetFacts& facts); // inputs lock held

    Seams seams;
    std::shared_ptr<NativeCameraVideoSource> source;
    std::shared_ptr<VideoProcess> process;
    // On the heap: a thread that does not end is let go of with the item, not destroyed.
    std::unique_ptr<QThread> processThread = std::make_unique<QThread>();
    // Set when release() gave up waiting for the processing thread; the camera is not
    // opened again until that thread has ended.
    bool processThreadStuck = false;
    std::shared_ptr<QTimer> availabilityTimer;
    tqlu::qlm::_FrameShareData share;
    tqlu::qlm::TransformSettings settings;
    AutoCameraGate gate;
    HardwareFeatureControl hardware;
    KSVideoProcAmp procAmp;
    // Guards the monitor pointer, the night-mode controller and the effect state: the
    // discovery thread, the monitor's thread and the GUI thread all reach them.
    std::mutex hardwareMutex;
    std::unique_ptr<CameraMonitor> monitor;
    IACameraFunctionControl nightMode;
    lumora::items::HardwareEffects effects;
    std::thread discovery;
};
