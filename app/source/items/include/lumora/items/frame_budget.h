// How fast a camera's frames are processed and whether the transforms run at all,
// from the effects that are on and the machine's power.
#pragma once

#include "lutransforms/transform_records.h"

class QSettings;

namespace lumora::items {

struct PowerFacts {
    bool haveBattery = false;
    bool powerAC = true;
};

struct FrameBudget {
    int fps = 30;
    bool transformsNeeded = false;
};

FrameBudget frameBudget(const tqlu::qlm::TransformSettings& settings, int runtimeFps, PowerFacts power);

// The configured frame rate (group "runtimeSetting", key "fps"); 30 when missing or negative.
int runtimeFps(const QSettings& settings);

} // namespace lumora::items
