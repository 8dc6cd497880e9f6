#include "face/detect/face_det_configs.h"

#include "infer/algo_log.h"
#include "infer/guarded_call.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

} // namespace

FaceDetConfigs& FaceDetConfigs::Instance() {
    static FaceDetConfigs* const instance = new FaceDetConfigs;
    return *instance;
}

void FaceDetConfigs::SetPath(const fs::path& configFile) {
    const std::lock_guard lock(m_pathMutex);
    m_configFile = configFile;
}

fs::path FaceDetConfigs::Path() const {
    const std::lock_guard lock(m_pathMutex);
    return m_configFile;
}

bool FaceDetConfigs::ReadFaceDetParam(float& detThreshold, bool& useOpenCL, int& algoType) {
    const fs::path file = Path();
    if (!FileExists(file))
        return false;

    Rinvo::Settings settings;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(file)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    const auto missing = [](const std::string& section, const std::string& key) {
        ALGO_LOG_TAG(plog::error, "FaceDetConfigs::ReadFaceDetParam")
            << "Read " << section << ": " << key << " param failed.";
        return false;
    };

    int openCL = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), openCL, true))
        return missing(m_openCLSection, m_useOpenCLName);
    useOpenCL = openCL != 0;
    if (!settings.getFloat(m_faceDetSection.c_str(), m_detThresholdName.c_str(), detThreshold, true))
        return missing(m_faceDetSection, m_detThresholdName);
    if (!settings.getInt(m_faceDetSection.c_str(), m_algoTypeName.c_str(), algoType, true))
        return missing(m_faceDetSection, m_algoTypeName);
    return true;
}

bool FaceDetConfigs::WriteFaceDetParam(const float& detThreshold, const int& algoType) {
    const fs::path file = Path();
    bool written = false;
    const std::optional<std::string> error = GuardedCall([&] {
        Rinvo::Settings settings;
        if (FileExists(file))
            settings.readFile(PathToWide(file));
        settings.setDouble(m_faceDetSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_faceDetSection.c_str(), m_algoTypeName.c_str(), algoType);
        written = settings.writeFile(PathToWide(file));
    });
    return !error && written;
}
