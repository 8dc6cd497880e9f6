/*
 * Copies the host's settings into the shared parameter and log blocks, then starts the algorithm
 * library with them through AlgoSetting::GlobalInit. A missing logger or a failed start ends in
 * std::runtime_error.
 */
#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"

#include "tqalgo/algo_records.h"
#include "tqalgo/algo_setting.h"

#include <stdexcept>

namespace tqlu::qlm {

// Writes through both blocks without a check, so it has to run before FreeAlgoParam releases them.
void Transformer::algoInitGlobal(const TransformSettings& value) {
    m_logParam->severity = libraryLogSeverity();
    m_logParam->appender = libraryLogger();
    m_logParam->extraAppender = nullptr;

    _AlgoParam& algo = *m_algoParam;
    algo.appPath = value.appInfo.appPath;
    algo.storePath = value.appInfo.storePath;
    algo.sysInfo.bACPower = value.sysInfo.acPower;
    algo.sysInfo.supportAMDIPU = value.sysInfo.supportAMDIPU;
    algo.sysInfo.supportAMDGPU = value.sysInfo.supportAMDGPU;
    algo.sysInfo.supportIntelGPU = value.sysInfo.supportIntelGPU;
    algo.sysInfo.supportIntelVPU = value.sysInfo.supportIntelVPU;
    algo.sysInfo.supportNvidiaGPU = value.sysInfo.supportNvidiaGPU;
    algo.sysInfo.bAMDNPUAutoFrame = value.amdNpuAutoFrame;
    algo.sysInfo.bAMDNPUBackgroundBlur = value.amdNpuBackgroundBlur;
    algo.sysInfo.bIntelNPUAutoFrame = value.intelNpuAutoFrame;
    algo.sysInfo.bIntelNPUBackgroundBlur = value.intelNpuBackgroundBlur;

    // Stops before GlobalInit when there is no library logger to pass on. The values copied above
    // stay in the blocks, so a later call simply overwrites them.
    if (!m_logParam->appender) {
        LT_LOGE << "logParam is null.";
        throw std::runtime_error("logParam is null.");
    }
    if (!AlgoSetting::GlobalInit(algo, *m_logParam))
        throw std::runtime_error("AlgoSetting::GlobalInit failed");
}

} // namespace tqlu::qlm
