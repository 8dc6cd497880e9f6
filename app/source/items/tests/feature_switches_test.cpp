#include "lumora/items/feature_switches.h"

#include <gtest/gtest.h>

namespace {

using lumora::items::EffectRequests;
using lumora::items::HardwareEffects;
using lumora::items::MepChoice;
using lumora::items::readSwitches;
using lumora::items::SwitchContext;
using lumora::items::writeSwitches;
using tqlu::qlm::TransformSettings;

constexpr SwitchContext kSoftwareOnly{false, false};
constexpr SwitchContext kMepCamera{true, false};

TEST(FeatureSwitches, EveryWrittenValueReadsBackFromTheSettings) {
    TransformSettings settings;
    MepChoice choice;
    const QVariantMap written{
        {"AutoFrameSwitch", 1},
        {"AutoFramePartOfBody", 3},
        {"AutoFrameMultiPeople", 0},
        {"SuperResolutionSwitch", 1},
        {"AutoSceneSwitch", 1},
        {"AutoSceneBackLight", 0},
        {"AutoSceneLowLight", 0},
        {"AutoSceneColorCorrection", 1},
        {"Rotate", 5},
        {"QuickBreak", 1},
        {"QuickBreakText", "Bin gleich zurück"},
        {"QuickBreakLang", "de-DE"},
        {"BGReplaceSwitch", 1},
        {"BGReplaceType", 3},
        {"BGReplaceImage", "bg4.jpg"},
        {"BGReplaceBlurRatio", 0.25},
        {"KeystoneSwitch", 1},
        {"KeystoneTransformSwitch", 1},
        {"ControlHorizontal", 0.5},
        {"ControlVertical", -0.25},
        {"ZoomMultiple", 2.0},
        {"FitViewStatus", 1},
        {"FitViewWidth", 1280},
        {"FitViewHeight", 720},
        {"SkinSmoothingSwitch", 1},
        {"SkinSmoothing", 0.75},
        {"GallerySwitch", 1},
        {"NotAKey", 7},
    };
    writeSwitches(written, settings, choice, kSoftwareOnly);
    EXPECT_EQ(settings.quickBreakText, L"Bin gleich zurück") << "stored wide";
    EXPECT_EQ(settings.quickBreakLang, "de-DE");
    EXPECT_TRUE(settings.skinSmoothingSwitch) << "write-only";

    const QVariantMap read = readSwitches(settings);
    for (auto entry = written.constBegin(); entry != written.constEnd(); ++entry) {
        const QString& key = entry.key();
        if (key == "SkinSmoothingSwitch" || key == "NotAKey")
            continue;
        EXPECT_EQ(read.value(key).toString(), entry.value().toString()) << key.toStdString();
    }
    EXPECT_FALSE(read.contains("NotAKey"));
    EXPECT_FALSE(read.contains("SkinSmoothingSwitch"));
}

TEST(FeatureSwitches, ReadMapCarriesTheDefaults) {
    const QVariantMap read = readSwitches(TransformSettings());
    const QVariantMap defaults{
        {"AutoFrameSwitchDef", 0},
        {"AutoFramePartOfBodyDef", 2},
        {"AutoFrameMultiPeopleDef", 1},
        {"SuperResolutionSwitchDef", 0},
        {"AutoSceneSwitchDef", 0},
        {"AutoSceneBackLightDef", 1},
        {"AutoSceneLowLightDef", 1},
        {"RotateDef", 0},
        {"QuickBreakDef", 0},
        {"BGReplaceSwitchDef", 0},
        {"BGReplaceTypeDef", 1},
        {"KeystoneSwitchDef", 0},
        {"KeystoneTransformSwitchDef", 0},
        {"ControlHorizontalDef", 0.0},
        {"ControlVerticalDef", 0.0},
        {"ZoomMultipleDef", 1.0},
        {"FitViewStatusDef", 0},
    };
    for (auto entry = defaults.constBegin(); entry != defaults.constEnd(); ++entry)
        EXPECT_EQ(read.value(entry.key()).toDouble(), entry.value().toDouble()) << entry.key().toStdString();
    EXPECT_EQ(read.value("AutoSceneSwitch").toInt(), 1) << "the settings' own default is on";
    EXPECT_EQ(read.value("QuickBreakText").toString(), "'BRB'");
    EXPECT_EQ(read.value("BGReplaceImage").toString(), "bg1.jpg");
}

TEST(FeatureSwitches, FiveKeysCountAsOffWhenAbsentTheOthersKeepTheirValue) {
    TransformSettings settings;
    MepChoice choice;
    writeSwitches(
        {{"AutoFrameSwitch", 1}, {"BGReplaceSwitch", 1}, {"GallerySwitch", 1}, {"Rotate", 1}, {"AutoSceneSwitch", 1}},
        settings, choice, kSoftwareOnly);
    ASSERT_TRUE(settings.autoFrameSwitch && settings.bgReplaceSwitch && settings.gallerySwitch);

    const auto write = writeSwitches({{"ZoomMultiple", 1.5}}, settings, choice, kSoftwareOnly);
    EXPECT_FALSE(settings.autoFrameSwitch);
    EXPECT_FALSE(settings.bgReplaceSwitch);
    EXPECT_FALSE(settings.gallerySwitch);
    EXPECT_EQ(settings.rotate, 1);
    EXPECT_TRUE(settings.autoSceneSwitch) << "absent leaves the scene switch";
    EXPECT_FALSE(write.requests.autoScene) << "but not as a request";
    EXPECT_FALSE(write.requests.bgTypeIsBlur);
}

TEST(FeatureSwitches, GalleryParametersAreSetOnAndKeptOff) {
    TransformSettings settings;
    MepChoice choice;
    writeSwitches({{"GallerySwitch", 0}}, settings, choice, kSoftwareOnly);
    EXPECT_EQ(settings.galleryMaxPeople, 10);
    EXPECT_EQ(settings.galleryAspectWidth, 200);

    writeSwitches({{"GallerySwitch", 1}}, settings, choice, kSoftwareOnly);
    EXPECT_TRUE(settings.gallerySwitch);
    EXPECT_EQ(settings.galleryMaxPeople, 4);
    EXPECT_EQ(settings.galleryAspectWidth, 640);
    EXPECT_EQ(settings.galleryAspectHeight, 360);
    EXPECT_EQ(settings.galleryFaceInterval, 20);

    writeSwitches({}, settings, choice, kSoftwareOnly);
    EXPECT_FALSE(settings.gallerySwitch);
    EXPECT_EQ(settings.galleryMaxPeople, 4);
    EXPECT_EQ(settings.galleryAspectWidth, 640);
    EXPECT_EQ(settings.galleryAspectHeight, 360);
}

TEST(FeatureSwitches, HardwareNightModeTakesTheLowLightSwitch) {
    TransformSettings settings;
    MepChoice choice;
    auto write = writeSwitches({{"AutoSceneLowLight", 1}}, settings, choice, {false, true});
    EXPECT_EQ(write.nightMode, std::optional<bool>(true));
    EXPECT_FALSE(settings.autoSceneLowLight);
    EXPECT_EQ(readSwitches(settings).value("AutoSceneLowLight").toInt(), 0);

    write = writeSwitches({{"AutoSceneLowLight", 1}}, settings, choice, kSoftwareOnly);
    EXPECT_FALSE(write.nightMode.has_value());
    EXPECT_TRUE(settings.autoSceneLowLight);
}

TEST(FeatureSwitches, HardwareBlurAndFramingTurnTheSoftwareOffOnlyOnMepCameras) {
    const QVariantMap blurAndFrame{{"BGReplaceSwitch", 1},
                                   {"BGReplaceType", 1},
                                   {"BlurMepOpened", 1},
                                   {"AutoFrameSwitch", 1},
                                   {"AutoFramingMepOpened", 1}};
    TransformSettings settings;
    MepChoice choice;
    writeSwitches(blurAndFrame, settings, choice, kMepCamera);
    EXPECT_FALSE(settings.bgReplaceSwitch);
    EXPECT_FALSE(settings.autoFrameSwitch);
    EXPECT_TRUE(choice.blur && choice.autoFraming);
    EXPECT_EQ(readSwitches(settings).value("BGReplaceSwitch").toInt(), 0);

    QVariantMap picture = blurAndFrame;
    picture["BGReplaceType"] = 3;
    writeSwitches(picture, settings, choice, kMepCamera);
    EXPECT_TRUE(settings.bgReplaceSwitch) << "a replacement picture is the software's work";

    TransformSettings plain;
    MepChoice plainChoice;
    writeSwitches(blurAndFrame, plain, plainChoice, kSoftwareOnly);
    EXPECT_TRUE(plain.bgReplaceSwitch);
    EXPECT_TRUE(plain.autoFrameSwitch);
}

struct CodesCase {
    const char* name;
    EffectRequests requests;
    MepChoice choice;
    std::vector<int> codes;
};

TEST(HardwareEffects, CodesAreSentOnceAndOnlyOnChange) {
    HardwareEffects effects;
    const CodesCase steps[] = {
        {"first write sends all three", {true, true, false, false, false}, {true, false}, {1, 4, 6}},
        {"same again sends nothing", {true, true, false, false, false}, {true, false}, {}},
        {"picture background: hardware blur off", {true, false, false, false, false}, {true, false}, {0}},
        {"framing by the hardware", {false, false, true, false, false}, {true, true}, {5}},
        {"eye gaze without the scene stays off", {false, false, true, false, true}, {true, true}, {}},
        {"eye gaze with the scene", {false, false, true, true, true}, {true, true}, {7}},
        {"all off", {}, {false, false}, {4, 6}},
    };
    for (const CodesCase& step : steps) {
        effects.requests = step.requests;
        effects.choice = step.choice;
        EXPECT_EQ(effects.changedCodes(), step.codes) << step.name;
    }
    EXPECT_EQ(effects.allCodes(), (std::vector<int>{0, 4, 6})) << "sent again without the check";
}

TEST(HardwareEffects, ControlChangedBySomebodyElseRestoresTheUsersChoice) {
    HardwareEffects effects;
    effects.requests = {true, true, true, true, true};
    effects.choice = {false, true};
    EXPECT_EQ(effects.codeForControl(41), std::optional<int>(0)) << "the user has hardware blur off";
    EXPECT_EQ(effects.codeForControl(43), std::optional<int>(5));
    EXPECT_EQ(effects.codeForControl(40), std::optional<int>(7));
    EXPECT_EQ(effects.codeForControl(42), std::nullopt);
    EXPECT_EQ(effects.blurState, 0);
    EXPECT_EQ(effects.framingState, 5);
    EXPECT_EQ(effects.eyeContactState, 7);
}

} // namespace
