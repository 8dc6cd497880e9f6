// An application folder with the background module's stand-in archives under their
// shipped names, and the presets the module writes and chooses for this machine.
#pragma once

#include "bkg_test_support.h"

#include "infer/infer_engine_factory.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_bkg_seg.h"

#include <tqlu/security/archive_password.h>

namespace bkg_test {

// Each test gets its own application folder. A fixture derived from this one has to check
// IsSkipped() after calling this SetUp, because GTEST_SKIP returns only from the function it
// stands in.
class BkgStandinTest : public BkgModuleTest {
protected:
    void SetUp() override {
        BkgModuleTest::SetUp();
        // The engine is created only to see whether the build has one, and is dropped at once.
        if (!CreateInferEngine(kInferOnnxRuntime))
            GTEST_SKIP() << "this build has no ONNX Runtime back end";
        const fs::path models = m_app.path() / "models" / "bkg";
        fs::create_directories(models);
        const fs::path standins = fs::path(lumora::standin::kTQYXSeg.archivePath).parent_path();
        fs::copy_file(lumora::standin::kTQBkgSeg.archivePath, models / "TQBkgSeg.edat");
        fs::copy_file(standins / "TQYXSeg-b.edat", models / "TQYXSeg-b.edat");
        fs::copy_file(standins / "TQYXSeg-s.edat", models / "TQYXSeg-s.edat");
        fs::copy_file(algo_test::StampedAppDir() / "libTQAlgo.so", m_app.path() / "libTQAlgo.so");
        // The folder and the password are process-wide and are set before the module picks its
        // preset; they stay in force for the Init calls in the test bodies.
        AlgoConfigs::m_appPath = m_app.path();
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
        ASSERT_TRUE(TQBkgSeg::GetBestConfigByDeviceInfo(AppParam(), m_preset));
    }
    // Clears the process-wide settings so that the next test does not inherit them.
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = fs::path();
    }

    _AlgoParam AppParam() const {
        _AlgoParam param = AlgoParam();
        param.appPath = m_app.path();
        return param;
    }

    algo_test::TempDir m_app;
    fs::path m_preset;
};

} // namespace bkg_test
