// The multi-camera canvas: places the processed frames of the camera items on one
// I420 picture, in stacking order, and emits it; a be-right-back mode freezes the
// last canvas with a picture blended into its lower centre.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QTimerEvent;

class VideoComposite : public QObject {
    Q_OBJECT
public:
    VideoComposite();
    ~VideoComposite() override;

    // Called directly from the GUI thread. A camera is any QObject that emits
    // cvMatReady(FrameData, itself), cameraAvailable() and retiring() and answers isWorking() (the
    // camera items do); the canvas knows it only by these.
    template <typename Camera> void addCamera(Camera* camera, QRectF rect, int order) {
        if (!acceptsPlace(rect)) {
            return;
        }
        connect(camera, &Camera::cvMatReady, this, &VideoComposite::frameReady);
        connect(camera, &Camera::cameraAvailable, this, &VideoComposite::getAnyCameraIsWork);
        connect(camera, &Camera::retiring, this, &VideoComposite::forgetCamera,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
        place(camera, rect, order, [camera] { return camera->isWorking(); });
    }
    template <typename Camera> void removeCamera(Camera* camera) {
        disconnect(camera, &Camera::cvMatReady, this, &VideoComposite::frameReady);
        unplace(camera);
    }
    template <typename Camera> void updateCamera(Camera* camera, QRectF rect, int order) {
        logUpdate(camera);
        removeCamera(camera);
        addCamera(camera, rect, order);
    }
    bool setResolution(QSize size);
    // Composes once, whoever consumes the canvas, and copies the canvas out.
    bool captureFrame(FrameData& frame);

    // Where "brb.png" is looked for; the application's directory unless set.
    void setPictureDirectory(const QString& directory);
    bool timerRunning() const;

signals:
    void newFrame(FrameData data);

public slots:
    void startBrb();
    void stopBrb();
    void needComposite(bool need);

private slots:
    void frameReady(FrameData data, QObject* camera);
    bool getAnyCameraIsWork();
    // Direct, on the thread where the camera goes: no entry keeps a camera that is gone.
    void forgetCamera(QObject* camera);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Private;

    bool acceptsPlace(QRectF rect) const;
    void place(QObject* camera, QRectF rect, int order, std::function<bool()> working);
    void unplace(QObject* camera);
    void logUpdate(QObject* camera) const;
    void compose();
    void storeCanvas(const FrameData& frame); // canvasMutex held
    void prepareBrbFrame();
    void startTimerIfStopped();
    void stopTimerIfRunning();

    std::unique_ptr<Private> d;
};
