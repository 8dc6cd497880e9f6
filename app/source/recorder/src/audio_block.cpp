/*
 * Hands sound blocks between threads through a locked first-in, first-out queue, and mixes blocks
 * of 16-bit samples by adding them.
 */
#include "lumora/recorder/audio_block.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lumora::recorder {

void AudioBlockQueue::push(std::unique_ptr<AudioBlock> block) {
    std::lock_guard lock(mutex_);
    blocks_.push_back(std::move(block));
}

// Does not wait: an empty queue gives null at once, and the caller decides whether to sleep or
// finish.
std::unique_ptr<AudioBlock> AudioBlockQueue::take() {
    std::lock_guard lock(mutex_);
    if (blocks_.empty()) {
        return nullptr;
    }
    std::unique_ptr<AudioBlock> oldest = std::move(blocks_.front());
    blocks_.pop_front();
    return oldest;
}

void mixBlocks(const std::vector<const AudioBlock*>& blocks, AudioBlock& mix) {
    constexpr int kSamples = AudioBlock::kBytes / 2;
    std::array<int32_t, kSamples> sum{};
    for (const AudioBlock* block : blocks) {
        std::array<int16_t, kSamples> samples;
        std::memcpy(samples.data(), block->bytes.data(), AudioBlock::kBytes);
        for (int i = 0; i < kSamples; ++i) {
            // Summed in 32 bits because two loud samples can leave the 16-bit range: 30000 + 10000
            // = 40000 is then clamped to 32767 instead of wrapping to a negative value.
            sum[i] += samples[i];
        }
    }
    std::array<int16_t, kSamples> mixed;
    for (int i = 0; i < kSamples; ++i) {
        mixed[i] = static_cast<int16_t>(
            std::clamp<int32_t>(sum[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    }
    std::memcpy(mix.bytes.data(), mixed.data(), AudioBlock::kBytes);
}

} // namespace lumora::recorder
