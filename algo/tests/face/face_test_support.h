// Fixtures of the face detector tests: a store folder per test, the stamped
// application folder, the module's paths and the captured log records.
#pragma once

#include "../support/log_capture.h"
#include "../support/temp_dir.h"
#include "fake_face_network.h"

#include "infer/algo_configs_fs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace face_test {

namespace fs = std::filesystem;

using algo_test::LogEntry;
using algo_test::ReadText;

// The application folder holding a library file stamped with kStampedVersion.
inline fs::path StampedAppDir() {
    return fs::path(TQALGO_TEST_APP_DIR);
}
inline const std::string kStampedVersion = TQALGO_TEST_FILE_VERSION;

inline std::vector<LogEntry> Logged() {
    return algo_test::TestLog().entries();
}

// The messages logged under one tag, in order.
inline std::vector<std::string> MessagesOf(const std::string& tag) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : Logged())
        if (entry.func == tag)
            messages.push_back(entry.message);
    return messages;
}

// The error records, in order.
inline std::vector<LogEntry> Errors() {
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : Logged())
        if (entry.severity == plog::error)
            errors.push_back(entry);
    return errors;
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    algo_test::WriteText(file, text);
}

// Replaces the first occurrence of from in the file.
inline void EditText(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    algo_test::WriteText(file, text);
}

// A store folder per test, not created yet; a CPU-only machine; an empty log.
class FaceModuleTest : public algo_test::LoggedTest {
protected:
    _AlgoParam Param() const {
        _AlgoParam param;
        param.appPath = StampedAppDir();
        param.storePath = m_store;
        return param;
    }
    fs::path UserDir() const { return m_store / tqalgo::CurrentUserName(); }
    fs::path ConfigDir() const { return UserDir() / "configs" / "faceDet"; }
    fs::path CacheDir() const { return m_store / "cache" / "faceDet"; }
    fs::path CpuPreset() const { return ConfigDir() / "cpu.ini"; }
    fs::path UserFile() const { return UserDir() / "algoConfig.ini"; }

    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ConfigDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    algo_test::TempDir m_temp;
    fs::path m_store = m_temp.path() / "store";
};

// The same with the fake networks in place of the real ones.
class FakeFaceModuleTest : public FaceModuleTest {
protected:
    std::vector<std::shared_ptr<FakeFaceNetwork>> Created() const { return FakeNetworks::Get().Created(); }

    UseFakeNetworks m_fakes;
};

} // namespace face_test
