#pragma once

#include "lumora/recorder/audio_block.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

namespace lumora::recorder {

class AudioEncoder;
class MediaMuxer;

// Takes the oldest block of every source, mixes them and encodes the mix.
class AudioEncodeThread : public QThread {
    Q_OBJECT
public:
    AudioEncodeThread(std::vector<AudioBlockQueue*> sources, AudioEncoder& encoder, MediaMuxer& muxer,
                      QObject* parent = nullptr);

    void requestStop() { stopRequested = true; }
    // Starts (or, after a pause, restarts) the loop with no stop pending; a stop asked
    // for from then on counts, even before the loop has begun.
    void startLoop() {
        stopRequested = false;
        start();
    }
    // The wait between passes that found no block; tests replace it.
    void setIdleSleep(std::function<void(int milliseconds)> sleep) { idleSleep_ = std::move(sleep); }
    uint64_t encodedBlockCount() const { return encodedBlocks_; }

protected:
    void run() override;

private:
    std::vector<AudioBlockQueue*> sources_;
    AudioEncoder& encoder_;
    MediaMuxer& muxer_;
    std::atomic<bool> stopRequested{false};
    std::function<void(int)> idleSleep_;
    std::atomic<uint64_t> encodedBlocks_{0};
};

} // namespace lumora::recorder
