// One camera's frame processing: keeps only the newest camera frame, converts it
// to BGR, runs the transform chain, fits the result to the output size and emits
// it as an I420 preview frame and as a FrameData record.
#pragma once

#include "lumora/pipeline/brb_state.h"
#include "lumora/pipeline/camera_config.h"
#include "lumora/pipeline/frame_data.h"
#include "lumora/pipeline/precise_timer.h"
#include "lumora/pipeline/transformer_pool.h"

#include "lutransforms/frame_share_data.h"
#include "lutransforms/transform_records.h"
#include "lutransforms/transformer.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVideoFrame>

#include <opencv2/core.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class VideoProcess : public QObject {
    Q_OBJECT
public:
    using NowMs = std::function<int64_t()>;

    explicit VideoProcess(QObject* parent = nullptr);
    ~VideoProcess() override;

    // The records belong to the owner and must outlive this object.
    bool setInputs(tqlu::qlm::TransformSettings* settings, tqlu::qlm::_FrameShareData* share, CameraConfig* config,
                   AutoCameraGate* gate);
    // The owner changes the bound records only while holding this lock. A frame holds
    // it only to copy the records at its start and to hand the frame-share record back
    // at its end, never while it is transformed, paced or played as a transition.
    std::mutex& inputsMutex() { return inputs; }

    // For an owner that goes while a frame is still under way: from here on the frame
    // works on its own copies only and touches none of the owner's records.
    void unbind();

    // Safe from any thread: no further frame is processed, and a pacing wait or a
    // gallery transition under way ends early, so the processing thread can quit.
    // start() clears it.
    void requestStop() { stopRequested = true; }

    // Seams for tests: the pool, the wall clock in ms since the epoch, the timer and
    // the sleep between transition frames.
    void setPool(TransformerPool* pool) { this->pool = pool; }
    void setClock(NowMs nowMs) { this->nowMs = std::move(nowMs); }
    void setTimer(std::unique_ptr<PreciseTimer> timer) { this->timer = std::move(timer); }
    void setSleeper(std::function<void(int64_t)> sleepMs) { this->sleepMs = std::move(sleepMs); }

    void emitFrame(const cv::Mat& i420);
    // BrbOff, BrbStarting or BrbStreamEnded; safe from any thread.
    int brbState() const { return brb.load(); }
    // Frames that could not be converted (an unsupported pixel format, a failed map)
    // are dropped, never passed on as an older picture; this counts them.
    std::uint64_t droppedFrameCount() const { return droppedFrames.load(); }

signals:
    void imageReady(const QVideoFrame& frame);
    void imageMatReady(const FrameData& frame);
    void frameUpdate();
    void fpsChanged(int intervalMs);
    // A transform could not start its model (once per failed start): its registered name
    // and the model archives that were missing, relative to the application folder; or
    // it could not read the picture it needs, named by unreadablePicture.
    void transformStartFailed(const QString& transform, const QStringList& missingArchives,
                              const QString& unreadablePicture);

public slots:
    void start();
    void release();
    void changeFps();
    void brbModeStart();
    void brbModeStop();
    void frameReady(const QVideoFrame& frame);
    void startWork();

private:
    void processFrame();
    void doWork();
    void doWorkWithoutTransform();
    void reportStartFailures();
    void endStream();
    void resetShareForStream();
    void toOutput(const cv::Mat& bgr, cv::Mat& i420) const;
    bool gateOpen() const;
    void galleryHandOff(cv::Mat& i420, bool& transitionPlayed);
    void pace(int intervalMs);

    bool stopped = true;
    std::atomic<bool> stopRequested{false};
    std::atomic<std::uint64_t> droppedFrames{0};
    bool pending = false;
    QVideoFrame latestFrame;
    int inputWidth = 0;
    int inputHeight = 0;
    cv::Mat inputPicture;
    cv::Mat transformedPicture;
    // The owner's records, read and written only under the inputs lock.
    CameraConfig* config = nullptr;
    std::atomic<int> brb{BrbOff};
    tqlu::qlm::TransformSettings* settings = nullptr;
    TransformerPool::TransformerPtr transformer;
    tqlu::qlm::_FrameShareData* share = nullptr;
    // This frame's copies of them: the frame works on these without the lock.
    CameraConfig frameConfig;
    tqlu::qlm::TransformSettings frameSettings;
    tqlu::qlm::_FrameShareData frameShare;
    std::vector<cv::Point2f> cornersAtFrameStart;
    bool frameInAutoCamera = false;
    int64_t frameSelectedAtMs = 0;
    bool streaming = false;
    int lastPersonCount = -1;
    tqlu::qlm::_FrameShareData previousShare;
    AutoCameraGate* gate = nullptr;
    std::unique_ptr<PreciseTimer> timer;
    int64_t lastLoopEndMs = 0;

    TransformerPool* pool = &TransformerPool::instance();
    NowMs nowMs;
    std::function<void(int64_t)> sleepMs;
    std::mutex inputs;
};
