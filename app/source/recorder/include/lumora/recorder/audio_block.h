#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora::recorder {

// 1024 sample frames of interleaved signed 16-bit stereo at 44 100 Hz.
struct AudioBlock {
    static constexpr int kBytes = 4096;
    static constexpr int kFrames = 1024;
    std::array<uint8_t, kBytes> bytes{};
    uint32_t index = 0;
};

// A source's blocks, oldest first; filled by the capture thread, emptied by the encoder.
class AudioBlockQueue {
public:
    void push(std::unique_ptr<AudioBlock> block);
    std::unique_ptr<AudioBlock> take();

private:
    std::mutex mutex_;
    std::deque<std::unique_ptr<AudioBlock>> blocks_;
};

// Sums the blocks sample by sample, clipped to the 16-bit range so loud sources do not
// wrap into noise.
void mixBlocks(const std::vector<const AudioBlock*>& blocks, AudioBlock& mix);

} // namespace lumora::recorder
