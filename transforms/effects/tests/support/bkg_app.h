// An application folder with the background module's stand-in archives and a store
// folder, handed to the host the way the main program's first launch does, so that
// the background transform's worker can load the stand-in segmenter.
#pragma once

#include "lutransforms/support/transform_log.h"
#include "lutransforms/transformer.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"

#include "standin_models.h"
#include "tqalgo/algo_records.h"

#include <tqlu/security/archive_password.h>

#include <opencv2/imgcodecs.hpp>

#include <filesystem>

namespace lutransforms_test {

class BkgAppTest : public LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path models = app() / "models" / "bkg";
        fs::create_directories(models);
        const fs::path standins = lumora::standin::kModelDir;
        fs::copy_file(lumora::standin::kTQBkgSeg.archivePath, models / "TQBkgSeg.edat");
        fs::copy_file(standins / "TQYXSeg-b.edat", models / "TQYXSeg-b.edat");
        fs::copy_file(standins / "TQYXSeg-s.edat", models / "TQYXSeg-s.edat");
        fs::copy_file(LUTRANSFORMS_TEST_TQALGO_FILE, app() / "libTQAlgo.so");
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);

        settings.appInfo.appPath = app().wstring();
        settings.appInfo.storePath = store.root.wstring();
        savedLog = *tqlu::qlm::Transformer::m_logParam;
        savedAlgo = *tqlu::qlm::Transformer::m_algoParam;
        tqlu::qlm::Transformer::algoInitGlobal(settings);
    }
    void TearDown() override {
        *tqlu::qlm::Transformer::m_logParam = savedLog;
        *tqlu::qlm::Transformer::m_algoParam = savedAlgo;
        tqlu::security::setArchivePassword("");
    }

    std::filesystem::path app() const { return store.root / "app"; }
    // The host's log block without a logger, as before the algorithm library is set up.
    void dropHostLogger() { tqlu::qlm::Transformer::m_logParam->appender = nullptr; }
    void setHostPower(bool acPower) { tqlu::qlm::Transformer::m_algoParam->sysInfo.bACPower = acPower; }

    bool flag(const std::string& key) const {
        bool value = false;
        return ScratchStore::config().getBkgCacheReady(key, value) && value;
    }

    ScratchStore store;
    tqlu::qlm::TransformSettings settings;
    _LogParam savedLog;
    _AlgoParam savedAlgo;
};

} // namespace lutransforms_test
