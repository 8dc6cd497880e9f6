// Fixtures of the face detector tests: a store folder per test, the stamped
// application folder, the module's paths and the captured log records.
#pragma once

#include "../../support/log_capture.h"
#include "../../support/module_store.h"
#include "../../support/temp_dir.h"
#include "fake_face_network.h"

#include "infer/algo_configs_fs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace face_test {

namespace fs = std::filesystem;

using algo_test::EditText;
using algo_test::Errors;
using algo_test::LogEntry;
using algo_test::Logged;
using algo_test::MessagesOf;
using algo_test::ReadText;

using algo_test::kStampedVersion;
using algo_test::StampedAppDir;

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    algo_test::WriteText(file, text);
}

// A store folder per test, not created yet; a CPU-only machine; an empty log.
class FaceModuleTest : public algo_test::ModuleStoreTest {
protected:
    FaceModuleTest() : ModuleStoreTest("faceDet") {}
    _AlgoParam Param() const { return AlgoParam(); }
};

// The same with the fake networks in place of the real ones.
class FakeFaceModuleTest : public FaceModuleTest {
protected:
    std::vector<std::shared_ptr<FakeFaceNetwork>> Created() const { return FakeNetworks::Get().Created(); }

    UseFakeNetworks m_fakes;
};

} // namespace face_test
