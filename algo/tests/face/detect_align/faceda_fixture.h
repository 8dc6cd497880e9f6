// Detection with alignment on scripted engines: the face detector's networks are
// the scripted fakes of the detector tests (they count their runs), and the
// aligner runs its real code on a scripted back end that answers every crop with
// the same five points, given as fractions of the crop.
#pragma once

#include "../detect/fake_face_network.h"
#include "../detect/scripted_face_engine.h"
#include "faceda_test_support.h"

#include "face/detect_align/face_det_align.h"
#include "infer/infer_engine_factory.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

namespace faceda_test {

using face_test::FakeNetworks;
using face_test::FakeScript;

// Points at 1/7 and 6/7 of a crop, whose side is 1.4 box widths: the points of a
// square box span the box itself, so tracked boxes keep their size.
inline constexpr float kNear = 1.f / 7.f;
inline constexpr float kFar = 6.f / 7.f;

inline std::vector<float> FivePointFractions() {
    return {kNear, kNear, kFar, kNear, 0.5f, 0.5f, kNear, kFar, kFar, kFar, 0, 0, 0, 0, 0, 0, 0};
}

struct AlignerScript {
    std::vector<float> values = FivePointFractions();
    int failFrom = -1; // the run from which Process fails; -1 never
};

class ScriptedAligner : public facenet_test::ScriptedFaceEngine {
public:
    explicit ScriptedAligner(const AlignerScript* script)
        : ScriptedFaceEngine({{"input0"}, {{1, 1, 128, 128}}, {"output0"}, {{1, 17}}}), m_script(script) {}

    bool Init(const _InferenceParam& param) override {
        const bool ready = ScriptedFaceEngine::Init(param);
        Buffer("output0") = m_script->values;
        return ready;
    }
    bool Process(const InferImage& image) override {
        if (m_script->failFrom >= 0 && runs >= m_script->failFrom)
            return false;
        cropSizes.push_back(std::visit([](const auto& crop) { return crop.size(); }, image));
        cropsOnDevice.push_back(std::holds_alternative<cv::UMat>(image));
        return ScriptedFaceEngine::Process(image);
    }

    std::vector<cv::Size> cropSizes;
    std::vector<bool> cropsOnDevice;

private:
    const AlignerScript* m_script;
};

// Scripted aligner engines behind every inference type while it lives.
class ScriptedAlignerBackEnd {
public:
    ScriptedAlignerBackEnd() {
        SetInferEngineCreator([this](int32_t) -> std::shared_ptr<IInferEngine> {
            last = std::make_shared<ScriptedAligner>(&script);
            return last;
        });
    }
    ~ScriptedAlignerBackEnd() { SetInferEngineCreator(nullptr); }
    ScriptedAlignerBackEnd(const ScriptedAlignerBackEnd&) = delete;
    ScriptedAlignerBackEnd& operator=(const ScriptedAlignerBackEnd&) = delete;

    AlignerScript script;
    std::shared_ptr<ScriptedAligner> last;
};

inline _FDAParam ScriptedParam() {
    _FDAParam param;
    param.faParam.inferParam.inferenceType = kInferOnnxRuntime;
    return param;
}

inline cv::Mat Grey(int width, int height, double value) {
    return cv::Mat(height, width, CV_8UC3, cv::Scalar::all(value));
}

class ScriptedDATest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        ScriptFaces({Box(200, 100, 300, 200, 0.9f)});
    }

    bool InitScripted() { return m_da.Init(ScriptedParam()); }

    static void ScriptFaces(std::vector<_FaceBox> faces, bool processResult = true) {
        FakeScript script;
        script.faces = std::move(faces);
        script.processResult = processResult;
        FakeNetworks::Get().Script(kFaceDetYoloX, script);
    }
    // Runs of the detector network made by the last Init.
    static int DetectorRuns() {
        const auto created = FakeNetworks::Get().Created();
        return created.empty() ? 0 : created.back()->runs;
    }
    int AlignerRuns() const { return m_aligner.last ? m_aligner.last->runs : 0; }

    bool Track(const cv::Mat& frame) {
        std::vector<_FaceInfo> faces;
        return m_da.Process(frame, faces, true);
    }

    face_test::UseFakeNetworks m_fakes;
    ScriptedAlignerBackEnd m_aligner;
    FaceDetAlign m_da;
};

} // namespace faceda_test
