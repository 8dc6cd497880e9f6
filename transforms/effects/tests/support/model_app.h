// An application folder with the stand-in model archives a test names and a store
// folder, handed to the host the way the main program's first launch does, so that a
// transform's worker loads the stand-in models (or misses the ones left out).
#pragma once

#include "lutransforms/support/transform_log.h"
#include "lutransforms/transformer.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"

#include "standin_models.h"
#include "tqalgo/algo_records.h"

#include <tqlu/security/archive_password.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lutransforms_test {

class ModelAppTest : public LoggedTest {
protected:
    // Each archive and its place under the application folder.
    using Archives = std::vector<std::pair<std::filesystem::path, std::string>>;
    virtual Archives archives() const { return {}; }

    void SetUp() override {
        LoggedTest::SetUp();
        namespace fs = std::filesystem;
        for (const auto& [from, to] : archives()) {
            fs::create_directories((app() / to).parent_path());
            fs::copy_file(from, app() / to);
        }
        fs::create_directories(app());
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

    ScratchStore store;
    tqlu::qlm::TransformSettings settings;
    _LogParam savedLog;
    _AlgoParam savedAlgo;
};

} // namespace lutransforms_test
