// Preparing the face detector's configuration: its device presets, the choice for
// this machine and the record in the per-user file.
#include "face_test_support.h"

#include "face/detect/face_det.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <ostream>

namespace face_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kGetBestTag = "FaceDet::GetBestConfigByDeviceInfo";
constexpr const char* kWriteBaseTag = "FaceDet::WriteBaseConfig";

// Runs the detector's preparation against fake networks that record how they were created and what
// they were asked to write. A successful call writes the missing or outdated presets, then records
// the choice in the per-user file, and only then sets the caller's path.
class BestConfigTest : public FakeFaceModuleTest {};

TEST_F(BestConfigTest, FirstRunOnCpuOnlyMachineWritesAndSelectsCpuPreset) {
    fs::path chosen;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, CpuPreset());
    EXPECT_THAT(PresetNames(), ElementsAre("cpu.ini"));
    EXPECT_TRUE(fs::is_directory(CacheDir()));

    // Module keys, then every network's own sections, from networks made without
    // the module's logging record, in type order.
    const std::string preset = ReadText(CpuPreset());
    EXPECT_THAT(preset, HasSubstr("\n[FaceDet]\nalgoType = 2\ndetThreshold = 0.8\n"));
    // This stamp decides whether a later run keeps the preset or writes it again, as
    // PresetOfAnotherLibraryVersionIsWrittenAnew shows.
    EXPECT_THAT(preset, HasSubstr("\n[Global]\nversion = " + kStampedVersion + "\n"));
    const auto created = Created();
    // A fatal check, because the loop below indexes all three entries.
    ASSERT_EQ(created.size(), 3u);
    for (int32_t type = 0; type < 3; ++type) {
        EXPECT_EQ(created[type]->algoType, type);
        EXPECT_FALSE(created[type]->withLogParam);
        // All three networks add their sections to the same file, each asked exactly once.
        EXPECT_THAT(created[type]->writtenPresets, ElementsAre(CpuPreset()));
        EXPECT_THAT(preset, HasSubstr("\n[" + created[type]->Section() + "]\n"));
    }

    EXPECT_THAT(ReadText(UserFile()), HasSubstr("\n[ModuleConfig]\nfaceDet = " + CpuPreset().string() + "\n"));
    EXPECT_THAT(MessagesOf(kGetBestTag),
                ElementsAre("GetBestConfigByDeviceInfo start.", "GetBestConfigByDeviceInfo end."));
    EXPECT_THAT(MessagesOf(kWriteBaseTag),
                ElementsAre("Start to write basic config.", "Complete to write basic config."));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BestConfigTest, SecondRunWritesNoFileAndReturnsTheSamePath) {
    fs::path first;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), first));

    // Back-date every file, so any rewrite shows in its time stamp.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(m_store)) {
        if (entry.is_regular_file()) {
            // Two runs within the same clock tick could leave equal time stamps, so the files are
            // set a day back before the second run.
            fs::last_write_time(entry.path(), old);
            contents[entry.path()] = ReadText(entry.path());
        }
    }
    // Guards the comparison at the end, which would prove nothing if the walk had found no files.
    ASSERT_EQ(contents.size(), 2u); // the preset and the per-user file
    // Forgets the networks of the first run, so Created() afterwards counts only those of the
    // second.
    FakeNetworks::Get().Reset();

    fs::path second;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), second));

    EXPECT_EQ(second, first);
    EXPECT_TRUE(Created().empty()) << "no network was asked to write";
    EXPECT_EQ(fs::last_write_time(CpuPreset()), old);
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(m_store))
        if (entry.is_regular_file())
            after[entry.path()] = ReadText(entry.path());
    // Comparing whole maps catches a file that was added, removed or changed, including the
    // per-user file, whose time stamp is not checked.
    EXPECT_EQ(after, contents);
}

TEST_F(BestConfigTest, PresetOfAnotherLibraryVersionIsWrittenAnew) {
    // Both the stamp and the settings differ from what the library writes. The settings must
    // return to 2 and 0.8, so values edited by hand do not survive a version change.
    WriteText(CpuPreset(), "\n[FaceDet]\nalgoType = 0\ndetThreshold = 0.55\n\n[Global]\nversion = 0.1.0.0\n");

    fs::path chosen;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    const std::string preset = ReadText(CpuPreset());
    EXPECT_THAT(preset, HasSubstr("\n[FaceDet]\nalgoType = 2\ndetThreshold = 0.8\n"));
    EXPECT_THAT(preset, HasSubstr("version = " + kStampedVersion));
}

TEST_F(BestConfigTest, GpuMachineWritesEveryListedPresetAndNeverAnNpuOne) {
    _AlgoParam param = Param();
    // Both GPU lists are non-empty, so two GPU presets qualify and the choice between them is put
    // to the test.
    param.sysInfo.supportAMDGPU = {0};
    param.sysInfo.supportNvidiaGPU = {1};
    // NPUs present and the user's auto-framing switches on: the module's own
    // switches are off, so neither NPU preset is listed or chosen.
    param.sysInfo.supportAMDIPU = {3};
    param.sysInfo.supportIntelVPU = {4};
    param.sysInfo.bAMDNPUAutoFrame = true;
    param.sysInfo.bIntelNPUAutoFrame = true;

    fs::path chosen;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(param, chosen));

    // With both GPU kinds present, the AMD preset is preferred to the NVIDIA one.
    EXPECT_EQ(chosen, ConfigDir() / "amd-gpu.ini");
    // The CPU preset is written even though a GPU one is chosen.
    EXPECT_THAT(PresetNames(), ElementsAre("amd-gpu.ini", "cpu.ini", "nvidia-gpu.ini"));
    EXPECT_THAT(ReadText(ConfigDir() / "nvidia-gpu.ini"), HasSubstr("\n[FaceDet]\nalgoType = 2\ndetThreshold = 0.8\n"));
}

// Which of the three networks refuses to write, and the record WriteBaseConfig must log for it.
struct WriteFailure {
    int32_t failingType;
    const char* message;
};

void PrintTo(const WriteFailure& c, std::ostream* out) {
    *out << "type " << c.failingType;
}

class PresetWriteFailureTest : public BestConfigTest, public ::testing::WithParamInterface<WriteFailure> {};

// A network that cannot write its sections fails the preparation, and the half
// written preset (which may carry the version stamp already) is not left behind
// to be taken as complete by the next run.
TEST_P(PresetWriteFailureTest, FailsAndTheNextRunWritesThePresetWhole) {
    FakeScript failing;
    failing.writeResult = false;
    // Scripted by type before the call, because the module creates the networks itself while it
    // writes the preset.
    FakeNetworks::Get().Script(GetParam().failingType, failing);
    // A marker value: if it is still there after the failure, the output path was left untouched.
    fs::path chosen = "unchanged";

    EXPECT_FALSE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, fs::path("unchanged"));
    const std::vector<LogEntry> errors = Errors();
    // Fatal because both entries are indexed next. The order runs from the inside out: the writing
    // step first, then the call that gave up because of it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (LogEntry{plog::error, kWriteBaseTag, GetParam().message}));
    EXPECT_EQ(errors[1], (LogEntry{plog::error, kGetBestTag, "WriteBaseConfig failed."}));
    EXPECT_FALSE(fs::exists(CpuPreset()));
    EXPECT_FALSE(fs::exists(UserFile())) << "the per-user file is prepared only after the presets";

    // Also removes the failing script, so the same network can write on the next attempt.
    FakeNetworks::Get().Reset();
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));
    const std::string preset = ReadText(CpuPreset());
    // One section for the module and one for each network, so a preset resumed halfway or cut
    // short would miss at least one.
    for (const char* section : {"[FaceDet]", "[FaceDetModelParam]", "[Y7FaceDetModelParam]", "[YXFaceDetModelParam]"})
        EXPECT_THAT(preset, HasSubstr(section));
}

// Failing each type in turn covers a break at the first, the middle and the last network, so the
// clean-up is checked with different amounts already written.
INSTANTIATE_TEST_SUITE_P(Networks, PresetWriteFailureTest,
                         ::testing::Values(WriteFailure{0, "Retinaface WriteBasicInferConfig failed."},
                                           WriteFailure{1, "Y7 WriteBasicInferConfig failed."},
                                           WriteFailure{2, "YX WriteBasicInferConfig failed."}));

TEST_F(BestConfigTest, DebugOverrideNamesTheConfigurationInUse) {
    fs::path chosen;
    // The first call creates the per-user file, which the edits below need.
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));
    const fs::path custom = m_temp / "my tuned.ini";
    EditText(UserFile(), "debug = 0", "debug = 1");
    // The path contains a space and is written in quotes; the result must come back without them.
    // No file is created at that path, so the override is taken by name alone.
    EditText(UserFile(), "faceDet = " + CpuPreset().string(), "faceDet = \"" + custom.string() + "\"");

    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, custom);
}

TEST_F(BestConfigTest, DebugOverrideWithoutEntryFailsAndKeepsTheBestPath) {
    fs::path best;
    ASSERT_TRUE(FaceDet::GetBestConfigByDeviceInfo(Param(), best));
    EditText(UserFile(), "debug = 0", "debug = 1");
    // Renaming the key leaves the debug switch on but no faceDet entry for it to use.
    EditText(UserFile(), "faceDet = ", "faceSeg = ");
    // Drops the records of the first, successful call, so the errors below belong to the second.
    algo_test::TestLog().clear();

    fs::path chosen = "unchanged";
    EXPECT_FALSE(FaceDet::GetBestConfigByDeviceInfo(Param(), chosen));

    EXPECT_EQ(chosen, fs::path("unchanged"));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), (LogEntry{plog::error, kGetBestTag, "faceDet UpdateAlgoConfig failed."}));
    // An empty-path Init still takes the last good choice.
    fs::path configFile;
    // The path is passed by reference and starts empty; Init fills it in with the configuration it
    // used, which the next line compares with the earlier choice.
    EXPECT_TRUE(FaceDet().Init(configFile));
    EXPECT_EQ(configFile, best);
}

} // namespace
} // namespace face_test
