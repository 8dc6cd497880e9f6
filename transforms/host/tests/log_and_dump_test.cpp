// This program starts without the library's logger: the first tests check that no
// log file is created, the last one that it is. gtest runs them in this order, and
// ctest runs each on its own.
#include "lutransforms/support/transform_log.h"
#include "lutransforms/transformer.h"
#include "mini_dump.h"
#include "support/fake_transform.h"
#include "support/scratch_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tqlu::qlm::Transformer;
using tqlu::qlm::TransformerTestAccess;
using tqlu::qlm::TransformSettings;
namespace fs = std::filesystem;

class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        Transformer::initGlobal(L"", store.root.wstring(), 4, nullptr);
        ASSERT_FALSE(tqlu::qlm::hasLibraryLogger());
    }
    bool logFileExists() const { return fs::exists(store.root / "luTranforms.log"); }

    lutransforms_test::ScratchStore store;
    TransformSettings settings;
};

TEST_F(LogFileTest, NoFileWithoutTheDebugBit) {
    settings.debugFlags = 5;
    Transformer transformer;
    transformer.init(settings, false);
    EXPECT_FALSE(logFileExists());
    EXPECT_FALSE(tqlu::qlm::hasLibraryLogger());
}

TEST_F(LogFileTest, NoFileWithoutRegisteredTransforms) {
    Transformer transformer;
    TransformerTestAccess::initLogAndCrashDump(transformer, settings, false);
    EXPECT_FALSE(logFileExists());
}

TEST_F(LogFileTest, DebugBitCreatesTheFileInTheStoreFolder) {
    Transformer transformer;
    transformer.init(settings, false);
    ASSERT_TRUE(tqlu::qlm::hasLibraryLogger());
    EXPECT_EQ(tqlu::qlm::libraryLogSeverity(), plog::debug);
    LT_LOGI << "first record";
    EXPECT_TRUE(logFileExists());
}

} // namespace
