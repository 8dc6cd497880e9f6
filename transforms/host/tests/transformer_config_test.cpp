/*
 * Tests the process-wide configuration store against a real INI file in a temporary folder, along
 * with the integer list format used in it. Most tests write through the setters or put raw text in
 * the file, then check what the getters return and what the file holds. The last group runs
 * clearStoreFolder on real folders and links to pin down what it may delete.
 */
#include "lutransforms/support/int_list.h"
#include "lutransforms/support/transformer_config.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using lutransforms_test::ScratchStore;
using tqlu::qlm::TransformerConfig;
using tqlu::qlm::TransformSysInfo;
namespace fs = std::filesystem;

// The store object outlives each test and keeps its path. Tests may point it elsewhere without
// restoring it, because the ScratchStore of the next fixture sets root and path again.
class TransformerConfigTest : public lutransforms_test::LoggedTest {
protected:
    ScratchStore store;
    TransformerConfig& config = ScratchStore::config();
};

TEST_F(TransformerConfigTest, OneStoreForTheProcess) {
    EXPECT_EQ(&TransformerConfig::getInstance(), &TransformerConfig::getInstance());
}

TEST_F(TransformerConfigTest, MissingFileReadsAsFailureAndFirstWriteCreatesIt) {
    // Starts as true so that a failed read which reset its output to false would be noticed.
    bool ready = true;
    EXPECT_FALSE(config.getFaceDACacheReady(ready));
    EXPECT_TRUE(ready) << "a failed read leaves its output alone";

    ASSERT_TRUE(config.setFaceDACacheReady(true));
    EXPECT_EQ(store.read(), "\n[FaceDA]\nisModelCacheReady = 1\n");
    // Cleared so that the true expected below can come only from the file.
    ready = false;
    EXPECT_TRUE(config.getFaceDACacheReady(ready));
    EXPECT_TRUE(ready);
}

TEST_F(TransformerConfigTest, WritesKeepTheOtherKeys) {
    ASSERT_TRUE(config.setKeystoneCacheReady(true));
    ASSERT_TRUE(config.setBkgCacheReady("bkg_b", true));
    ASSERT_TRUE(config.setFaceSegCacheReady(true));
    bool keystone = false, bkgB = false, bkgS = false, faceSeg = false;
    EXPECT_TRUE(config.getKeystoneCacheReady(keystone));
    EXPECT_TRUE(config.getBkgCacheReady("bkg_b", bkgB));
    // This name was never written, so success here would mean that the background flags share one
    // key.
    EXPECT_FALSE(config.getBkgCacheReady("bkg_s", bkgS));
    EXPECT_TRUE(config.getFaceSegCacheReady(faceSeg));
    EXPECT_TRUE(keystone && bkgB && faceSeg);
}

TEST_F(TransformerConfigTest, SystemInfoRoundTripWithEmptyLists) {
    TransformSysInfo written;
    written.bUseOpenCL = true;
    written.iCLDeviceID = 1;
    written.CPUFrequencyMHz = 2400;
    written.totalMemoryMB = 1048576; // written plainly, not as 1.04858e+06
    written.physicalCores = 8;
    written.logicalCores = 16;
    // Only this list is filled. The others stay empty and are stored as a lone comma, which must
    // read back as an empty list for the final comparison to hold.
    written.supportIntelGPU = {1, 3};
    ASSERT_TRUE(config.writeSystemInfo(written));

    const std::string text = store.read();
    EXPECT_NE(text.find("totalMemoryMB = 1048576\n"), std::string::npos) << text;
    EXPECT_NE(text.find("supportIntelGPU = ,1,3,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("supportAMDGPU = ,\n"), std::string::npos) << text;

    TransformSysInfo read;
    ASSERT_TRUE(config.readSystemInfo(read));
    EXPECT_EQ(read, written);
}

// supportAMDGPU is the key left out. The Apple list before it is read and the AMDIPU list after it
// is not, so a failed read leaves the structure partly filled.
TEST_F(TransformerConfigTest, ReadSystemInfoStopsAtTheFirstMissingKey) {
    store.write("[System]\nbUseOpenCL=0\niCLDeviceID=4\nCPUFrequencyMHz=3000\ntotalMemoryMB=8000\n"
                "physicalCores=4\nlogicalCores=8\nsupportIntelCPU=,0,\nsupportAMDCPU=,\nsupportARMCPU=,\n"
                "supportNvidiaGPU= 7,x,8,\nsupportIntelGPU=,\nsupportAppleGPU=,2,\n"
                "supportAMDIPU=,5,\nsupportIntelVPU=,\n");
    TransformSysInfo read;
    // A marker value: 42 would turn into 5 if the key were read, or vanish if the list were
    // cleared.
    read.supportAMDIPU = {42};
    EXPECT_FALSE(config.readSystemInfo(read));
    EXPECT_EQ(read.iCLDeviceID, 4);
    EXPECT_EQ(read.logicalCores, 8);
    EXPECT_EQ(read.supportIntelCPU, std::vector<int32_t>{0});
    EXPECT_EQ(read.supportNvidiaGPU, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(read.supportAppleGPU, std::vector<int32_t>{2});
    EXPECT_EQ(read.supportAMDIPU, std::vector<int32_t>{42}) << "keys after the missing one are not read";
}

TEST(IntListTest, ParsesEveryWrittenAndHandWrittenForm) {
    // Items that do not start with a number are dropped, and trailing letters are ignored, so
    // "5abc" gives 5. 2147483648 is one above the int32_t maximum and is dropped rather than
    // clamped, while the minimum is still accepted.
    const struct {
        const char* text;
        std::vector<int32_t> list;
    } cases[] = {
        {",1,3,", {1, 3}},
        {"1,3", {1, 3}},
        {" 1,x,3", {1, 3}},
        {",", {}},
        {"", {}},
        {"-2,+4", {-2, 4}},
        {"5abc,6", {5, 6}},
        {"2147483648,1", {1}},
        {"-2147483648", {INT32_MIN}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tqlu::qlm::parseIntList(c.text), c.list) << c.text;
    EXPECT_EQ(tqlu::qlm::joinIntList({}), ",");
    EXPECT_EQ(tqlu::qlm::joinIntList({1, 3}), ",1,3,");
}

TEST_F(TransformerConfigTest, NumbersAndDebugFlag) {
    ASSERT_TRUE(config.setFloat("rrAuto", "rrBaseCores", 4.5f));
    ASSERT_TRUE(config.setInt("rrAuto", "rrLevelHigh", 4200));
    EXPECT_NE(store.read().find("rrBaseCores = 4.5\n"), std::string::npos) << store.read();
    float cores = 0;
    int high = 0;
    EXPECT_TRUE(config.getFloat("rrAuto", "rrBaseCores", cores));
    EXPECT_TRUE(config.getInt("rrAuto", "rrLevelHigh", high));
    EXPECT_FLOAT_EQ(cores, 4.5f);
    EXPECT_EQ(high, 4200);

    bool debug = false;
    EXPECT_FALSE(config.getDebug(debug));
    // Replaces the whole file, including the rrAuto keys above. The value 2 shows that the flag is
    // not limited to 0 and 1.
    store.write("[Global]\nDebug=2\n");
    EXPECT_TRUE(config.getDebug(debug));
    EXPECT_TRUE(debug);
}

TEST_F(TransformerConfigTest, UnreadableFileReadsAsMissingAndIsReplacedByAWrite) {
    // The section header has no closing bracket, so the file cannot be parsed. The write below
    // must still succeed, or one damaged file would block the store for good.
    store.write("[Global\nversion=1\n");
    bool ready = false;
    EXPECT_FALSE(config.getFaceDACacheReady(ready));
    ASSERT_TRUE(config.setFaceDACacheReady(true));
    EXPECT_TRUE(config.getFaceDACacheReady(ready));
    EXPECT_TRUE(ready);
}

TEST_F(TransformerConfigTest, ClearStoreFolderKeepsOnlyTheConfigurationFile) {
    ASSERT_TRUE(config.setFaceDACacheReady(true));
    std::ofstream(store.root / "user" / "other.txt") << "x";
    fs::create_directories(store.root / "user" / "models" / "cache");
    std::ofstream(store.root / "user" / "models" / "cache" / "a.blob") << "x";
    // Lies one level above the user folder, so it shows whether clearing reaches beyond the folder
    // of the configuration file.
    std::ofstream(store.root / "outside.txt") << "x";

    config.clearStoreFolder();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(store.root / "user"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"luTransforms.ini"});
    EXPECT_TRUE(fs::exists(store.root / "outside.txt"));
    // The file must keep its content too, not just its name.
    bool ready = false;
    EXPECT_TRUE(config.getFaceDACacheReady(ready));
}

// Following the link while deleting would remove keep.txt, which lies outside the user folder.
// Whether the link itself goes is left open.
TEST_F(TransformerConfigTest, ClearStoreFolderLeavesLinkedFoldersAlone) {
    fs::create_directories(store.root / "target");
    std::ofstream(store.root / "target" / "keep.txt") << "x";
    fs::create_directory_symlink(store.root / "target", store.root / "user" / "link");
    config.clearStoreFolder();
    EXPECT_TRUE(fs::exists(store.root / "target" / "keep.txt"));
}

TEST_F(TransformerConfigTest, ClearStoreFolderRefusesAnythingButTheUserFolderBelowTheStore) {
    const fs::path elsewhere = store.root / "deep" / "er";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "keep.txt") << "x";
    const fs::path linked = store.root / "linked";
    fs::create_directory_symlink(elsewhere, linked);

    // Each folder breaks the rule in its own way: the first is two levels below the root, the
    // second is directly below it but is a link, and the third is the root itself.
    for (const fs::path& folder : {elsewhere, linked, store.root}) {
        SCOPED_TRACE(folder.string());
        config.setPathAndVersion((folder / "luTransforms.ini").wstring(), "1.0.0.0");
        config.clearStoreFolder();
        EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
    }
    // Clearing the root in the last round would have taken this folder with it.
    EXPECT_TRUE(fs::exists(store.root / "user"));

    // An empty path has no parent folder to clear, and the call must cope with that without
    // throwing.
    config.setPathAndVersion(L"", "1.0.0.0");
    EXPECT_NO_THROW(config.clearStoreFolder());
}

TEST_F(TransformerConfigTest, ClearStoreFolderOfAMissingFolderIsNoError) {
    // The test never creates "gone" itself; the path only names it.
    config.setPathAndVersion((store.root / "gone" / "luTransforms.ini").wstring(), "1.0.0.0");
    EXPECT_NO_THROW(config.clearStoreFolder());
}

} // namespace
