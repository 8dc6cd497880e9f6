/*
 * Works out the frame rate the enabled effects leave over and whether frames must pass through the
 * transforms at all. On mains power or without a battery, costs are subtracted from the configured
 * rate; on battery, fixed rates replace it.
 */
#include "lumora/items/frame_budget.h"

#include <QSettings>

namespace lumora::items {

namespace {

bool heavyEffectOn(const tqlu::qlm::TransformSettings& s) {
    return s.autoSceneSwitch || s.autoFrameSwitch || s.keystoneSwitch || s.keystoneTransformSwitch || s.rotate != 0 ||
           s.autoCameraSwitch || s.gallerySwitch;
}

bool viewMoved(const tqlu::qlm::TransformSettings& s) {
    return s.controlVertical != 0.0f || s.zoomMultiple != 1.0f;
}

} // namespace

FrameBudget frameBudget(const tqlu::qlm::TransformSettings& settings, int runtimeFps, PowerFacts power) {
    FrameBudget budget{runtimeFps, false};
    const bool heavy = heavyEffectOn(settings);
    if (!power.haveBattery || power.powerAC) {
        // Both costs can add up: 30 fps with background replacement and a heavy effect gives 30 -
        // 6 - 4 = 20.
        if (settings.bgReplaceSwitch)
            budget.fps -= 6;
        if (heavy || viewMoved(settings)) {
            budget.fps -= 4;
            budget.transformsNeeded = true;
        } else {
            budget.transformsNeeded = settings.bgReplaceSwitch;
        }
        return budget;
    }
    if (viewMoved(settings)) {
        budget.fps = 24;
        budget.transformsNeeded = true;
    }
    // Checked after the moved view, so 18 wins over 24 when both apply. With nothing on, the
    // configured rate stays.
    if (settings.bgReplaceSwitch || heavy) {
        budget.fps = 18;
        budget.transformsNeeded = true;
    }
    return budget;
}

int runtimeFps(const QSettings& settings) {
    const QVariant value = settings.value("runtimeSetting/fps");
    if (!value.isValid())
        return 30;
    // A missing or negative value gives 30, while 0 is kept, which is also what text that is no
    // number turns into.
    const int fps = value.toInt();
    return fps < 0 ? 30 : fps;
}

} // namespace lumora::items
