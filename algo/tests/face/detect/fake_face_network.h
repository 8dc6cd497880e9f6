// Detector networks without a model, put in place of the real ones through the
// face detector's factory seam. Each one does what a script of its type says and
// records what it was given; its preset writing is the real one (the device preset
// and the version stamp), so the configuration tree treats its files as current.
#pragma once

#include "face/detect/face_det_networks.h"
#include "face/detect/face_network.h"
#include "infer/path_text.h"

#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace face_test {

struct FakeScript {
    bool initResult = true;
    bool processResult = true;
    bool writeResult = true;
    std::vector<_FaceBox> faces; // what Process finds
};

class FakeFaceNetwork;

// What every fake of a test run was told to do and was given.
class FakeNetworks {
public:
    static FakeNetworks& Get() {
        static FakeNetworks* const instance = new FakeNetworks;
        return *instance;
    }

    void Reset() {
        const std::lock_guard lock(m_mutex);
        m_scripts = {};
        m_created.clear();
    }
    void Script(int32_t algoType, FakeScript script) {
        const std::lock_guard lock(m_mutex);
        m_scripts.at(static_cast<size_t>(algoType)) = std::move(script);
    }
    FakeScript ScriptOf(int32_t algoType) const {
        const std::lock_guard lock(m_mutex);
        return m_scripts.at(static_cast<size_t>(algoType));
    }
    void Add(std::shared_ptr<FakeFaceNetwork> network) {
        const std::lock_guard lock(m_mutex);
        m_created.push_back(std::move(network));
    }
    std::vector<std::shared_ptr<FakeFaceNetwork>> Created() const {
        const std::lock_guard lock(m_mutex);
        return m_created;
    }

private:
    mutable std::mutex m_mutex;
    std::array<FakeScript, 3> m_scripts{};
    std::vector<std::shared_ptr<FakeFaceNetwork>> m_created;
};

class FakeFaceNetwork : public FaceNetwork {
public:
    FakeFaceNetwork(int32_t algoType, bool withLogParam) : algoType(algoType), withLogParam(withLogParam) {}

    bool Init(const std::filesystem::path& configFile, const float& scoreThreshold) override {
        initFile = configFile;
        initThreshold = scoreThreshold;
        return FakeNetworks::Get().ScriptOf(algoType).initResult;
    }
    bool Init(const FDParam& param) override {
        initParam = param;
        return FakeNetworks::Get().ScriptOf(algoType).initResult;
    }
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces) override { return Run(image.size(), faces); }
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces) override {
        ++umatRuns;
        return Run(image.size(), faces);
    }
    bool WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                               const std::filesystem::path& cacheDir) override {
        writtenPresets.push_back(presetFile);
        if (!FakeNetworks::Get().ScriptOf(algoType).writeResult)
            return false;
        _InferenceParam param;
        AlgoConfigs::GenInferParamByDevice(PathToWide(presetFile.filename()), algoParam, L"models/fake.edat", cacheDir,
                                           param);
        return TQInferEngine::WriteInferConfig(algoParam.appPath, presetFile, Section(), param);
    }

    // The model section of the real network of this type.
    std::string Section() const {
        static const char* const sections[] = {"FaceDetModelParam", "Y7FaceDetModelParam", "YXFaceDetModelParam"};
        return sections[algoType];
    }

    const int32_t algoType;
    const bool withLogParam;
    std::optional<std::filesystem::path> initFile;
    std::optional<float> initThreshold;
    std::optional<FDParam> initParam;
    std::vector<std::filesystem::path> writtenPresets;
    int runs = 0;
    int umatRuns = 0;
    std::vector<cv::Size> frameSizes;

private:
    bool Run(const cv::Size& size, std::vector<_FaceBox>& faces) {
        ++runs;
        frameSizes.push_back(size);
        const FakeScript script = FakeNetworks::Get().ScriptOf(algoType);
        faces = script.processResult ? script.faces : std::vector<_FaceBox>();
        return script.processResult;
    }
};

inline std::shared_ptr<FaceNetwork> MakeFake(int32_t algoType, const _LogParam* logParam) {
    if (algoType < 0 || algoType >= kFaceNetworkCount)
        return nullptr;
    auto network = std::make_shared<FakeFaceNetwork>(algoType, logParam != nullptr);
    FakeNetworks::Get().Add(network);
    return network;
}

// Puts the fakes in place of the real networks for one scope.
class UseFakeNetworks {
public:
    UseFakeNetworks() {
        FakeNetworks::Get().Reset();
        SetFaceNetworkFactory(&MakeFake);
    }
    ~UseFakeNetworks() {
        SetFaceNetworkFactory(nullptr);
        FakeNetworks::Get().Reset();
    }
    UseFakeNetworks(const UseFakeNetworks&) = delete;
    UseFakeNetworks& operator=(const UseFakeNetworks&) = delete;
};

} // namespace face_test
