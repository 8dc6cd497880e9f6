.pragma library

// Enumerations, default records, identifiers and the analytics event table shared by the
// whole user interface (imported as C). Records here are templates: take copies.

var SWITCH_STATUS = { ON: 1, OFF: 0 }
var AUTOFRAMING_PART_BODY = { PART_UPPER_BODY: 1, PART_HEAD_SHOULDER: 2, PART_HEAD: 3, GALLERY: 4 }
var ROTATE_TYPE = {
    ROTATE_NONE: 0, ROTATE_180_DEGREES: 1, ROTATE_90_DEGREES: 2, ROTATE_270_DEGREES: 3,
    ROTATE_MIRROR_VERTICAL: 4, ROTATE_MIRROR_HORIZONTAL: 5
}
var BACKGROUD_TRANSFORM_TYPE = { BACKGROUD_NONE: 0, BACKGROUD_BLUR: 1, BACKGROUD_GRAY: 2, BACKGROUD_REPLACE: 3 }
var SOURCE_TYPE = { NONE: 0, VIDEO_CAPTURE_DEVICE: 1 }
var LAYOUT_TYPE = {
    SINGLE_SCREEN: 1, SPLIT_SCREEN: 2, PICTURE_IN_PICTRUE: 3, LARGE_AND_SMALL: 4, AUTO_SCREEN: 5,
    SINGLE_SCREEN_FIRST: 6, SINGLE_SCREEN_SECOND: 7
}
var FITTING_TYPE = { Original: 1, FitIn: 2, FillIn: 3 }
var SAVE_PDF_STATUS = { NONE: 1, PREPARE: 2, SAVING: 3 }
var SNAP_PHOTO_STATUS = { NONE: 1, PREPARE: 2, SNAPPING: 3 }
var RECORD_STATUS = { NONE: 1, PREPARE: 2, RECORDING: 3, PAUSE: 4, STOPING: 5, PAUSING: 6, RESUMING: 7 }
var LIVE_STATUS = { NONE: 1, PREPARE: 2, LIVING: 3, PAUSE: 4, STOPING: 5 }
var ENV_TYPE = { ENV_DEBUG: 0, ENV_RELEASE: 1, ENV_PRODUCTION: 2 }
var CMAERA_STATUS = {
    NoDevice: "noDevice", Closed: "closed", Opening: "opening", Opened: "opened",
    Occupied: "occupied", Init: "init", Reopening: "reopening"
}
var DRAWER_STATUS = { DEFAULT: 1, DRAWER: 2 }
var SCREEN_SIZE = { SMALL: 1, NORMAL: 2, LARGE: 3 }
var WINDOW_STATUS = { Hidden: 0, AutomaticVisibility: 1, Windowed: 2, Minimized: 3, Maximized: 4, FullScreen: 5 }
var BATTERY_USAGE = { Low: 1, Medium: 2, High: 3 }
var PREVIEW_TYPE = { Camera: 1, Screen: 2, Window: 3, CameraSetting: 4 }

// The feature map of one camera, as a camera item receives it.
var defCameraConfig = {
    AutoFrameSwitch: 0,
    AutoFramePartOfBody: 2,
    AutoFrameMultiPeople: 0,
    SuperResolutionSwitch: 0,
    AutoSceneSwitch: 0,
    AutoSceneBackLight: 0,
    AutoSceneLowLight: 0,
    Rotate: 0,
    QuickBreak: 0,
    BGReplaceSwitch: 0,
    BGReplaceType: 1,
    BGReplaceImage: "",
    BGReplaceBlurRatio: 0.5,
    KeystoneSwitch: 0,
    KeystoneTransformSwitch: 0,
    ControlHorizontal: 0.0,
    ControlVertical: 0.0,
    ZoomMultiple: 1.0,
    AutoSceneColorCorrection: 0,
    SkinSmoothing: 0.0,
    SkinSmoothingSwitch: 0,
    BlurMepOpened: 0,
    AutoFramingMepOpened: 0,
    EyeContactSwitch: 0,
    GallerySwitch: 0
}

var noneCameraID = "none"
var autoCameraID = "autoCamera"
var studioID = "studio"
var cameraSettingID = "cameraSetting"

// Family of the font that the program embeds as src/resources/font/FormaDJRMicro-Regular.ttf.
var appFontFamily = "DejaVu Sans"

var noneDevice = {
    id: "none", isDefault: false, position: 0, description: "None", resolutions: [], index: -1, selected: true,
    resolution: "1280x720", maxResolution: "1280x720", realOpenResolution: "1280x720"
}
var noneCameraConfig = { id: "none", camera: noneDevice, config: defCameraConfig }

// Resolution names are codes and stay as they are in every language.
//: Code; not translated.
var r480p = { id: 2, name: qsTr("480p (SD)"), resolution: "640x480" }
//: Code; not translated.
var r720p = { id: 3, name: qsTr("720p (HD)"), resolution: "1280x720" }
//: Code; not translated.
var r1080p = { id: 4, name: qsTr("1080p (FHD)"), resolution: "1920x1080" }
//: Code; not translated.
var r1440p = { id: 5, name: qsTr("1440p (2K)"), resolution: "2560x1440" }
//: Code; not translated.
var r2160p = { id: 6, name: qsTr("2160p (4K, UHD)"), resolution: "3840x2160" }
//: Code; not translated.
var r360p = { id: 7, name: qsTr("360p (SD)"), resolution: "640x360" }
// Id of the automatic entry the store builds, and of "nothing chosen yet".
var autoResolutionId = 1
var unsetResolutionId = -1
// Canvas used for "640x480": 16:9 at that height.
var r480w = 856
var r480h = 480

var defSourceInfo = { x: 0, y: 0, z: 0, width: 1280, height: 720, type: SOURCE_TYPE.NONE, configId: "none" }
var defLayout = {
    type: LAYOUT_TYPE.PICTURE_IN_PICTRUE, width: 1280, height: 720, resolution: { id: -1 },
    fittingType: FITTING_TYPE.FitIn, sourceList: []
}

function getLayoutData() {
    return [qsTr("Share as Window"), qsTr("Save a PDF"), qsTr("Snap Photo"), qsTr("Start Recording"),
            qsTr("Start Livestream"), qsTr("Pause Recording"), qsTr("Resume Recording"), qsTr("Stop Recording"),
            qsTr("Stop Livestream")]
}

var backgroundInitData = [
    { id: 1, name: qsTr("Off"), icon: "../../resources/Camera/no_bg.png", image: "", system: 1 },
    { id: 2, name: qsTr("Blur"), icon: "../../resources/Camera/bg_blur.png", image: "", system: 1 },
    { id: 3, name: qsTr("Office") + " 1", icon: "../../resources/Camera/bg_office.png", image: "office.jpg", system: 1 },
    { id: 4, name: qsTr("Office") + " 2", icon: "../../resources/Camera/bg_office2.png", image: "office2.jpg", system: 1 },
    { id: 5, name: qsTr("Cafe"), icon: "../../resources/Camera/bg_cafe.png", image: "cafe.jpg", system: 1 },
    { id: 6, name: qsTr("Living room"), icon: "../../resources/Camera/bg_living_room.png", image: "living_room.jpg",
      system: 1 },
    { id: 7, name: qsTr("Outdoor"), icon: "../../resources/Camera/bg_outdoor.png", image: "outdoor.jpg", system: 1 }
]
// Id given to the first picture the user adds.
var firstUserBgId = 100

var largeScreenMinWidth = 1500
var normalScreenMinWidth = 900
var WINDOW_DEF_WIDTH = 1024
var WINDOW_DEF_HEIGHT = 768
var WINDOW_MIN_WIDTH = 528
var WINDOW_MIN_HEIGHT = 720
var cameraSettingsPreviewMinHeight = 270
var mixerPreviewMinHeight = 270

var loadingBackgroundColor = "#99ffffff"
var previewBackgroundColor = "#363636"

var QL_PROD = "prod"
var QL_POC = "poc"
var QL_DF = "df"

var defFeatureFlags = {
    "quillet-livestreaming": false,
    "quillet-backgroundsall": false,
    "quillet-mepbackgroundblur": false,
    "quillet-mepautoframe": false,
    "quillet-amdnpubackgroundblur": false,
    "quillet-intelnpubackgroundblur": false,
    "quillet-amdnpuautoframe": false,
    "quillet-intelnpuautoframe": false,
    "quillet-antiflicker": false,
    "quillet-gazecorrection": false,
    "quillet-gallerymode": false
}

// Resolution text -> analytics code; any other resolution is reported as 5.
var ANALYTICS_RESOLUTION = { "640x360": 0, "1280x720": 1, "1920x1080": 2, "2560x1440": 3, "3840x2160": 4 }
var ANALYTICS_RESOLUTION_OTHER = 5

function analyticsEvent(name, page, id) {
    return { EventName: name, EventPar7: page, EventPar8: id }
}

var ANALYTICS_TYPE = {
    AppLaunch: analyticsEvent("AppLaunch", "/app", "AUID_APP_launch"),
    AppExit: analyticsEvent("AppExit", "/app", "AUID_APP_exit"),
    LiveStreamingStart: analyticsEvent("LiveStreamingStart", "/mixer", "AUID_MIXER_livestreaming_start"),
    LiveStreamingStop: analyticsEvent("LiveStreamingStop", "/mixer", "AUID_MIXER_livestreaming_stop"),
    AutoFrameOn: analyticsEvent("AutoFrameOn", "/camera/autoframe", "AUID_CAMERA_AUTOFRAME_on"),
    AutoFrameOff: analyticsEvent("AutoFrameOff", "/camera/autoframe", "AUID_CAMERA_AUTOFRAME_off"),
    AutoFrameModeChange: analyticsEvent("AutoFrameModeChange", "/camera/autoframe", "AUID_CAMERA_AUTOFRAME_mode_change"),
    BackgroundChange: analyticsEvent("BackgroundChange", "/camera/background", "AUID_CAMERA_BACKGROUND_change"),
    LowlightEnhancementOn: analyticsEvent("LowlightEnhancementOn", "/camera/enhancement", "AUID_ENHANCEMENT_lowlight_on"),
    LowlightEnhancementOff: analyticsEvent("LowlightEnhancementOff", "/camera/enhancement",
                                           "AUID_ENHANCEMENT_lowlight_off"),
    BacklightEnhancementOn: analyticsEvent("BacklightEnhancementOn", "/camera/enhancement",
                                           "AUID_ENHANCEMENT_backlight_on"),
    BacklightEnhancementOff: analyticsEvent("BacklightEnhancementOff", "/camera/enhancement",
                                            "AUID_ENHANCEMENT_backlight_off"),
    LayoutChange: analyticsEvent("LayoutChange", "/mixer", "AUID_MIXER_layout_change"),
    SavePDF: analyticsEvent("SavePDF", "/mixer", "AUID_MIXER_save_pdf"),
    SaveJPG: analyticsEvent("SaveJPG", "/mixer", "AUID_MIXER_save_jpg"),
    RecordingStart: analyticsEvent("RecordingStart", "/mixer", "AUID_MIXER_recording_start"),
    RecordingStop: analyticsEvent("RecordingStop", "/mixer", "AUID_MIXER_recording_stop"),
    FloatingWindowStart: analyticsEvent("FloatingWindowStart", "/mixer", "AUID_MIXER_floating_window_start"),
    FloatingWindowStop: analyticsEvent("FloatingWindowStop", "/mixer", "AUID_MIXER_floating_window_stop"),
    EnhanceOn: analyticsEvent("EnhanceOn", "/camera/enhancement", "AUID_CAMERA_ENHANCE_on"),
    EnhanceOff: analyticsEvent("EnhanceOff", "/camera/enhancement", "AUID_CAMERA_ENHANCE_off"),
    NaturalToneOn: analyticsEvent("NaturalToneOn", "/camera/enhancement", "AUID_ENHANCEMENT_naturaltone_on"),
    NaturalToneOff: analyticsEvent("NaturalToneOff", "/camera/enhancement", "AUID_ENHANCEMENT_naturaltone_off"),
    ApperanceFilterChange: analyticsEvent("ApperanceFilterChange", "/camera/enhancement",
                                          "AUID_ENHANCEMENT_apperancefilter_change"),
    CameraChange: analyticsEvent("CameraChange", "/app", "AUID_APP_camera_change"),
    ResolutionChange: analyticsEvent("ResolutionChange", "/camera", "AUID_CAMERA_resolution_change"),
    Rotate: analyticsEvent("Rotate", "/camera", "AUID_CAMERA_rotate"),
    AutoKeystone: analyticsEvent("AutoKeystone", "/camera", "AUID_CAMERA_auto_keystone"),
    ManualKeystone: analyticsEvent("ManualKeystone", "/camera", "AUID_CAMERA_manual_keystone"),
    Pan: analyticsEvent("Pan", "/camera", "AUID_CAMERA_pan"),
    Zoom: analyticsEvent("Zoom", "/camera", "AUID_CAMERA_zoom"),
    GalleryViewOn: analyticsEvent("GalleryViewOn", "/camera", "AUID_CAMERA_gallery_on"),
    GalleryViewOff: analyticsEvent("GalleryViewOff", "/camera", "AUID_CAMERA_gallery_off"),
    AntiFlickerChange: analyticsEvent("AntiFlickerChange", "/camera", "AUID_CAMERA_antiflicker_change"),
    EyeContactOn: analyticsEvent("EyeContactOn", "/camera", "AUID_CAMERA_eye_contact_on"),
    EyeContactOff: analyticsEvent("EyeContactOff", "/camera", "AUID_CAMERA_eye_contact_off")
}

// Power-line frequencies of the anti-flicker control, the default first (value as the camera takes it).
var antiFlickerList = [{ hz: 50, value: 1 }, { hz: 60, value: 2 }]
