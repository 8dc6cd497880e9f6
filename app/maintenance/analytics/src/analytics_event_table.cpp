/*
 * Holds the fixed list of reportable user actions and turns it into a hash for lookup by event
 * name. The rows are compile-time constants, while the hash is built anew on each call, so a
 * caller with frequent lookups should keep the result.
 */
#include "lumora/analytics/analytics_event_table.h"

namespace {

// The rows are filled by position and all four fields have the same type, so two swapped columns
// would still compile. The order here also differs from AnalyticsEventInfo, which runs category,
// trigger, pagePath, auid.
struct Row {
    const char* name;
    const char* auid;
    const char* pagePath;
    // "AppInfo" for the launch, exit and crash rows, "onPress" for the others.
    const char* trigger;
};

// The AUIDs are the analytics service's own texts, spelling included.
constexpr Row kRows[] = {
    {"AppLaunch", "AUID_APP_launch", "/app", "AppInfo"},
    {"AppExit", "AUID_APP_exit", "/app", "AppInfo"},
    {"AppCrash", "AUID_APP_crash", "/app", "AppInfo"},
    {"CameraChange", "AUID_APP_camera_change", "/app", "onPress"},
    {"ResolutionChange", "AUID_CAMERA_resolution_change", "/camera", "onPress"},
    {"Rotate", "AUID_CAMERA_rotate", "/camera", "onPress"},
    {"AutoKeystone", "AUID_CAMERA_auto_keystone", "/camera", "onPress"},
    {"ManualKeystone", "AUID_CAMERA_manual_keystone", "/camera", "onPress"},
    {"Pan", "AUID_CAMERA_pan", "/camera", "onPress"},
    {"Zoom", "AUID_CAMERA_zoom", "/camera", "onPress"},
    {"VirtualCameraStart", "AUID_MIXER_virtualvamera_start", "/mixer", "onPress"},
    {"VirtualCameraStop", "AUID_MIXER_virtualvamera_stop", "/mixer", "onPress"},
    {"GalleryViewOn", "AUID_CAMERA_gallery_on", "/camera", "onPress"},
    {"GalleryViewOff", "AUID_CAMERA_gallery_off", "/camera", "onPress"},
    {"AntiFlickerChange", "AUID_CAMERA_antiflicker_change", "/camera", "onPress"},
    {"EyeContactOn", "AUID_CAMERA_eye_contact_on", "/camera", "onPress"},
    {"EyeContactOff", "AUID_CAMERA_eye_contact_off", "/camera", "onPress"},
    {"LiveStreamingStart", "AUID_MIXER_livestreaming_start", "/mixer", "onPress"},
    {"LiveStreamingStop", "AUID_MIXER_livestreaming_stop", "/mixer", "onPress"},
    {"AutoFrameOn", "AUID_CAMERA_AUTOFRAME_on", "/camera/autoframe", "onPress"},
    {"AutoFrameOff", "AUID_CAMERA_AUTOFRAME_off", "/camera/autoframe", "onPress"},
    {"AutoFrameModeChange", "AUID_CAMERA_AUTOFRAME_mode_change", "/camera/autoframe", "onPress"},
    {"BackgroundChange", "AUID_CAMERA_BACKGROUND_change", "/camera/background", "onPress"},
    {"LowlightEnhancementOn", "AUID_ENHANCEMENT_lowlight_on", "/camera/enhancement", "onPress"},
    {"LowlightEnhancementOff", "AUID_ENHANCEMENT_lowlight_off", "/camera/enhancement", "onPress"},
    {"BacklightEnhancementOn", "AUID_ENHANCEMENT_backlight_on", "/camera/enhancement", "onPress"},
    {"BacklightEnhancementOff", "AUID_ENHANCEMENT_backlight_off", "/camera/enhancement", "onPress"},
    {"EnhanceOn", "AUID_CAMERA_ENHANCE_on", "/camera/enhancement", "onPress"},
    {"EnhanceOff", "AUID_CAMERA_ENHANCE_off", "/camera/enhancement", "onPress"},
    {"NaturalToneOn", "AUID_ENHANCEMENT_naturaltone_on", "/camera/enhancement", "onPress"},
    {"NaturalToneOff", "AUID_ENHANCEMENT_naturaltone_off", "/camera/enhancement", "onPress"},
    {"ApperanceFilterChange", "AUID_ENHANCEMENT_apperancefilter_change", "/camera/enhancement", "onPress"},
    {"LayoutChange", "AUID_MIXER_layout_change", "/mixer", "onPress"},
    {"SavePDF", "AUID_MIXER_save_pdf", "/mixer", "onPress"},
    {"SaveJPG", "AUID_MIXER_save_jpg", "/mixer", "onPress"},
    {"RecordingStart", "AUID_MIXER_recording_start", "/mixer", "onPress"},
    {"RecordingStop", "AUID_MIXER_recording_stop", "/mixer", "onPress"},
    {"FloatingWindowStart", "AUID_MIXER_floating_window_start", "/mixer", "onPress"},
    {"FloatingWindowStop", "AUID_MIXER_floating_window_stop", "/mixer", "onPress"},
};

} // namespace

// Reorders each row into an AnalyticsEventInfo keyed by its name. The "AppLaunch" row, for
// example, becomes category "Navigation", trigger "AppInfo", page path "/app" and auid
// "AUID_APP_launch". The category is the same for every event, which is why the rows carry none.
AnalyticsEventTable analyticsEventTable() {
    AnalyticsEventTable table;
    // Names must be unique: insert replaces the value of an existing key, so of two rows with one
    // name the later would win and the table would come out an entry short.
    for (const auto& row : kRows)
        table.insert(row.name, {"Navigation", row.trigger, row.pagePath, row.auid});
    return table;
}
