// One camera placed on the canvas, with the newest frame it delivered.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QRect>

#include <vector>

class BaseCamera;

struct CameraEntry {
    BaseCamera* camera = nullptr;
    QRect rect;
    int order = 0;
    FrameData lastFrame;
};

using CameraList = std::vector<CameraEntry>;
