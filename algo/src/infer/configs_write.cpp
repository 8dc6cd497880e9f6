#include "configs.h"
#include "path_text.h"

#include "rinvo/settings.h"

#include <vector>

namespace {

// Integers and flags go through the number setter, which writes them exactly up to 999999.
void SetInt(Rinvo::Settings& settings, const std::string& section, const char* key, int32_t value) {
    settings.setDouble(section.c_str(), key, value);
}

void SetPath(Rinvo::Settings& settings, const std::string& section, const char* key,
             const std::filesystem::path& path) {
    settings.setValuef(section.c_str(), key, PathToUtf8(path).c_str());
}

void SetFloats(Rinvo::Settings& settings, const std::string& section, const char* key,
               const std::vector<float>& values) {
    settings.setFloats(section.c_str(), key, static_cast<int>(values.size()), values.data());
}

void LoadIfPresent(const std::filesystem::path& file, Rinvo::Settings& settings) {
    if (std::filesystem::exists(file))
        settings.readFile(PathToWide(file));
}

} // namespace

bool Configs::WriteInferParam(const _InferenceParam& param) {
    const std::lock_guard lock(m_writeMutex);
    Rinvo::Settings settings;
    LoadIfPresent(m_configFile, settings);

    SetInt(settings, m_openCLSection, "useOpenCL", param.useOpenCL);
    SetInt(settings, m_openCLSection, "clDeviceID", param.clDeviceID);

    const InferModelParam& model = param.modelParam;
    SetPath(settings, m_modelSection, "modelPath", model.modelPath);
    settings.setValuef(m_modelSection.c_str(), "precision", model.precision.c_str());
    SetInt(settings, m_modelSection, "isEncrypted", model.isEncrypted);
    SetInt(settings, m_modelSection, "colorType", model.colorType);
    SetInt(settings, m_modelSection, "scaleType", model.scaleType);
    SetInt(settings, m_modelSection, "isScale255", model.isScale255);
    SetFloats(settings, m_modelSection, "means", model.means);
    SetFloats(settings, m_modelSection, "stds", model.stds);

    std::vector<std::string> names;
    std::vector<std::string> dims;
    size_t remaining = model.dynamicShapes.size();
    for (const auto& [name, shape] : model.dynamicShapes) {
        names.push_back(name);
        for (const int32_t dim : shape)
            dims.push_back(std::to_string(dim));
        if (--remaining > 0 && !shape.empty())
            dims.push_back("||");
    }
    settings.setStrings(m_modelSection, "dynamicNames", names);
    settings.setStrings(m_modelSection, "dynamicShapes", dims);

    SetInt(settings, m_inferTypeSection, "inferenceType", param.inferenceType);
    SetInt(settings, m_dnnSection, "isDnnOpenCL", param.isDnnOpenCL);

    const InferVinoParam& vino = param.vinoParam;
    SetInt(settings, m_vinoSection, "vinoDy", vino.vinoDy);
    SetInt(settings, m_vinoSection, "vinoDeviceID", vino.vinoDeviceID);
    SetPath(settings, m_vinoSection, "vinoXmlPath", vino.vinoXmlPath);
    SetPath(settings, m_vinoSection, "vinoBinPath", vino.vinoBinPath);
    SetPath(settings, m_vinoSection, "vinoCachePath", vino.vinoCachePath);
    SetPath(settings, m_vinoSection, "customLibPath", vino.customLibPath);

    SetInt(settings, m_ortSection, "ortThreads", param.ortThreads);
    SetInt(settings, m_ortSection, "ortType", param.ortType);
    SetInt(settings, m_ortSection, "dmlDeviceID", param.dmlDeviceID);
    SetPath(settings, m_ortSection, "ortCachePath", param.ortCachePath);

    SetInt(settings, m_trtSection, "trtDy", param.trtDy);
    SetPath(settings, m_trtSection, "trtModelPath", param.trtModelPath);

    return settings.writeFile(PathToWide(m_configFile));
}

bool Configs::WriteVersion(const char* version) {
    const std::lock_guard lock(m_writeMutex);
    Rinvo::Settings settings;
    LoadIfPresent(m_configFile, settings);
    settings.setValuef(m_globalSection.c_str(), "version", version);
    return settings.writeFile(PathToWide(m_configFile));
}
