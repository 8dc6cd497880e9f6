// One camera placed on the canvas, with the newest frame it delivered.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QRect>

#include <functional>
#include <vector>

class QObject;

struct CameraEntry {
    QObject* camera = nullptr;
    QRect rect;
    int order = 0;
    FrameData lastFrame;
    std::function<bool()> working;
};

using CameraList = std::vector<CameraEntry>;
