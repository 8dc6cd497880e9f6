#pragma once

#include <QAudioDevice>
#include <QAudioFormat>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioSource;
class QIODevice;

namespace lumora::audio {

// One audio input delivering 16-bit integer PCM at the device's own rate and channels.
// Created on one thread, it is started, read and stopped on the capture thread, where its
// Qt objects then live.
class AudioInput {
public:
    explicit AudioInput(const QAudioDevice& device);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    // Chooses the format: the device's preferred one made 16-bit; false when the device
    // is missing or cannot deliver that.
    bool open();
    const QAudioFormat& format() const { return format_; }

    bool start();
    void stop();
    // Runs this thread's events until data is there or `milliseconds` have passed.
    void waitForData(int milliseconds);
    // Whatever has been captured since the last read; false when nothing has.
    bool read(std::vector<uint8_t>& bytes);

private:
    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* stream_ = nullptr;
};

} // namespace lumora::audio
