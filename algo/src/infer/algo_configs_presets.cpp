// Device presets: what each preset sets in the inference parameters, and which
// preset a module uses on this machine.
#include "tqalgo/algo_configs.h"

#include "algo_configs_fs.h"
#include "algo_log.h"
#include "openvino_presets.h"

#include "rinvo/text_convert.h"

namespace fs = std::filesystem;

const std::wstring AlgoConfigs::CPUName = L"cpu.ini";
const std::wstring AlgoConfigs::intel_GPUName = L"intel-gpu.ini";
const std::wstring AlgoConfigs::intel_VPUName = L"intel-vpu.ini";
const std::wstring AlgoConfigs::amd_GPUName = L"amd-gpu.ini";
const std::wstring AlgoConfigs::nvidia_GPUName = L"nvidia-gpu.ini";
const std::wstring AlgoConfigs::amd_IPUName = L"amd-ipu.ini";

namespace {

// Codes of the inference parameters.
constexpr int32_t kClNvidiaGpu = 0;
constexpr int32_t kClIntelGpu = 1;
constexpr int32_t kClAmdGpu = 4;
constexpr int32_t kVinoGpu = 1;
constexpr int32_t kVinoVpu = 2;
constexpr int32_t kOrtCpu = 0;
constexpr int32_t kOrtDirectML = 1;
constexpr int32_t kOrtVitisAI = 2;

int32_t FirstOrZero(const std::vector<int32_t>& devices) {
    return devices.empty() ? 0 : devices.front();
}

// The suffix is appended as text, so a trailing separator of the folder stays.
fs::path WithSuffix(const fs::path& dir, const char* suffix) {
    return fs::path(dir.native() + suffix);
}

} // namespace

void AlgoConfigs::GenInferParamByDevice(const std::wstring& presetName, const _AlgoParam& algoParam,
                                        const std::wstring& modelPath, const fs::path& cacheDir,
                                        _InferenceParam& inferParam) {
    inferParam.modelParam.modelPath = fs::path(Rinvo::toNarrow(modelPath));
    inferParam.modelParam.isEncrypted = true;

    const _SysInfo& sysInfo = algoParam.sysInfo;
    if (presetName == CPUName) {
        inferParam.inferenceType = kInferOnnxRuntime;
        inferParam.useOpenCL = false;
        inferParam.ortType = kOrtCpu;
    } else if (presetName == intel_GPUName) {
        inferParam.inferenceType = kInferOpenVino;
        inferParam.useOpenCL = true;
        inferParam.clDeviceID = kClIntelGpu;
        inferParam.vinoParam.vinoDeviceID = kVinoGpu;
    } else if (presetName == intel_VPUName) {
        inferParam.inferenceType = kInferOpenVino;
        inferParam.useOpenCL = true;
        inferParam.clDeviceID = kClIntelGpu;
        inferParam.vinoParam.vinoDeviceID = kVinoVpu;
    } else if (presetName == amd_GPUName) {
        inferParam.inferenceType = kInferOnnxRuntime;
        inferParam.useOpenCL = false;
        inferParam.clDeviceID = kClAmdGpu;
        inferParam.ortType = kOrtDirectML;
        inferParam.dmlDeviceID = FirstOrZero(sysInfo.supportAMDGPU);
    } else if (presetName == amd_IPUName) {
        inferParam.inferenceType = kInferOnnxRuntime;
        inferParam.useOpenCL = false;
        inferParam.clDeviceID = kClAmdGpu;
        inferParam.ortType = kOrtVitisAI;
    } else if (presetName == nvidia_GPUName) {
        inferParam.inferenceType = kInferOnnxRuntime;
        inferParam.useOpenCL = false;
        inferParam.clDeviceID = kClNvidiaGpu;
        inferParam.ortType = kOrtDirectML;
        inferParam.dmlDeviceID = FirstOrZero(sysInfo.supportNvidiaGPU);
    }

    inferParam.vinoParam.vinoCachePath = WithSuffix(cacheDir, "/vino");
    inferParam.ortCachePath = WithSuffix(cacheDir, "/ort");
    inferParam.trtModelPath = WithSuffix(cacheDir, "/trt");
}

fs::path AlgoConfigs::SelectBaseConfig(const fs::path& basePath, const _SysInfo& sysInfo, const std::string& moduleName,
                                       const _NPUInfo& npuInfo) {
    // Presets that run on OpenVINO are passed over when this build cannot run them.
    const bool openVino = tqalgo::OpenVinoPresetsSelectable();

    std::wstring preset;
    if (!sysInfo.supportIntelGPU.empty() && openVino) {
        preset = intel_GPUName;
        ALGO_LOGI << "Select Intel GPU config.";
    } else {
        if (!sysInfo.supportIntelGPU.empty()) {
            ALGO_LOGW << "OpenVINO is not available, skip Intel GPU config.";
        }
        if (!sysInfo.supportAMDGPU.empty()) {
            preset = amd_GPUName;
            ALGO_LOGI << "Select AMD GPU config, device ID:" << sysInfo.supportAMDGPU.front();
        } else if (!sysInfo.supportNvidiaGPU.empty()) {
            preset = nvidia_GPUName;
            ALGO_LOGI << "Select Nvidia GPU config, device ID:" << sysInfo.supportNvidiaGPU.front();
        } else {
            preset = CPUName;
            ALGO_LOGI << "Select CPU config.";
        }
    }

    if (npuInfo.bAMDIPU) {
        preset = amd_IPUName;
        ALGO_LOGI << "Update to AMD IPU config.";
    } else {
        ALGO_LOGI << "Not use AMD IPU.";
    }

    bool intelVPUChosen = false;
    if (npuInfo.bIntelVPU && openVino) {
        preset = intel_VPUName;
        intelVPUChosen = true;
        ALGO_LOGI << "Update to Intel VPU config.";
    } else if (npuInfo.bIntelVPU) {
        ALGO_LOGW << "OpenVINO is not available, skip Intel VPU config.";
    } else {
        ALGO_LOGI << "Not use Intel VPU.";
    }

    if (npuInfo.bAMDIPU && intelVPUChosen) {
        ALGO_LOGW << " will use Intel VPU instead of AMD IPU.";
    }

    return basePath / tqalgo::CurrentUserName() / configDir / moduleName / preset;
}
