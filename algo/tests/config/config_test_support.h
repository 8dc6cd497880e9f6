// Fixtures of the configuration tree tests: a temporary store per test, the
// stamped application folder, file helpers and the captured log records.
#pragma once

#include "../support/log_capture.h"
#include "../support/temp_dir.h"

#include "tqalgo/algo_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace config_test {

namespace fs = std::filesystem;

using algo_test::LinesContaining;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::ReadText;

// The application folder holding a library file stamped with kStampedVersion.
inline fs::path StampedAppDir() {
    return fs::path(TQALGO_TEST_APP_DIR);
}
inline const std::string kStampedVersion = TQALGO_TEST_FILE_VERSION;

// Writes the file, creating its folders first.
inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    algo_test::WriteText(file, text);
}

inline unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// A store folder per test that does not exist yet (the code under test creates
// it) and an empty application folder; the log starts empty.
class ConfigTreeTest : public algo_test::LoggedTest {
protected:
    // The stamped application folder and the test's store.
    _AlgoParam Param() const {
        _AlgoParam param;
        param.appPath = StampedAppDir();
        param.storePath = m_store;
        return param;
    }
    void SetUp() override {
        algo_test::LoggedTest::SetUp();
        m_root = m_temp.path();
        m_store = m_root / "store";
        m_emptyAppDir = m_root / "app";
        fs::create_directories(m_emptyAppDir);
    }

    algo_test::TempDir m_temp;
    fs::path m_root;
    fs::path m_store;
    fs::path m_emptyAppDir;
};

} // namespace config_test
