#include "face/align/align_configs.h"

#include "face/align/face_align.h"
#include "face/align/face_align_module.h"
#include "infer/algo_log.h"
#include "infer/guarded_call.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <opencv2/core/ocl.hpp>

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

} // namespace

AlignConfigs& AlignConfigs::Instance() {
    static AlignConfigs* const instance = new AlignConfigs;
    return *instance;
}

void AlignConfigs::SetPath(const fs::path& configFile) {
    const std::lock_guard lock(m_pathMutex);
    m_configFile = configFile;
}

fs::path AlignConfigs::Path() const {
    const std::lock_guard lock(m_pathMutex);
    return m_configFile;
}

bool AlignConfigs::ReadAlignParam(bool& useOpenCL, int32_t& inferenceType) {
    const fs::path file = Path();
    if (!FileExists(file))
        return false;

    Rinvo::Settings settings;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(file)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    const auto missing = [](const std::string& section, const std::string& key) {
        ALGO_LOG_TAG(plog::error, "AlignConfigs::ReadAlignParam")
            << "Read " << section << ": " << key << " param failed.";
        return false;
    };
    int value = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), value, true))
        return missing(m_openCLSection, m_useOpenCLName);
    useOpenCL = value != 0;
    if (!settings.getInt(m_inferenceTypeSection.c_str(), m_inferenceTypeName.c_str(), value, true))
        return missing(m_inferenceTypeSection, m_inferenceTypeName);
    inferenceType = value;
    return true;
}

bool FaceAlign::ReadAlignConfig(const fs::path& configFile) {
    if (!FileExists(configFile)) {
        ALGO_LOGE << "ConfigFile not exist: " << PathToUtf8(configFile);
        return false;
    }
    bool useOpenCL = true;
    int32_t inferenceType = m_inferenceType;
    bool read = false;
    {
        const std::lock_guard lock(FaceAlignFrame().ReaderMutex());
        AlignConfigs& reader = AlignConfigs::Instance();
        reader.SetPath(configFile);
        read = reader.ReadAlignParam(useOpenCL, inferenceType);
    }
    if (!read) {
        ALGO_LOGE << "ReadAlignParam failed.";
        return false;
    }
    m_inferenceType = inferenceType;
    if (!useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        cv::ocl::setUseOpenCL(false);
    }
    return true;
}
