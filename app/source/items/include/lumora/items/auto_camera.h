// The QML item that shows one picture made from several processed cameras: every
// 1500 ms it selects the member whose auto-camera score is highest, and only that
// member's frames reach the item's sinks and the canvas.
#pragma once

#include "lumora/base/timer_thread.h"
#include "lumora/items/ai_camera.h"
#include "lumora/items/base_camera.h"

#include <QSize>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class AutoCamera : public BaseCamera {
    Q_OBJECT
    Q_PROPERTY(QSize size READ size WRITE setSize)

public:
    static constexpr int kSelectionIntervalMs = 1500;

    // Result codes of the invokables.
    enum Result { Ok = 0, NoMember = 4, NotAMember = 5, AlreadyAMember = 6 };

    // Starts the periodic selection step; by default on the item's own timer thread.
    using StartSelection = std::function<void(std::function<void()> step, int intervalMs)>;
    using Clock = std::function<int64_t()>; // milliseconds since the epoch
    using ScoreOf = std::function<double(AICamera& camera)>;

    explicit AutoCamera(QQuickItem* parent = nullptr);
    ~AutoCamera() override;

    // Seams for tests, before openAutoCamera.
    void setSelectionStarter(StartSelection start) { startSelection = std::move(start); }
    void setClock(Clock clock) { nowMs = std::move(clock); }
    void setScoreReader(ScoreOf read) { scoreOf = std::move(read); }

    QSize size() const override;
    void setSize(QSize size) override;
    bool isWorking() override;

    Q_INVOKABLE int addAICamera(AICamera* aiCamera);
    Q_INVOKABLE int removeAICamera(AICamera* aiCamera);
    Q_INVOKABLE int clearAICamera();
    Q_INVOKABLE int openAutoCamera();
    Q_INVOKABLE int closeAutoCamera();

    // One selection step, as the timer runs it.
    void selectStep();
    int selectedIndex();
    std::vector<AICamera*> members();

signals:
    void aiCameraSelected(AICamera* camera);

public slots:
    void imageReceived(QVideoFrame frame);
    void imageMatReceived(FrameData matFrame, BaseCamera* baseCamera);

private:
    void enrol(AICamera* camera);
    void leave(AICamera* camera);
    void forget(QObject* camera);

    bool opened = false;
    // Changed on the GUI thread, read by the selection step on the timer's thread.
    std::mutex membersMutex;
    std::vector<AICamera*> aiCameras;
    QSize sizeValue;
    int selected = 0;
    StartSelection startSelection;
    Clock nowMs;
    ScoreOf scoreOf;
    TimerThread selectionTimer;
};
