// What the keystone module's tests share: the captured log, a store folder per test,
// an application folder with the stand-in keystone archive, and the corners the
// stand-in networks answer.
#pragma once

#include "../support/log_capture.h"
#include "../support/module_store.h"
#include "../support/temp_dir.h"

#include "standin_keystone.h"
#include "standin_models.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/keystone_records.h"
#include "tqalgo/tq_infer_engine.h"

#include <tqlu/security/archive_password.h>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace keystone_test {

namespace fs = std::filesystem;

using algo_test::Error;
using algo_test::Errors;
using algo_test::Info;
using algo_test::LinesContaining;
using algo_test::Logged;
using algo_test::MessagesOf;
using algo_test::ReadText;
using algo_test::WriteText;

// The stand-in line head's edges in its 256 x 256 line space (see standins_keystone.py):
// top regressed at y = 40, the others from their peaks.
inline std::vector<cv::Point2f> StandinPictureCorners(cv::Size picture) {
    const float diagonal = std::sqrt(256.f * 256.f + 256.f * 256.f);
    const auto rho = [diagonal](int col) { return diagonal / 63.f * static_cast<float>(col) - diagonal * 0.5f; };
    const float top = 40.f, bottom = 128.f + rho(47), left = 128.f + rho(20), right = 128.f + rho(43);
    const float sx = picture.width / 256.f, sy = picture.height / 256.f;
    // Intersections of edges (3, 0), (0, 1), (1, 2), (2, 3).
    return {{right * sx, top * sy}, {left * sx, top * sy}, {left * sx, bottom * sy}, {right * sx, bottom * sy}};
}

inline void ExpectCornersNear(const std::vector<cv::Point2f>& actual, const std::vector<cv::Point2f>& expected,
                              float tolerance = 0.05f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "corner " << i;
    }
}

// A store folder per test, a CPU-only machine, an empty log, and an application
// folder holding the stamped library file and models/kst/TQKeystone.edat.
class KeystoneModuleTest : public algo_test::ModuleStoreTest {
protected:
    KeystoneModuleTest() : ModuleStoreTest("keystone") {}

    void SetUp() override {
        ModuleStoreTest::SetUp();
        const fs::path models = m_app.path() / "models" / "kst";
        fs::create_directories(models);
        fs::copy_file(lumora::standin::kKeystoneArchive, models / "TQKeystone.edat");
        fs::copy_file(algo_test::StampedAppDir() / "libTQAlgo.so", m_app.path() / "libTQAlgo.so");
        AlgoConfigs::m_appPath = m_app.path();
        tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    }
    void TearDown() override {
        tqlu::security::setArchivePassword("");
        AlgoConfigs::m_appPath = fs::path();
    }

    _AlgoParam AppParam() const {
        _AlgoParam param = AlgoParam();
        param.appPath = m_app.path();
        return param;
    }

    // The CPU preset's settings as a record, with the keystone defaults.
    KstParam CpuParam() {
        fs::path chosen;
        EXPECT_TRUE(TQKeystoneBest(chosen));
        KstParam param;
        EXPECT_TRUE(TQInferEngine().ReadInferConfig(chosen, "KstModelParam", param.inferenceParam));
        return param;
    }
    bool TQKeystoneBest(fs::path& chosen);

    algo_test::TempDir m_app;
};

} // namespace keystone_test
