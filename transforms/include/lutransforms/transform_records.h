// The settings record that the main program fills and the transforms read, with its
// system-information block, the application information and the two enumerations
// of the exported interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tqlu::qlm {

// How much power a transform draws: 1 cheap pixel work ... 4 background
// segmentation; 0 in getUsageLevel means no transform is enabled.
enum TRANSFORM_POWER_USAGE_LEVEL : int32_t {
    TRANSFORM_POWER_USAGE_NONE = 0,
    TRANSFORM_POWER_USAGE_LOW = 1,
    TRANSFORM_POWER_USAGE_MIDDLE = 2,
    TRANSFORM_POWER_USAGE_HIGH = 3,
    TRANSFORM_POWER_USAGE_HIGHEST = 4,
};

// First parameter of getRecommendResolution; not read, callers pass 0.
enum BM_TYPE : int32_t {
    BM_TYPE_DEFAULT = 0,
};

// The machine as the transforms see it; the field names are the keys of the
// "System" section of the configuration file.
// What auto framing keeps in the picture (TransformSettings::autoFramePartOfBody); any
// other value, the gallery among them, frames with the general bounds.
enum AUTO_FRAME_PART_OF_BODY : int32_t {
    PART_UPPER_BODY = 1,
    PART_HEAD_SHOULDER = 2,
    PART_HEAD = 3,
    GALLERY = 4,
};

struct TransformSysInfo {
    bool loaded = false;
    bool bUseOpenCL = false;
    int32_t iCLDeviceID = 2; // 0 NVIDIA GPU, 1 Intel GPU, 2 Intel CPU, 3 AMD CPU, 4 AMD GPU
    int32_t CPUFrequencyMHz = 0;
    int32_t totalMemoryMB = 0;
    int32_t physicalCores = 0;
    int32_t logicalCores = 0;
    std::vector<int32_t> supportIntelCPU;
    std::vector<int32_t> supportAMDCPU;
    std::vector<int32_t> supportARMCPU;
    std::vector<int32_t> supportNvidiaGPU;
    std::vector<int32_t> supportIntelGPU;
    std::vector<int32_t> supportAppleGPU;
    std::vector<int32_t> supportAMDGPU;
    std::vector<int32_t> supportAMDIPU;
    std::vector<int32_t> supportIntelVPU;
    bool acPower = true;

    bool operator==(const TransformSysInfo&) const = default;
};

struct _AppInfo {
    std::wstring appPath;   // folder of the application and of this library
    std::string version;    // this library's file version "a.b.c.d", empty when unknown
    std::wstring storePath; // per-machine data folder: configuration, caches, log

    bool operator==(const _AppInfo&) const = default;
};

// Every feature group starts with Status (takes part only while 1), Switch and
// FaceInterval (the face-detection interval the feature wishes for, 0 = none).
class TransformSettings {
public:
    int32_t autoCameraStatus = 1;
    bool autoCameraSwitch = false;
    int32_t autoCameraFaceInterval = 1;
    float autoCameraAreaWeight = 5.0f;
    float autoCameraCenterWeight = 1.0f;
    float autoCameraPitchWeight = 1.0f;
    float autoCameraYawWeight = 5.0f;
    float autoCameraRollWeight = 0.3f;
    int32_t autoCameraPeriod = 3;

    int32_t autoFrameStatus = 1;
    bool autoFrameSwitch = false;
    int32_t autoFrameFaceInterval = 0;
    int32_t autoFramePartOfBody = PART_HEAD_SHOULDER;
    bool autoFrameMultiPeople = true;

    int32_t galleryStatus = 1;
    bool gallerySwitch = false;
    int32_t galleryFaceInterval = 20;
    int32_t galleryMaxPeople = 10;
    int32_t galleryAspectWidth = 200;
    int32_t galleryAspectHeight = 200;

    int32_t autoSceneStatus = 1;
    bool autoSceneSwitch = true;
    int32_t autoSceneFaceInterval = 0;
    bool autoSceneBackLight = true;
    bool autoSceneLowLight = true;
    bool autoSceneColorCorrection = false;

    int32_t ptzStatus = 1;
    bool ptzSwitch = false;
    int32_t ptzFaceInterval = 0;
    float controlHorizontal = 0.0f;
    float controlVertical = 0.0f;
    float zoomMultiple = 1.0f;

    int32_t imageControlStatus = 1;
    bool imageControlSwitch = false;
    int32_t imageControlFaceInterval = 0;
    int32_t imageBrightness = 128;
    float imageContrast = 100.0f;
    int32_t imageSaturation = 128;
    int32_t imageSharpness = 128;
    int32_t imageTemperature = 128;

    int32_t bgReplaceStatus = 1;
    bool bgReplaceSwitch = false;
    int32_t bgReplaceFaceInterval = 0;
    int32_t bgReplaceType = 1;
    std::wstring bgReplaceImage = L"bg1.jpg";
    bool bgReplaceWaitStart = false;
    float bgReplaceBlurRatio = 0.5f;

    int32_t keystoneStatus = 1;
    bool keystoneSwitch = false;
    int32_t keystoneFaceInterval = 0;
    bool keystoneTransformSwitch = false;
    bool keystoneWaitStart = false;

    int32_t skinSmoothingStatus = 1;
    bool skinSmoothingSwitch = false;
    int32_t skinSmoothingFaceInterval = 1;
    float skinSmoothing = 0.0f;

    int32_t superResolutionStatus = 1;
    bool superResolutionSwitch = false;
    int32_t superResolutionFaceInterval = 0;

    int32_t resizeStatus = 1;
    bool fitViewStatus = false;
    int32_t resizeFaceInterval = 0;
    uint32_t fitViewWidth = 0;
    uint32_t fitViewHeight = 0;

    int32_t rotationStatus = 1;
    bool rotationSwitch = false;
    int32_t rotationFaceInterval = 0;
    int32_t rotate = 0;

    int32_t quickBreakStatus = 1;
    bool quickBreak = false;
    int32_t quickBreakFaceInterval = 0;
    std::wstring quickBreakText = L"'BRB'";
    std::string quickBreakLang = "en-US";
    bool quickBreakBanner = true;

    TransformSysInfo sysInfo;
    _AppInfo appInfo;
    bool amdNpuAutoFrame = false;
    bool amdNpuBackgroundBlur = false;
    bool intelNpuAutoFrame = false;
    bool intelNpuBackgroundBlur = false;
    void* openCLContext = nullptr; // not owned; non-null once the OpenCL device is set up
    // 0x1 debug overlay, 0x4 crash dump may be installed, 0x8 own log file may be created
    int32_t debugFlags = 13;

    bool operator==(const TransformSettings&) const = default;
};

// The pan/tilt/zoom and the resolution scaling share this test of the fit-view mode.
inline bool isFitViewComplete(const TransformSettings& settings) {
    return settings.resizeStatus == 1 && settings.fitViewStatus && settings.fitViewWidth > 0 &&
           settings.fitViewHeight > 0;
}

} // namespace tqlu::qlm
