/*
 * Records one audio device on its own thread and cuts the sound into numbered blocks of equal
 * size, with the recording clock rather than the device deciding how many there are. Packets
 * gather in a buffer of one second, are converted to the recording's format, cut, and queued for
 * the encoder. When the device delivers nothing, silence takes its place. init() must succeed
 * before the thread starts, since run() relies on the opened device and its format. A stop request
 * sets the final block count, and the thread ends once that count is reached.
 */
#include "lumora/recorder/audio_capture_source.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <QAudioDevice>
#include <QMediaDevices>

#include <plog/Log.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace lumora::recorder {

namespace {

constexpr int kPaceMs = 100;

} // namespace

AudioCaptureSource::AudioCaptureSource(RecordingClock clock, const AudioParams& params, const AudioDeviceEntry& entry,
                                       std::unique_ptr<AudioCaptureDevice> device, QObject* parent)
    : QThread(parent), device_(std::move(device)), entry_(entry), params_(params), clock_(std::move(clock)),
      // Fixed here, not in run(): a stop request reads it from the recorder's thread.
      cycleTimeByOneFrame(static_cast<double>(AudioBlock::kFrames) / params.sampleRate) {}

AudioCaptureSource::~AudioCaptureSource() {
    PLOG_DEBUG << "AudioCaptureSource::~AudioCaptureSource";
}

QStringList AudioCaptureSource::getDeviceList(int kind) {
    QList<QAudioDevice> devices;
    if (kind == 1) {
        devices = QMediaDevices::audioInputs();
    } else if (kind == 2) {
        devices = QMediaDevices::audioOutputs();
    }
    QStringList names;
    for (const QAudioDevice& device : devices) {
        names << device.description();
    }
    return names;
}

bool AudioCaptureSource::init() {
    PLOG_INFO << "AudioCaptureSource::init";
    // The device fills in its own format here, and the resampler below is set up to convert from
    // it.
    if (!device_ || !device_->open(entry_, format_)) {
        return false;
    }
    PLOG_DEBUG << "waveFormat->nChannels " << format_.channels;
    PLOG_DEBUG << "waveFormat->nSamplesPerSec " << format_.sampleRate;
    PLOG_DEBUG << "waveFormat->wBitsPerSample " << format_.bitsPerSample;
    PLOG_DEBUG << "waveFormat->nBlockAlign " << format_.blockAlign;
    if (!resampler.init(format_.channels, format_.sampleRate, format_.bitsPerSample, params_.channels,
                        params_.sampleRate, AV_SAMPLE_FMT_S16)) {
        PLOG_ERROR << "failed to init Resampler";
        return false;
    }
    return true;
}

void AudioCaptureSource::setMuted(bool muted) {
    // cutBlocks reads the flag under the same lock. A change applies from the next block cut, so
    // sound still waiting in second_ follows the new setting while queued blocks keep the old one.
    std::lock_guard lock(muteLock);
    entry_.muted = muted;
}

uint64_t AudioCaptureSource::blocksDue() const {
    // Rounds down, so a block is due only when its whole duration has passed. With blocks of 1024
    // frames at 48000 Hz, one lasts 21.33 ms, and 1000 ms on the clock makes 46 due.
    return static_cast<uint64_t>(static_cast<double>(clock_()) / (cycleTimeByOneFrame * 1000));
}

void AudioCaptureSource::requestStop() {
    // Once the flag is up, later passes of run() leave the limit alone.
    stopRequested = true;
    blockLimit = blocksDue();
}

void AudioCaptureSource::run() {
    finished = false;
    pendingBytes = 0;
    PLOG_DEBUG << "AudioCaptureSource run " << std::this_thread::get_id() << " cycleTimeByOneFrame "
               << cycleTimeByOneFrame;
    // Emitted before the device starts, so it does not tell whether the start succeeded.
    emit captureReady();
    if (!device_->start()) {
        PLOG_DEBUG << "Start Failed";
        return;
    }
    // Room for one second in the device's format: 4 bytes per frame at 48000 Hz makes 192000
    // bytes.
    second_.assign(static_cast<size_t>(format_.blockAlign) * format_.sampleRate, 0);
    secondBytes_ = 0;
    std::vector<uint8_t> packet;
    while (!finished) {
        device_->waitForData(kPaceMs);
        if (!stopRequested) {
            blockLimit = blocksDue();
        }
        bool silent = false;
        bool any = false;
        while (device_->readPacket(packet, silent)) {
            any = true;
            if (silent) {
                // The packet keeps its length, so a silent stretch still takes up its time in the
                // track.
                std::fill(packet.begin(), packet.end(), 0);
            }
            appendCaptured(packet.data(), packet.size());
        }
        // Fills the gap to the clock: 40 blocks produced and 46 due adds six blocks' worth of
        // silence. The produced count rises only when second_ is processed, so idle passes can add
        // the same gap again; cutBlocks drops what goes past the limit.
        if (!any && blockLimit > blocksProduced) {
            const std::vector<uint8_t> silence(AudioBlock::kFrames * static_cast<size_t>(format_.blockAlign), 0);
            for (uint64_t i = blocksProduced; i < blockLimit; ++i) {
                appendCaptured(silence.data(), silence.size());
            }
        }
        if (stopRequested) {
            // Stopping must not wait for a whole second of sound that may never come.
            processBuffered();
            // If blocks are still owed, further passes supply them from the device or as silence.
            // A partly filled last block is not queued.
            finished = blocksProduced >= blockLimit;
        }
    }
    device_->stop();
    second_.clear();
}

// second_ must already have its size, or the loop would never advance. A packet may straddle two
// seconds: with 190000 of 192000 bytes filled, a packet of 3840 gives 2000 to this second and 1840
// to the next.
void AudioCaptureSource::appendCaptured(const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const size_t room = second_.size() - secondBytes_;
        const size_t taken = std::min(room, size);
        std::memcpy(second_.data() + secondBytes_, bytes, taken);
        secondBytes_ += taken;
        bytes += taken;
        size -= taken;
        if (secondBytes_ == second_.size()) {
            processBuffered();
        }
    }
}

void AudioCaptureSource::processBuffered() {
    if (secondBytes_ == 0) {
        return;
    }
    const int frames = static_cast<int>(secondBytes_ / format_.blockAlign);
    const int converted = resampler.convert(second_.data(), frames);
    // Emptied even when the conversion fails, because appendCaptured needs the room to go on.
    secondBytes_ = 0;
    if (converted > 0) {
        cutBlocks(resampler.output(), converted);
    }
}

// Converted sound rarely ends on a block boundary, so the remainder waits in pending for the next
// call.
void AudioCaptureSource::cutBlocks(const uint8_t* bytes, int size) {
    while (size > 0) {
        const int taken = std::min(size, AudioBlock::kBytes - pendingBytes);
        std::memcpy(pending.bytes.data() + pendingBytes, bytes, taken);
        pendingBytes += taken;
        bytes += taken;
        size -= taken;
        if (pendingBytes < AudioBlock::kBytes) {
            return;
        }
        pendingBytes = 0;
        // Sound ahead of the clock is thrown away a whole block at a time, which keeps the track
        // from outgrowing the recorded time.
        if (blocksProduced >= blockLimit) {
            continue;
        }
        auto block = std::make_unique<AudioBlock>(pending);
        {
            std::lock_guard lock(muteLock);
            if (entry_.muted) {
                // Muting zeroes the samples but still queues the block, so numbering and timing go
                // on unchanged.
                block->bytes.fill(0);
            }
        }
        block->index = static_cast<uint32_t>(blocksProduced);
        queue_.push(std::move(block));
        ++blocksProduced;
    }
}

} // namespace lumora::recorder
