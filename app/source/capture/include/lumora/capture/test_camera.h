// A camera without hardware, for tests and demos: a session that delivers a moving
// pattern on a timer of the capture thread into the source, so its frames take the
// road of a real camera's (drop at start, readyReadQt, processing, the item).
#pragma once

#include "lumora/capture/native_camera_video_source.h"

#include <QSize>
#include <QString>

#include <memory>

namespace lumora::capture {

inline const QString kTestCameraId = QStringLiteral("lumora-test-camera");
inline const QString kTestCameraName = QStringLiteral("Lumora Test Camera");

// One NV12 format of `size` at `fps`.
CaptureDevice testCameraDevice(QSize size, int fps, const QString& id = kTestCameraId);

// A session delivering frames of `size` at `fps` into `source` while started; made
// on the capture thread, whose event loop runs its timer.
std::unique_ptr<CameraSession> makeTestCameraSession(QSize size, int fps, NativeCameraVideoSource& source);

// Seams under which the test camera `id` is the only camera; no settling pauses.
NativeCameraVideoSource::Seams testCameraSeams(QSize size, int fps, const QString& id = kTestCameraId);

} // namespace lumora::capture
