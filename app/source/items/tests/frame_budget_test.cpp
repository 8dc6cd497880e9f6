#include "lumora/items/frame_budget.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using lumora::items::frameBudget;
using lumora::items::PowerFacts;
using tqlu::qlm::TransformSettings;

constexpr PowerFacts kDesktop{false, false};
constexpr PowerFacts kLaptopOnAC{true, true};
constexpr PowerFacts kOnBattery{true, false};

struct BudgetCase {
    const char* name;
    PowerFacts power;
    std::function<void(TransformSettings&)> effects;
    int runtimeFps;
    int fps;
    bool transformsNeeded;
};

// Settings with every effect off, the scene correction included (it is on by default).
TransformSettings nothingOn() {
    TransformSettings settings;
    settings.autoSceneSwitch = false;
    return settings;
}

TEST(FrameBudget, FollowsTheEffectsAndThePower) {
    const auto none = [](TransformSettings&) {};
    const BudgetCase cases[] = {
        {"mains, nothing on", kDesktop, none, 30, 30, false},
        {"mains, background and framing", kDesktop,
         [](TransformSettings& s) { s.bgReplaceSwitch = s.autoFrameSwitch = true; }, 30, 20, true},
        {"laptop on AC counts as mains", kLaptopOnAC,
         [](TransformSettings& s) { s.bgReplaceSwitch = s.autoFrameSwitch = true; }, 30, 20, true},
        {"mains, background only", kDesktop, [](TransformSettings& s) { s.bgReplaceSwitch = true; }, 30, 24, true},
        {"mains, rotation", kDesktop, [](TransformSettings& s) { s.rotate = 2; }, 30, 26, true},
        {"mains, zoom", kDesktop, [](TransformSettings& s) { s.zoomMultiple = 1.5f; }, 30, 26, true},
        {"mains, tilt", kDesktop, [](TransformSettings& s) { s.controlVertical = 0.2f; }, 25, 21, true},
        {"mains, pan does not count", kDesktop, [](TransformSettings& s) { s.controlHorizontal = 0.3f; }, 30, 30,
         false},
        {"mains, auto camera", kDesktop, [](TransformSettings& s) { s.autoCameraSwitch = true; }, 30, 26, true},
        {"mains, gallery", kDesktop, [](TransformSettings& s) { s.gallerySwitch = true; }, 30, 26, true},
        {"mains, scene correction", kDesktop, [](TransformSettings& s) { s.autoSceneSwitch = true; }, 30, 26, true},
        {"mains, a light effect alone skips the transforms", kDesktop,
         [](TransformSettings& s) { s.skinSmoothingSwitch = true; }, 30, 30, false},
        {"battery, pan only", kOnBattery, [](TransformSettings& s) { s.controlHorizontal = 0.3f; }, 30, 30, false},
        {"battery, tilt", kOnBattery, [](TransformSettings& s) { s.controlVertical = 0.2f; }, 30, 24, true},
        {"battery, zoom 1.5", kOnBattery, [](TransformSettings& s) { s.zoomMultiple = 1.5f; }, 30, 24, true},
        {"battery, keystone", kOnBattery, [](TransformSettings& s) { s.keystoneSwitch = true; }, 30, 18, true},
        {"battery, keystone and zoom", kOnBattery,
         [](TransformSettings& s) { s.keystoneTransformSwitch = true, s.zoomMultiple = 2.0f; }, 30, 18, true},
        {"battery, background", kOnBattery, [](TransformSettings& s) { s.bgReplaceSwitch = true; }, 15, 18, true},
        {"battery, nothing on", kOnBattery, none, 30, 30, false},
    };
    for (const BudgetCase& c : cases) {
        TransformSettings settings = nothingOn();
        c.effects(settings);
        const lumora::items::FrameBudget budget = frameBudget(settings, c.runtimeFps, c.power);
        EXPECT_EQ(budget.fps, c.fps) << c.name;
        EXPECT_EQ(budget.transformsNeeded, c.transformsNeeded) << c.name;
    }
}

TEST(FrameBudget, RuntimeRateComesFromTheSettingsWithThirtyAsDefault) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(lumora::items::runtimeFps(settings), 30) << "missing";
    for (const auto& [stored, expected] : {std::pair{24, 24}, {0, 0}, {-5, 30}, {60, 60}}) {
        settings.setValue("runtimeSetting/fps", stored);
        EXPECT_EQ(lumora::items::runtimeFps(settings), expected) << stored;
    }
}

} // namespace
