// What the tests of every algorithm module share: the stamped application folder
// that the build made for the suite, and a fixture with a store folder per test (not
// created yet), a CPU-only machine, an empty log and the module's paths in the store.
#pragma once

#include "log_capture.h"
#include "temp_dir.h"

#include "infer/algo_configs_fs.h"
#include "tqalgo/algo_records.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace algo_test {

// The application folder holding a library file stamped with kStampedVersion.
inline std::filesystem::path StampedAppDir() {
    return std::filesystem::path(TQALGO_TEST_APP_DIR);
}
inline const std::string kStampedVersion = TQALGO_TEST_FILE_VERSION;

// Replaces the first occurrence of from in the file.
inline void EditText(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// Every file below root, with its content.
inline std::map<std::filesystem::path, std::string> FilesUnder(const std::filesystem::path& root) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[entry.path()] = ReadText(entry.path());
    return files;
}

// Dates every file below root a day back, so that any rewrite shows in its time
// stamp; returns that time.
inline std::filesystem::file_time_type BackDateFiles(const std::filesystem::path& root) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            std::filesystem::last_write_time(entry.path(), old);
    return old;
}

class ModuleStoreTest : public LoggedTest {
protected:
    explicit ModuleStoreTest(std::string moduleName) : m_moduleName(std::move(moduleName)) {}

    _AlgoParam AlgoParam() const {
        _AlgoParam param;
        param.appPath = StampedAppDir();
        param.storePath = m_store;
        return param;
    }
    std::filesystem::path UserDir() const { return m_store / tqalgo::CurrentUserName(); }
    std::filesystem::path ConfigDir() const { return UserDir() / "configs" / m_moduleName; }
    std::filesystem::path CacheDir() const { return m_store / "cache" / m_moduleName; }
    std::filesystem::path CpuPreset() const { return ConfigDir() / "cpu.ini"; }
    std::filesystem::path UserFile() const { return UserDir() / "algoConfig.ini"; }

    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ConfigDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_moduleName;
    TempDir m_temp;
    std::filesystem::path m_store = m_temp.path() / "store";
};

} // namespace algo_test
