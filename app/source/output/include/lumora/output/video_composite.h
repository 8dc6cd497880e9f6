// The multi-camera canvas: places the processed frames of the camera items on one
// I420 picture, in stacking order, and emits it; a be-right-back mode freezes the
// last canvas with a picture blended into its lower centre.
#pragma once

#include "frame_data.h"

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class BaseCamera;
class QTimerEvent;

class VideoComposite : public QObject {
    Q_OBJECT
public:
    VideoComposite();
    ~VideoComposite() override;

    // Called directly from the GUI thread.
    void addCamera(BaseCamera* camera, QRectF rect, int order);
    void removeCamera(BaseCamera* camera);
    void updateCamera(BaseCamera* camera, QRectF rect, int order);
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
    void frameReady(FrameData data, BaseCamera* camera);
    bool getAnyCameraIsWork();
    // Direct, on the thread where the camera goes: no entry keeps a camera that is gone.
    void forgetCamera(BaseCamera* camera);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Private;

    void compose();
    void storeCanvas(const FrameData& frame); // canvasMutex held
    void prepareBrbFrame();
    void startTimerIfStopped();
    void stopTimerIfRunning();

    std::unique_ptr<Private> d;
};
