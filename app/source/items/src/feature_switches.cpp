/*
 * Translates between the string-keyed switch map of the interface and the TransformSettings of the
 * processing. A write looks each key up in a table of small writer functions, which either change
 * a setting or record a request. After the loop the requests and the stored hardware choice decide
 * whether blur and framing run in software or in the camera. Reading goes the other way and adds
 * default values for many of the keys.
 */
#include "lumora/items/feature_switches.h"

#include <functional>
#include <unordered_map>

namespace lumora::items {

namespace {

using tqlu::qlm::TransformSettings;

// What a writer may touch during one writeSwitches() call. The settings and the choice are the
// caller's own objects and outlast the call, while the result starts empty each time, so a request
// that is not in the map counts as off.
struct WriteState {
    TransformSettings& settings;
    MepChoice& choice;
    SwitchContext context;
    SwitchWrite result;
};

using Writer = std::function<void(WriteState&, const QVariant&)>;

template <typename Field> Writer boolField(Field TransformSettings::*field) {
    return [field](WriteState& s, const QVariant& v) { s.settings.*field = v.toBool(); };
}
template <typename Field> Writer intField(Field TransformSettings::*field) {
    // The cast lets the same helper fill integer fields of other types. QVariant::toInt() gives 0
    // for a value it cannot convert, so such input writes 0.
    return [field](WriteState& s, const QVariant& v) { s.settings.*field = static_cast<Field>(v.toInt()); };
}
Writer floatField(float TransformSettings::*field) {
    return [field](WriteState& s, const QVariant& v) { s.settings.*field = v.toFloat(); };
}
Writer unsignedField(uint32_t TransformSettings::*field) {
    return [field](WriteState& s, const QVariant& v) { s.settings.*field = v.toUInt(); };
}

// The table is built on the first call and then shared. Writers keep no state of their own and get
// everything through WriteState, so one table serves every camera.
const std::unordered_map<QString, Writer>& writers() {
    static const std::unordered_map<QString, Writer> table = {
        {"AutoFrameMultiPeople", boolField(&TransformSettings::autoFrameMultiPeople)},
        {"AutoFramePartOfBody", intField(&TransformSettings::autoFramePartOfBody)},
        {"AutoFrameSwitch", [](WriteState& s, const QVariant& v) { s.result.requests.autoFrame = v.toBool(); }},
        {"AutoSceneBackLight", boolField(&TransformSettings::autoSceneBackLight)},
        {"AutoSceneLowLight",
         [](WriteState& s, const QVariant& v) {
             // With a hardware night mode the wish goes to the caller in the result and the
             // software low-light setting is forced off, so both do not brighten the picture.
             // Without it the result's nightMode stays untouched.
             if (s.context.hardwareNightMode) {
                 s.result.nightMode = v.toBool();
                 s.settings.autoSceneLowLight = false;
             } else {
                 s.settings.autoSceneLowLight = v.toBool();
             }
         }},
        {"AutoSceneSwitch",
         [](WriteState& s, const QVariant& v) {
             s.settings.autoSceneSwitch = v.toBool();
             // Also recorded as a request, because the eye-contact code needs the scene switch to
             // be on in the same write.
             s.result.requests.autoScene = v.toBool();
         }},
        {"AutoSceneColorCorrection", boolField(&TransformSettings::autoSceneColorCorrection)},
        {"SuperResolutionSwitch", boolField(&TransformSettings::superResolutionSwitch)},
        {"Rotate", intField(&TransformSettings::rotate)},
        {"QuickBreak", boolField(&TransformSettings::quickBreak)},
        {"QuickBreakText",
         [](WriteState& s, const QVariant& v) { s.settings.quickBreakText = v.toString().toStdWString(); }},
        {"QuickBreakLang",
         [](WriteState& s, const QVariant& v) { s.settings.quickBreakLang = v.toString().toStdString(); }},
        {"BGReplaceSwitch", [](WriteState& s, const QVariant& v) { s.result.requests.bgReplace = v.toBool(); }},
        {"BGReplaceType",
         [](WriteState& s, const QVariant& v) {
             s.settings.bgReplaceType = v.toInt();
             // Type 1 is the one that counts as blur. The flag is set by this key alone, so a map
             // with BGReplaceSwitch but no BGReplaceType asks for no hardware blur, even if the
             // stored type is 1.
             s.result.requests.bgTypeIsBlur = s.settings.bgReplaceType == 1;
         }},
        {"BGReplaceImage",
         [](WriteState& s, const QVariant& v) { s.settings.bgReplaceImage = v.toString().toStdWString(); }},
        {"BGReplaceBlurRatio", floatField(&TransformSettings::bgReplaceBlurRatio)},
        {"KeystoneSwitch", boolField(&TransformSettings::keystoneSwitch)},
        {"KeystoneTransformSwitch", boolField(&TransformSettings::keystoneTransformSwitch)},
        {"ControlHorizontal", floatField(&TransformSettings::controlHorizontal)},
        {"ControlVertical", floatField(&TransformSettings::controlVertical)},
        {"ZoomMultiple", floatField(&TransformSettings::zoomMultiple)},
        {"FitViewStatus", boolField(&TransformSettings::fitViewStatus)},
        {"FitViewWidth", unsignedField(&TransformSettings::fitViewWidth)},
        {"FitViewHeight", unsignedField(&TransformSettings::fitViewHeight)},
        {"SkinSmoothingSwitch", boolField(&TransformSettings::skinSmoothingSwitch)},
        {"SkinSmoothing", floatField(&TransformSettings::skinSmoothing)},
        {"BlurMepOpened", [](WriteState& s, const QVariant& v) { s.choice.blur = v.toBool(); }},
        {"AutoFramingMepOpened", [](WriteState& s, const QVariant& v) { s.choice.autoFraming = v.toBool(); }},
        {"EyeContactSwitch", [](WriteState& s, const QVariant& v) { s.result.requests.eyeContact = v.toBool(); }},
        {"GallerySwitch", [](WriteState& s, const QVariant& v) { s.settings.gallerySwitch = v.toBool(); }},
    };
    return table;
}

// Turning the gallery off leaves its size and interval values as they were; turning it on resets
// them to these fixed numbers.
void applyGallery(TransformSettings& settings, bool on) {
    settings.gallerySwitch = on;
    if (!on)
        return;
    settings.galleryMaxPeople = 4;
    settings.galleryAspectHeight = 360;
    settings.galleryAspectWidth = 640;
    settings.galleryFaceInterval = 20;
}

} // namespace

// Applies one map of switches and returns the requests and the night-mode wish for the caller to
// act on. Settings whose key is absent keep their value, except for the gallery, background and
// auto-frame switches, which are worked out anew on each write.
SwitchWrite writeSwitches(const QVariantMap& map, TransformSettings& settings, MepChoice& choice,
                          SwitchContext context) {
    WriteState state{settings, choice, context, {}};
    // Absent means off for the gallery, like the other per-write requests.
    const bool galleryWasWritten = map.contains("GallerySwitch");
    // QVariantMap iterates in key order, not in the order the caller wrote. Writers therefore must
    // not rely on each other, and whatever combines several keys waits until after the loop.
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        const auto writer = writers().find(entry.key());
        // Keys without a writer are skipped silently, so a map from readSwitches() with its Def
        // entries can be passed back in.
        if (writer != writers().end())
            writer->second(state, entry.value());
    }
    // After a write with GallerySwitch 1, a later map without that key still finds gallerySwitch
    // true in the settings; the first operand is what turns it off.
    applyGallery(settings, galleryWasWritten && settings.gallerySwitch);

    HardwareEffects decision;
    decision.requests = state.result.requests;
    decision.choice = choice;
    // A camera without these hardware effects never takes the work over, whatever the stored
    // choice says.
    const bool hardwareBlurs = context.mepCapable && decision.hardwareBlurs();
    const bool hardwareFrames = context.mepCapable && decision.hardwareFrames();
    // Exactly one side does the job. With a capable camera, BGReplaceSwitch 1, BGReplaceType 1 and
    // BlurMepOpened 1 leave this false because the camera blurs; with type 3 the camera cannot
    // help and it becomes true.
    settings.bgReplaceSwitch = state.result.requests.bgReplace && !hardwareBlurs;
    settings.autoFrameSwitch = state.result.requests.autoFrame && !hardwareFrames;
    return state.result;
}

// Reports the state of the software effects, so BGReplaceSwitch reads 0 while the camera does the
// blurring, although the user has blur on. Booleans go out as 1 or 0, and keys ending in Def carry
// fixed defaults that do not depend on the settings.
QVariantMap readSwitches(const TransformSettings& s) {
    const auto flag = [](bool on) { return on ? 1 : 0; };
    return {
        {"AutoFrameSwitch", flag(s.autoFrameSwitch)},
        {"AutoFrameSwitchDef", 0},
        {"AutoFramePartOfBody", s.autoFramePartOfBody},
        {"AutoFramePartOfBodyDef", 2},
        {"AutoFrameMultiPeople", flag(s.autoFrameMultiPeople)},
        {"AutoFrameMultiPeopleDef", 1},
        {"SuperResolutionSwitch", flag(s.superResolutionSwitch)},
        {"SuperResolutionSwitchDef", 0},
        {"AutoSceneSwitch", flag(s.autoSceneSwitch)},
        {"AutoSceneSwitchDef", 0},
        {"AutoSceneBackLight", flag(s.autoSceneBackLight)},
        {"AutoSceneBackLightDef", 1},
        {"AutoSceneLowLight", flag(s.autoSceneLowLight)},
        {"AutoSceneLowLightDef", 1},
        {"AutoSceneColorCorrection", flag(s.autoSceneColorCorrection)},
        {"Rotate", s.rotate},
        {"RotateDef", 0},
        {"QuickBreak", flag(s.quickBreak)},
        {"QuickBreakDef", 0},
        {"QuickBreakText", QString::fromStdWString(s.quickBreakText)},
        {"QuickBreakLang", QString::fromStdString(s.quickBreakLang)},
        {"BGReplaceSwitch", flag(s.bgReplaceSwitch)},
        {"BGReplaceSwitchDef", 0},
        {"BGReplaceType", s.bgReplaceType},
        {"BGReplaceTypeDef", 1},
        {"BGReplaceImage", QString::fromStdWString(s.bgReplaceImage)},
        {"BGReplaceBlurRatio", s.bgReplaceBlurRatio},
        {"KeystoneSwitch", flag(s.keystoneSwitch)},
        {"KeystoneSwitchDef", 0},
        {"KeystoneTransformSwitch", flag(s.keystoneTransformSwitch)},
        {"KeystoneTransformSwitchDef", 0},
        {"ControlHorizontal", s.controlHorizontal},
        {"ControlHorizontalDef", 0.0f},
        {"ControlVertical", s.controlVertical},
        {"ControlVerticalDef", 0.0f},
        {"ZoomMultiple", s.zoomMultiple},
        {"ZoomMultipleDef", 1.0f},
        {"FitViewStatus", flag(s.fitViewStatus)},
        {"FitViewStatusDef", 0},
        {"FitViewWidth", s.fitViewWidth},
        {"FitViewHeight", s.fitViewHeight},
        {"SkinSmoothing", s.skinSmoothing},
        {"GallerySwitch", flag(s.gallerySwitch)},
    };
}

} // namespace lumora::items
