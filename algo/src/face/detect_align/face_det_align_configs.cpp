/*
 * Reads the OpenCL switch from the file last given to SetPath, through one process-wide object
 * whose mutex callers hold across both calls.
 */
#include "face/detect_align/face_det_align_configs.h"

#include "infer/algo_log.h"
#include "infer/guarded_call.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <optional>

namespace fs = std::filesystem;

DAConfigs& DAConfigs::Instance() {
    static DAConfigs* const instance = new DAConfigs;
    return *instance;
}

bool DAConfigs::ReadDAParam(bool& useOpenCL) {
    if (!fs::exists(m_configFile))
        return false;
    Rinvo::Settings settings;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(m_configFile)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    int value = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), value, true)) {
        ALGO_LOGE << "Read " << m_openCLSection << ": " << m_useOpenCLName << " param failed.";
        return false;
    }
    // Any non-zero number turns OpenCL on, so 2 and -1 count like 1; only 0 turns it off.
    useOpenCL = value != 0;
    return true;
}
