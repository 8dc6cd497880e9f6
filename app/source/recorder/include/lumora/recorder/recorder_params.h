#pragma once

#include <QString>

namespace lumora::recorder {

// What the encoder is asked to produce; numbers are FFmpeg's codec and pixel-format ids.
struct VideoParams {
    int width = 0;
    int height = 0;
    int fps = 0;
    int codecId = 27;    // H.264
    int pixelFormat = 0; // planar 4:2:0
    bool useHardware = false;
    QString encoderName;
};

struct AudioParams {
    int sampleRate = 44100;
    int bitRate = 128000;
    int channels = 2;
    int codecId = 86018;  // AAC
    int sampleFormat = 8; // planar 32-bit float
};

// Only width and height matter: the size of the I420 pictures the recorder accepts.
struct CaptureParams {
    int reserved0 = 0;
    int reserved1 = 0;
    int width = 0;
    int height = 0;
    int reserved2 = 0;
};

// One audio device to record: kind 1 captures (a microphone), kind 2 records what a
// playback device plays.
struct AudioDeviceEntry {
    int kind = 1;
    QString description;
    bool muted = false;
};

} // namespace lumora::recorder
