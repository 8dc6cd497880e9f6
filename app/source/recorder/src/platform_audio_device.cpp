/*
 * Finds the audio endpoint an entry describes, opens it and passes its packets on to the recorder.
 * The factory at the end hands out a device that holds no input yet; open() creates one, and until
 * it succeeds start() and readPacket() return false while stop() and waitForData() do nothing. The
 * format reported is the one the input chose, so callers must read it after open().
 */
#include "lumora/recorder/video_recorder.h"

#include "lumora/audio/audio_endpoints.h"
#include "lumora/audio/audio_input.h"

#include <plog/Log.h>

#include <optional>

namespace lumora::recorder {

namespace {

// Kinds other than 1 and 2 give no flow, which makes open() fail before it looks at the endpoints.
std::optional<audio::Flow> flowOfKind(int kind) {
    if (kind == 1) {
        return audio::Flow::Capture;
    }
    if (kind == 2) {
        return audio::Flow::Loopback;
    }
    return std::nullopt;
}

// The recorder's device on the platform's audio input.
class PlatformAudioDevice : public AudioCaptureDevice {
public:
    bool open(const AudioDeviceEntry& entry, AudioDeviceFormat& format) override {
        const std::optional<audio::Flow> flow = flowOfKind(entry.kind);
        if (!flow) {
            PLOG_DEBUG << "doesn't support this mode: " << entry.kind;
            return false;
        }
        const QList<QAudioDevice> devices = audio::endpoints(*flow);
        const QStringList names = audio::endpointNames(devices);
        PLOG_DEBUG << "selected device Name" << entry.description.toStdString();
        PLOG_DEBUG << "AudioCaptureSource::getDeviceIndex  count  " << names.size();
        for (const QString& name : names) {
            PLOG_DEBUG << name.toStdString();
        }
        // The index found in names is used on devices below, so both lists must keep the same
        // order.
        const int index = audio::matchEndpoint(names, entry.description);
        if (index < 0) {
            PLOG_DEBUG << "no deviceName matched";
            return false;
        }
        PLOG_DEBUG << "AudioCaptureSource::getDeviceIndex  mathched device Name " << names[index].toStdString();
        input_ = std::make_unique<audio::AudioInput>(devices[index]);
        if (!input_->open()) {
            PLOG_DEBUG << " change format failed";
            input_.reset();
            return false;
        }
        const QAudioFormat& chosen = input_->format();
        format.channels = chosen.channelCount();
        format.sampleRate = chosen.sampleRate();
        // Two 16-bit channels, for example, give 2 * 8 = 16 bits per sample and a block of 4
        // bytes.
        format.bitsPerSample = chosen.bytesPerSample() * 8;
        format.blockAlign = chosen.bytesPerFrame();
        return true;
    }
    bool start() override { return input_ && input_->start(); }
    void stop() override {
        if (input_) {
            input_->stop();
        }
    }
    void waitForData(int milliseconds) override {
        if (input_) {
            input_->waitForData(milliseconds);
        }
    }
    bool readPacket(std::vector<uint8_t>& bytes, bool& silent) override {
        silent = false;
        return input_ && input_->read(bytes);
    }

private:
    std::unique_ptr<audio::AudioInput> input_;
};

} // namespace

std::unique_ptr<AudioCaptureDevice> openPlatformAudioDevice(const AudioDeviceEntry&) {
    return std::make_unique<PlatformAudioDevice>();
}

} // namespace lumora::recorder
