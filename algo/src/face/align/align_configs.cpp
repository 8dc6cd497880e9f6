#include "face/align/align_configs.h"

#include "face/align/face_align.h"
#include "face/align/face_align_module.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <opencv2/core/ocl.hpp>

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

bool AlignConfigs::ReadAlignParam(bool& useOpenCL, int32_t& inferenceType) {
    Rinvo::Settings settings;
    if (!Load(settings))
        return false;
    constexpr const char* kTag = "AlignConfigs::ReadAlignParam";
    int value = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), value, true))
        return Missing(kTag, m_openCLSection, m_useOpenCLName);
    useOpenCL = value != 0;
    if (!settings.getInt(m_inferenceTypeSection.c_str(), m_inferenceTypeName.c_str(), value, true))
        return Missing(kTag, m_inferenceTypeSection, m_inferenceTypeName);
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
