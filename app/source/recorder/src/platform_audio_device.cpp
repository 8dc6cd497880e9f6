#include "lumora/recorder/video_recorder.h"

namespace lumora::recorder {

std::unique_ptr<AudioCaptureDevice> openPlatformAudioDevice(const AudioDeviceEntry&) { return nullptr; }

} // namespace lumora::recorder
