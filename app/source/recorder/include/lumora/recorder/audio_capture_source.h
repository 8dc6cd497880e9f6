#pragma once

#include "lumora/recorder/audio_block.h"
#include "lumora/recorder/audio_capture_device.h"
#include "lumora/recorder/audio_resampler.h"
#include "lumora/recorder/video_encode_thread.h"

#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

namespace lumora::recorder {

// Records one device as 44 100 Hz stereo blocks, exactly as many as the recorded time
// holds: silence fills in when the device sends nothing, surplus blocks are dropped.
class AudioCaptureSource : public QThread {
    Q_OBJECT
public:
    AudioCaptureSource(RecordingClock clock, const AudioParams& params, const AudioDeviceEntry& entry,
                       std::unique_ptr<AudioCaptureDevice> device, QObject* parent = nullptr);
    ~AudioCaptureSource() override;

    // Display names of the audio inputs (kind 1) or outputs (kind 2); other kinds have none.
    static QStringList getDeviceList(int kind);

    bool init();
    // Fixes the block count to what the clock holds now; the run ends once it is reached.
    void requestStop();
    // Starts (or, after a pause, restarts) the loop with no stop pending; a stop asked
    // for from then on counts, even before the loop has begun.
    void startLoop() {
        stopRequested = false;
        start();
    }
    std::unique_ptr<AudioBlock> takeBlock() { return queue_.take(); }
    AudioBlockQueue& queue() { return queue_; }
    void setMuted(bool muted);
    uint64_t producedBlockCount() const { return blocksProduced; }

signals:
    void captureReady();

protected:
    void run() override;

private:
    uint64_t blocksDue() const;
    void appendCaptured(const uint8_t* bytes, size_t size);
    void processBuffered();
    void cutBlocks(const uint8_t* bytes, int size);

    std::unique_ptr<AudioCaptureDevice> device_;
    AudioDeviceFormat format_;
    AudioDeviceEntry entry_;
    std::mutex muteLock;
    AudioParams params_;
    RecordingClock clock_;
    double cycleTimeByOneFrame;
    std::atomic<bool> stopRequested{false};
    bool finished = false;
    AudioResampler resampler;
    AudioBlock pending;
    int pendingBytes = 0;
    std::atomic<uint64_t> blocksProduced{0};
    std::atomic<uint64_t> blockLimit{0};
    std::vector<uint8_t> second_;
    size_t secondBytes_ = 0;
    AudioBlockQueue queue_;
};

} // namespace lumora::recorder
