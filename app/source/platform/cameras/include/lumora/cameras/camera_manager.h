// Builds the camera list on its worker thread: the video inputs of Qt Multimedia without
// the infrared sensor cameras, one map per camera, rebuilt when devices change.
#pragma once

#include <QCameraDevice>
#include <QMap>
#include <QMediaDevices>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

// A one-shot timer that a new start pushes back.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
    virtual void start() = 0;
};

struct CameraInput {
    QString id;
    QString description;
    bool isDefault = false;
    QCameraDevice device;
};

// Where the camera list comes from; tests replace single members.
struct CameraSources {
    std::function<QList<CameraInput>()> videoInputs;
    std::function<QStringList()> sensorCameras;
    std::function<QString(const QString& id)> usbFriendlyName;
    // A single-shot timer of `intervalMs` calling `timeout` on the creating thread.
    std::function<std::unique_ptr<DebounceTimer>(int intervalMs, std::function<void()> timeout)> timer;

    static CameraSources system();
};

class CameraManager : public QObject {
    Q_OBJECT

public:
    explicit CameraManager(CameraSources sources = CameraSources::system());
    ~CameraManager() override;

    QVariantList currentCameraList() const;
    bool isInitialized() const;
    // A null device for an unknown id, which is then remembered with the null device.
    QCameraDevice findCameraDevice(const QString& id);

signals:
    void cameraListChanged(QVariantList cameralist);

public slots:
    bool updateCameraList();
    void handleCameraListAsync();
    // Drops the timer on the thread it was made on, as that thread ends.
    void releaseTimer();

private:
    QMediaDevices mediaDevices;
    bool initialized = false;
    mutable QMutex mutex;
    QVariantList cameraList;
    QMap<QString, QCameraDevice> deviceMap;
    std::unique_ptr<DebounceTimer> timer;
    CameraSources sources;
};
