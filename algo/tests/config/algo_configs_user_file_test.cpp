#include "config_test_support.h"

#include "infer/algo_configs_fs.h"

#include "tqalgo/algo_configs.h"

#include <gmock/gmock.h>

#include <thread>

namespace config_test {
namespace {

std::string FreshFile(const std::string& version) {
    return "\n[DebugConfig]\ndebug = 0\n\n[Global]\nversion = " + version + "\n";
}

class UserFileTest : public ConfigTreeTest {
protected:
    fs::path UserDir() const { return m_store / tqalgo::CurrentUserName(); }
    fs::path UserFile() const { return UserDir() / "algoConfig.ini"; }
    bool Init(const fs::path& appDir) { return m_configs.InitAlgoConfigInfo(appDir, m_store, "algoConfig.ini", true); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const LogEntry& line : Logged())
            messages.push_back(line.message);
        return messages;
    }

    AlgoConfigs m_configs;
};

TEST_F(UserFileTest, FirstRunWritesVersionAndDebugSwitchInOwnerOnlyUserFolder) {
    ASSERT_TRUE(Init(StampedAppDir()));

    EXPECT_EQ(ReadText(UserFile()), FreshFile(kStampedVersion));
    EXPECT_EQ(ModeOf(m_store), 0700u);
    EXPECT_EQ(ModeOf(UserDir()), 0700u);

    const std::string path = m_store.string();
    EXPECT_THAT(Messages(), ::testing::ElementsAre("InitAlgoConfigInfo start: path:" + path + "config: algoConfig.ini",
                                                   "InitAlgoConfigInfo end: path:" + path + "config: algoConfig.ini"));
    for (const LogEntry& line : Logged()) {
        EXPECT_EQ(line.func, "AlgoConfigs::InitAlgoConfigInfo");
        EXPECT_EQ(line.severity, plog::info);
    }
}

TEST_F(UserFileTest, WithoutPerUserFlagTheFileLiesInTheBaseFolder) {
    ASSERT_TRUE(m_configs.InitAlgoConfigInfo(StampedAppDir(), m_store, "other.ini", false));

    EXPECT_EQ(ReadText(m_store / "other.ini"), FreshFile(kStampedVersion));
    EXPECT_FALSE(fs::exists(UserDir()));
}

TEST_F(UserFileTest, MissingLibraryFileGivesEmptyVersionThatStaysValid) {
    ASSERT_TRUE(Init(m_emptyAppDir));
    EXPECT_EQ(ReadText(UserFile()), FreshFile(""));

    WriteText(UserFile(), FreshFile("") + "\n[ModuleConfig]\nfaceDet = /x.ini\n");
    ASSERT_TRUE(Init(m_emptyAppDir));
    EXPECT_NE(ReadText(UserFile()).find("faceDet"), std::string::npos);
}

TEST_F(UserFileTest, CurrentVersionKeepsHandEditsAcrossRestarts) {
    ASSERT_TRUE(Init(StampedAppDir()));
    const std::string edited = "\n[DebugConfig]\ndebug = 1\n\n[Global]\nversion = " + kStampedVersion +
                               "\n\n[ModuleConfig]\nfaceDet = /x.ini\n";
    WriteText(UserFile(), edited);

    AlgoConfigs restarted;
    ASSERT_TRUE(restarted.InitAlgoConfigInfo(StampedAppDir(), m_store, "algoConfig.ini", true));

    EXPECT_EQ(ReadText(UserFile()), edited);
}

class StaleUserFileTest : public UserFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StaleUserFileTest, IsDeletedAndWrittenAnew) {
    WriteText(UserFile(), GetParam());

    ASSERT_NO_THROW(EXPECT_TRUE(Init(StampedAppDir())));

    EXPECT_EQ(ReadText(UserFile()), FreshFile(kStampedVersion));
    EXPECT_EQ(LinesContaining("delete file:" + UserFile().string()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stamps, StaleUserFileTest,
                         ::testing::Values("\n[DebugConfig]\ndebug = 1\n\n[Global]\nversion = 1.0.0.0\n",
                                           "\n[DebugConfig]\ndebug = 1\n\n[Global]\nversion = 9.0.0.0\n",
                                           "\n[DebugConfig]\ndebug = 1\n",
                                           // saved with a byte-order mark: the INI class rejects it
                                           "\xEF\xBB\xBF\n[DebugConfig]\ndebug = 1\n\n[Global]\nversion = 2.10.0.3\n",
                                           "[Global\n"));

class UpdateAlgoConfigTest : public UserFileTest {
protected:
    void SetUp() override {
        UserFileTest::SetUp();
        ASSERT_TRUE(Init(StampedAppDir()));
        algo_test::TestLog().clear();
    }
    void SetDebug(const std::string& moduleEntries) {
        WriteText(UserFile(),
                  "\n[DebugConfig]\ndebug = 1\n\n[Global]\nversion = " + kStampedVersion + "\n" + moduleEntries);
    }
};

TEST_F(UpdateAlgoConfigTest, WithoutDebugRecordsTheSelectedPreset) {
    const fs::path selected = m_store / "user dir" / "configs" / "faceDet" / "cpu.ini";
    fs::path inUse;

    ASSERT_TRUE(m_configs.UpdateAlgoConfig("faceDet", selected, inUse));

    EXPECT_EQ(inUse, selected);
    EXPECT_EQ(ReadText(UserFile()),
              FreshFile(kStampedVersion) + "\n[ModuleConfig]\nfaceDet = \"" + selected.string() + "\"\n");
    EXPECT_THAT(Messages(), ::testing::ElementsAre("UpdateAlgoConfig start.",
                                                   "faceDet use pregenerate config: " + selected.string(),
                                                   "UpdateAlgoConfig end."));
    for (const LogEntry& line : Logged())
        EXPECT_EQ(line.func, "AlgoConfigs::UpdateAlgoConfig");
}

TEST_F(UpdateAlgoConfigTest, DebugWithoutEntryFails) {
    SetDebug("\n[ModuleConfig]\nfaceSeg = /elsewhere.ini\n");
    fs::path inUse = "unchanged";

    EXPECT_FALSE(m_configs.UpdateAlgoConfig("faceDet", "/selected.ini", inUse));

    EXPECT_EQ(inUse, fs::path("unchanged"));
    const std::vector<LogEntry> lines = Logged();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].severity, plog::warning);
    EXPECT_EQ(lines[1].message, "faceDet use debug mode, read config from user defined from algoConfig.ini.");
    EXPECT_EQ(lines[2].severity, plog::error);
    EXPECT_EQ(lines[2].message, "ReadModuleConfig failed.");
    EXPECT_EQ(lines[2].func, "AlgoConfigs::UpdateAlgoConfig");
}

TEST_F(UpdateAlgoConfigTest, DebugEntryWinsOverTheSelectedPreset) {
    SetDebug("\n[ModuleConfig]\nfaceDet = \"/outside the tree/my det.ini\"\n");
    const std::string before = ReadText(UserFile());
    fs::path inUse;

    ASSERT_TRUE(m_configs.UpdateAlgoConfig("faceDet", "/selected.ini", inUse));

    EXPECT_EQ(inUse, fs::path("/outside the tree/my det.ini"));
    EXPECT_EQ(ReadText(UserFile()), before) << "the selected preset is not recorded in debug mode";
}

TEST_F(UpdateAlgoConfigTest, RecordedPathComesBackUnchangedInDebugMode) {
    // Backslashes are ordinary file-name characters here.
    const fs::path selected = m_store / "odd\\name dir" / "cpu.ini";
    fs::path inUse;
    ASSERT_TRUE(m_configs.UpdateAlgoConfig("faceAlign", selected, inUse));
    std::string text = ReadText(UserFile());
    text.replace(text.find("debug = 0"), 9, "debug = 1");
    WriteText(UserFile(), text);

    ASSERT_TRUE(m_configs.UpdateAlgoConfig("faceAlign", "/other.ini", inUse));

    EXPECT_EQ(inUse, selected);
}

TEST_F(UpdateAlgoConfigTest, MissingOrUnreadableUserFileFailsWithoutThrowing) {
    for (const char* content : {static_cast<const char*>(nullptr), "\xEF\xBB\xBF[DebugConfig]\ndebug = 0\n"}) {
        algo_test::TestLog().clear();
        fs::remove(UserFile());
        if (content)
            WriteText(UserFile(), content);
        fs::path inUse;

        bool ok = true;
        ASSERT_NO_THROW(ok = m_configs.UpdateAlgoConfig("faceDet", "/selected.ini", inUse));

        EXPECT_FALSE(ok);
        const auto failed = LinesContaining("ReadDebugInfo failed.");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].severity, plog::error);
    }
}

TEST_F(UserFileTest, UpdateBeforeInitFails) {
    fs::path inUse;
    EXPECT_FALSE(m_configs.UpdateAlgoConfig("faceDet", "/selected.ini", inUse));
    EXPECT_EQ(LinesContaining("ReadDebugInfo failed.").size(), 1u);
}

TEST_F(UserFileTest, CopiesWorkOnTheSameFile) {
    ASSERT_TRUE(Init(StampedAppDir()));
    AlgoConfigs copy(m_configs);
    fs::path inUse;

    ASSERT_TRUE(copy.UpdateAlgoConfig("faceSeg", "/seg.ini", inUse));

    EXPECT_NE(ReadText(UserFile()).find("faceSeg = /seg.ini"), std::string::npos);
}

TEST_F(UserFileTest, UndeletableStaleFileRaisesTheRemoveError) {
    WriteText(UserFile() / "blocker", "a folder with content where the file should be");

    try {
        Init(StampedAppDir());
        FAIL() << "no error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), UserFile());
        EXPECT_NE(std::string(error.what()).find("remove"), std::string::npos);
    }
}

// Modules may be prepared on several threads, on the first run too.
TEST_F(UserFileTest, ConcurrentModulesKeepEveryEntry) {
    const std::vector<std::string> modules = {"faceDet", "faceAlign", "faceSeg", "bkgSeg", "keystone"};
    for (int round = 0; round < 10; ++round) {
        const fs::path store = m_root / ("store" + std::to_string(round));
        std::vector<std::thread> threads;
        for (const std::string& module : modules)
            threads.emplace_back([&, module] {
                AlgoConfigs own;
                ASSERT_TRUE(own.InitAlgoConfigInfo(StampedAppDir(), store, "algoConfig.ini", true));
                fs::path inUse;
                for (int i = 0; i < 10; ++i)
                    ASSERT_TRUE(own.UpdateAlgoConfig(module, "/" + module + ".ini", inUse));
            });
        for (std::thread& thread : threads)
            thread.join();

        const std::string text = ReadText(store / tqalgo::CurrentUserName() / "algoConfig.ini");
        EXPECT_NE(text.find("debug = 0"), std::string::npos);
        for (const std::string& module : modules)
            EXPECT_NE(text.find(module + " = /" + module + ".ini"), std::string::npos) << module;
    }
}

} // namespace
} // namespace config_test
