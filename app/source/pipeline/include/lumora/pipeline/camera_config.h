// The per-camera records a camera item owns and hands by address to its capture
// source and its processing object.
#pragma once

#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>

struct CameraConfig {
    QString deviceId;
    QString deviceName;
    QSize size;       // requested output size
    QSize openedSize; // written by the capture source
    bool ratioNormal = true;
    bool transformsNeeded = true;
    int runtimeFps = 30;
    int targetFps = 30; // below 1 counts as 1
    int cameraFps = 30;
    bool show = true;
};

// Written by the automatic selection's own thread while the processing thread reads
// it, hence the atomics.
struct AutoCameraGate {
    std::atomic<bool> inAutoCamera{false};
    std::atomic<int64_t> selectedAtMs{0};
};

// The frame interval in whole milliseconds; a rate below 1 counts as 1.
inline int frameIntervalMs(int fps) {
    return 1000 / (fps < 1 ? 1 : fps);
}
