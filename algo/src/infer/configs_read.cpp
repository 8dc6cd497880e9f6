#include "algo_log.h"
#include "configs.h"
#include "path_text.h"

#include "rinvo/settings.h"

#include <cstdint>
#include <utility>
#include <vector>

Configs::Configs(const std::filesystem::path& configFile, const std::string& modelSection)
    : m_configFile(configFile), m_modelSection(modelSection) {}

bool Configs::ReadInferParam(_InferenceParam& param) {
    if (!std::filesystem::exists(m_configFile))
        return false;
    const Rinvo::Settings settings(PathToWide(m_configFile));
    const std::string& model = m_modelSection;

    const auto readFailed = [](const std::string& section, const char* key) {
        ALGO_LOGW << "Read " << section << ": " << key << " param failed.";
        return false;
    };
    const auto readInt = [&](const std::string& section, const char* key, int32_t& value) {
        return settings.getInt(section.c_str(), key, value, true) || readFailed(section, key);
    };
    const auto readFlag = [&](const std::string& section, const char* key, bool& flag) {
        int32_t value = 0;
        if (!readInt(section, key, value))
            return false;
        flag = value != 0;
        return true;
    };
    const auto readPath = [&](const std::string& section, const char* key, std::filesystem::path& path) {
        std::string text;
        if (!settings.getString(section.c_str(), key, text, true))
            return readFailed(section, key);
        path = PathFromUtf8(text);
        return true;
    };
    // Codes 1 to 3; the message names the open bounds.
    const auto readCode = [&](const char* key, const char* what, int32_t& code) {
        int32_t value = 0;
        if (!readInt(model, key, value))
            return false;
        if (value < 1 || value > 3) {
            ALGO_LOGW << what << " is not supported: " << value << ". support(" << 0 << "," << 4 << ").";
            return false;
        }
        code = value;
        return true;
    };
    const auto readOverride = [&](const char* key, int32_t& value) {
        settings.getInt(model.c_str(), key, value, true);
    };

    InferModelParam& modelParam = param.modelParam;
    if (!readFlag(m_openCLSection, "useOpenCL", param.useOpenCL) ||
        !readInt(m_openCLSection, "clDeviceID", param.clDeviceID) ||
        !readPath(model, "modelPath", modelParam.modelPath))
        return false;
    if (!settings.getString(model.c_str(), "precision", modelParam.precision, true))
        readFailed(model, "precision"); // the record's precision stays
    if (!readFlag(model, "isEncrypted", modelParam.isEncrypted) ||
        !readCode("colorType", "ColorType", modelParam.colorType) ||
        !readCode("scaleType", "ScaleType", modelParam.scaleType) ||
        !readFlag(model, "isScale255", modelParam.isScale255))
        return false;

    // A list of the wrong length leaves the field empty rather than half-filled.
    const auto readTriple = [&](const char* key, const char* sizeError, std::vector<float>& values) {
        values.clear();
        std::vector<float> read;
        if (!settings.getFloats(model.c_str(), key, read, true))
            return readFailed(model, key);
        if (read.size() != 3) {
            ALGO_LOGE << sizeError;
            return false;
        }
        values = std::move(read);
        return true;
    };
    if (!readTriple("means", "Means size is not 3.", modelParam.means) ||
        !readTriple("stds", "Stds size is not 3.", modelParam.stds))
        return false;
    if (!ReadDynamicParam(settings, param))
        return false;

    if (!readInt(m_inferTypeSection, "inferenceType", param.inferenceType))
        return false;
    readOverride("inferType", param.inferenceType);
    if (!readFlag(m_dnnSection, "isDnnOpenCL", param.isDnnOpenCL))
        return false;

    InferVinoParam& vino = param.vinoParam;
    if (!readFlag(m_vinoSection, "vinoDy", vino.vinoDy) || !readInt(m_vinoSection, "vinoDeviceID", vino.vinoDeviceID))
        return false;
    int32_t onnxFormat = 0;
    if (settings.getInt(m_vinoSection.c_str(), "isOnnxFormat", onnxFormat, true))
        vino.isOnnxFormat = onnxFormat != 0;
    if (!readPath(m_vinoSection, "vinoXmlPath", vino.vinoXmlPath) ||
        !readPath(m_vinoSection, "vinoBinPath", vino.vinoBinPath) ||
        !readPath(m_vinoSection, "vinoCachePath", vino.vinoCachePath) ||
        !readPath(m_vinoSection, "customLibPath", vino.customLibPath))
        return false;
    readOverride("vinoDeviceID", vino.vinoDeviceID);

    if (!readInt(m_ortSection, "ortThreads", param.ortThreads) || !readInt(m_ortSection, "ortType", param.ortType) ||
        !readInt(m_ortSection, "dmlDeviceID", param.dmlDeviceID) ||
        !readPath(m_ortSection, "ortCachePath", param.ortCachePath))
        return false;
    readOverride("ortType", param.ortType);
    readOverride("dmlDeviceID", param.dmlDeviceID);

    return readFlag(m_trtSection, "trtDy", param.trtDy) && readPath(m_trtSection, "trtModelPath", param.trtModelPath);
}

bool Configs::ReadDynamicParam(const Rinvo::Settings& settings, _InferenceParam& param) {
    // Missing keys read as empty lists: most networks have no dynamic input.
    std::vector<std::string> names;
    std::vector<int> dims;
    settings.getList(m_modelSection.c_str(), "dynamicNames", names, true);
    settings.getInts(m_modelSection.c_str(), "dynamicShapes", dims, true);

    // Shapes are separated by "||", which reads as 0.
    std::vector<std::vector<int32_t>> shapes;
    if (!dims.empty()) {
        std::vector<int32_t> current;
        for (const int dim : dims) {
            if (dim != 0) {
                current.push_back(dim);
                continue;
            }
            shapes.push_back(std::move(current));
            current.clear();
        }
        shapes.push_back(std::move(current));
    }
    if (names.size() != shapes.size()) {
        ALGO_LOGE << "DyNames does not match dyShapes.";
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i)
        param.modelParam.dynamicShapes[names[i]] = shapes[i];
    return true;
}
