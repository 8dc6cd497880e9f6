#pragma once

#include "lumora/capture/native_camera_video_source.h"

// The Qt Multimedia camera, capture session and video sink of one run.
std::unique_ptr<CameraSession> makeQtCameraSession(const CaptureDevice& device, int format,
                                                   NativeCameraVideoSource& source);
