// A camera without hardware, for tests and demos: a session that delivers a moving
// pattern on a timer of the capture thread into the source, so its frames take the
// road of a real camera's (drop at start, readyReadQt, processing, the item).
#pragma once

#include "lumora/capture/native_camera_video_source.h"

#include <QSize>
#include <QString>

#include <memory>

namespace lumora::capture {

inline const QString kPatternCameraId = QStringLiteral("lumora-pattern-camera");
inline const QString kPatternCameraName = QStringLiteral("Lumora Pattern Camera");

// When frame `frame` (counted from 1) of a camera at `fps` is due, in milliseconds
// from its start: on the camera's own clock, as a real camera's are, so that a 30 fps
// camera delivers 30 frames a second and not 1000 / 33.
qint64 patternFrameDueMs(qint64 frame, int fps);

// The frame to deliver after `delivered` frames, `elapsedMs` after the start. A frame
// whose time passed a whole period ago is gone, as a real camera's is when its reader
// falls behind: a stalled capture thread resumes on the clock instead of catching up
// with a burst of frames.
qint64 nextPatternFrame(qint64 delivered, qint64 elapsedMs, int fps);

// One NV12 format of `size` at `fps`.
CaptureDevice patternCameraDevice(QSize size, int fps, const QString& id = kPatternCameraId);

// A session delivering frames of `size` at `fps` into `source` while started; made
// on the capture thread, whose event loop runs its timer. The camera `id` picks where
// in the moving pattern it starts.
std::unique_ptr<CameraSession> makePatternCameraSession(QSize size, int fps, NativeCameraVideoSource& source,
                                                        const QString& id = kPatternCameraId);

// Seams under which the pattern camera `id` is the only camera; no settling pauses.
NativeCameraVideoSource::Seams patternCameraSeams(QSize size, int fps, const QString& id = kPatternCameraId);

} // namespace lumora::capture
