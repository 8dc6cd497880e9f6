#include "lumora/audio/audio_input.h"

#include <QAudioSource>
#include <QEventLoop>
#include <QIODevice>
#include <QTimer>

namespace lumora::audio {

AudioInput::AudioInput(const QAudioDevice& device) : device_(device) {}

AudioInput::~AudioInput() {
    stop();
}

bool AudioInput::open() {
    if (device_.isNull()) {
        return false;
    }
    QAudioFormat format = device_.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (!format.isValid() || !device_.isFormatSupported(format)) {
        return false;
    }
    format_ = format;
    return true;
}

bool AudioInput::start() {
    if (!format_.isValid()) {
        return false;
    }
    source_ = std::make_unique<QAudioSource>(device_, format_);
    // One second of buffer, as the capture loop reads about ten times a second.
    source_->setBufferSize(format_.bytesForDuration(1'000'000));
    stream_ = source_->start();
    if (!stream_ || source_->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void AudioInput::stop() {
    if (source_) {
        source_->stop();
    }
    stream_ = nullptr;
    source_.reset();
}

void AudioInput::waitForData(int milliseconds) {
    if (!stream_ || stream_->bytesAvailable() > 0) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QObject::connect(stream_, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    loop.exec();
}

bool AudioInput::read(std::vector<uint8_t>& bytes) {
    if (!stream_) {
        return false;
    }
    const qint64 available = stream_->bytesAvailable();
    // Whole sample frames only; a partial frame stays for the next read.
    const qint64 frameBytes = format_.bytesPerFrame();
    const qint64 wanted = frameBytes > 0 ? available - available % frameBytes : 0;
    if (wanted <= 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(wanted));
    const qint64 got = stream_->read(reinterpret_cast<char*>(bytes.data()), wanted);
    if (got <= 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<size_t>(got));
    return true;
}

} // namespace lumora::audio
