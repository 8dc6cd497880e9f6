/*
 * Checks how a preset's file name becomes inference settings, and how a machine's hardware decides
 * which preset file is chosen. The first half fills a parameter struct with marks, applies a
 * preset by name and compares the device fields, so both written and untouched ones show. The
 * second half passes GPU lists and NPU flags to the selection and compares the returned path and
 * the exact sequence of log lines. Whether OpenVINO presets may be chosen is a switch outside the
 * test objects, so the fixture sets it back after each test.
 */
#include "config_test_support.h"

#include "infer/algo_configs_fs.h"
#include "infer/openvino_presets.h"

#include "rinvo/text_convert.h"
#include "tqalgo/algo_configs.h"

#include <gmock/gmock.h>

#include <ostream>

namespace config_test {
namespace {

// No preset below is expected to write 77, so finding it after the call means that the field was
// not touched.
constexpr int32_t kKeep = 77; // marks fields a preset must leave alone

_InferenceParam MarkedParam() {
    _InferenceParam param;
    param.inferenceType = kKeep;
    param.useOpenCL = true;
    param.clDeviceID = kKeep;
    param.vinoParam.vinoDeviceID = kKeep;
    param.ortType = kKeep;
    param.dmlDeviceID = kKeep;
    // GenInferParamByDevice must turn this on, so it starts as false.
    param.modelParam.isEncrypted = false;
    param.modelParam.colorType = 2;
    param.ortThreads = 3;
    return param;
}

// Holds the expected device fields after the call; kKeep in a column means that the preset leaves
// that field as MarkedParam set it.
struct PresetCase {
    const wchar_t* name;
    int32_t inferenceType;
    bool useOpenCL;
    int32_t clDeviceID, vinoDeviceID, ortType, dmlDeviceID;
};

// GoogleTest finds this overload through the argument's namespace and shows the name in failure
// messages instead of the struct's raw bytes.
inline void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << Rinvo::toNarrow(c.name);
}

class GenInferParamTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(GenInferParamTest, PresetSetsItsDeviceFieldsAndKeepsTheRest) {
    const PresetCase& c = GetParam();
    _AlgoParam algo;
    // The DirectML device is taken from the front of the vendor's list: 1 for amd-gpu.ini,
    // although 0 is also listed, and 2 for nvidia-gpu.ini.
    algo.sysInfo.supportAMDGPU = {1, 0};
    algo.sysInfo.supportNvidiaGPU = {2};
    _InferenceParam param = MarkedParam();

    AlgoConfigs::GenInferParamByDevice(c.name, algo, L"models/fd/TQFaceDet.edat", "/store/cache/faceDet", param);

    EXPECT_EQ(param.inferenceType, c.inferenceType);
    EXPECT_EQ(param.useOpenCL, c.useOpenCL);
    EXPECT_EQ(param.clDeviceID, c.clDeviceID);
    EXPECT_EQ(param.vinoParam.vinoDeviceID, c.vinoDeviceID);
    EXPECT_EQ(param.ortType, c.ortType);
    EXPECT_EQ(param.dmlDeviceID, c.dmlDeviceID);
    // The model path, the encryption flag and the three cache paths are set for every name, even
    // for one that matches no preset; only the device fields depend on the name.
    EXPECT_EQ(param.modelParam.modelPath, fs::path("models/fd/TQFaceDet.edat"));
    EXPECT_TRUE(param.modelParam.isEncrypted);
    EXPECT_EQ(param.vinoParam.vinoCachePath, fs::path("/store/cache/faceDet/vino"));
    EXPECT_EQ(param.ortCachePath, fs::path("/store/cache/faceDet/ort"));
    EXPECT_EQ(param.trtModelPath, fs::path("/store/cache/faceDet/trt"));
    EXPECT_EQ(param.modelParam.colorType, 2) << "pre-processing is not a device field";
    EXPECT_EQ(param.ortThreads, 3);
}

// Of the six device fields, cpu.ini writes inferenceType, useOpenCL and ortType only, and the
// DirectML device changes just for amd-gpu.ini and nvidia-gpu.ini. The last two rows match no
// preset, so all six keep their marks, including useOpenCL as true.
INSTANTIATE_TEST_SUITE_P(Presets, GenInferParamTest,
                         ::testing::Values(PresetCase{L"cpu.ini", 2, false, kKeep, kKeep, 0, kKeep},
                                           PresetCase{L"intel-gpu.ini", 1, true, 1, 1, kKeep, kKeep},
                                           PresetCase{L"intel-vpu.ini", 1, true, 1, 2, kKeep, kKeep},
                                           PresetCase{L"amd-gpu.ini", 2, false, 4, kKeep, 1, 1},
                                           PresetCase{L"nvidia-gpu.ini", 2, false, 0, kKeep, 1, 2},
                                           PresetCase{L"amd-ipu.ini", 2, false, 4, kKeep, 2, kKeep},
                                           // names match exactly, letter case included
                                           PresetCase{L"NVIDIA-GPU.ini", kKeep, true, kKeep, kKeep, kKeep, kKeep},
                                           PresetCase{L"cpu", kKeep, true, kKeep, kKeep, kKeep, kKeep}));

TEST(GenInferParamByDevice, DirectMLDeviceIsZeroWithoutDevices) {
    for (const wchar_t* name : {L"amd-gpu.ini", L"nvidia-gpu.ini"}) {
        // The mark in dmlDeviceID shows that 0 is really written when the vendor's list is empty,
        // not left over from a default.
        _InferenceParam param = MarkedParam();
        AlgoConfigs::GenInferParamByDevice(name, _AlgoParam(), L"m.edat", "/c", param);
        EXPECT_EQ(param.dmlDeviceID, 0);
    }
}

TEST(GenInferParamByDevice, CacheSuffixesAreAppendedAsText) {
    _InferenceParam param;
    AlgoConfigs::GenInferParamByDevice(L"cpu.ini", _AlgoParam(), L"m.edat", "/store/cache/faceSeg/", param);
    // The folder's trailing slash stays and "/vino" follows it, hence two slashes. The test
    // compares native() because fs::path compares element by element and would take one slash and
    // two as equal.
    EXPECT_EQ(param.vinoParam.vinoCachePath.native(), "/store/cache/faceSeg//vino");
    EXPECT_EQ(param.ortCachePath.native(), "/store/cache/faceSeg//ort");
    EXPECT_EQ(param.trtModelPath.native(), "/store/cache/faceSeg//trt");
}

// Restores the build's own OpenVINO availability after each test.
class SelectBaseConfigTest : public algo_test::LoggedTest {
protected:
    // The switch outlives the test object, so a case that turned it on would otherwise also change
    // the tests after it, such as ThisBuildHasNoOpenVinoPresets.
    void TearDown() override { tqalgo::SetOpenVinoPresetsSelectable(tqalgo::kBuildHasOpenVino); }
};

TEST_F(SelectBaseConfigTest, ThisBuildHasNoOpenVinoPresets) {
    // As OpenVINO is off in this build, the cases with openVino set can only be reached through
    // the setter.
    EXPECT_FALSE(tqalgo::kBuildHasOpenVino);
    EXPECT_FALSE(tqalgo::OpenVinoPresetsSelectable());
}

// Describes a machine and what must come of it. The messages must match completely and in order,
// and a device ID named in them is the first entry of that vendor's list.
struct SelectCase {
    const char* name;
    bool openVino;
    std::vector<int32_t> intelGPU, amdGPU, nvidiaGPU;
    bool amdIPU, intelVPU;
    std::string preset;
    std::vector<std::string> messages;
};

inline void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class VendorOrderTest : public SelectBaseConfigTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(VendorOrderTest, SelectsByVendorOrder) {
    const SelectCase& c = GetParam();
    tqalgo::SetOpenVinoPresetsSelectable(c.openVino);
    _SysInfo sysInfo;
    sysInfo.supportIntelGPU = c.intelGPU;
    sysInfo.supportAMDGPU = c.amdGPU;
    sysInfo.supportNvidiaGPU = c.nvidiaGPU;
    // The NPUs are given to the selection by these flags alone; the NPU lists in sysInfo stay at
    // their defaults.
    _NPUInfo npu;
    npu.bAMDIPU = c.amdIPU;
    npu.bIntelVPU = c.intelVPU;

    const fs::path selected = AlgoConfigs::SelectBaseConfig("/store", sysInfo, "faceDet", npu);

    EXPECT_EQ(selected, fs::path("/store") / tqalgo::CurrentUserName() / "configs" / "faceDet" / c.preset);
    std::vector<std::string> messages;
    for (const LogEntry& line : Logged()) {
        messages.push_back(line.message);
        EXPECT_EQ(line.func, "AlgoConfigs::SelectBaseConfig");
        // Two kinds of line are warnings: a skipped OpenVINO preset, recognised by how it starts,
        // and the VPU replacing the IPU, whose text begins with a space. All others must be info.
        const bool warning = line.message.find("OpenVINO is not available") == 0 ||
                             line.message == " will use Intel VPU instead of AMD IPU.";
        EXPECT_EQ(line.severity, warning ? plog::warning : plog::info) << line.message;
    }
    EXPECT_EQ(messages, c.messages);
}

// Every case logs a line about the AMD IPU and then one about the Intel VPU after the GPU or CPU
// choice, so these texts close most of the lists.
const char* const kNoIPU = "Not use AMD IPU.";
const char* const kNoVPU = "Not use Intel VPU.";
const char* const kSkipGPU = "OpenVINO is not available, skip Intel GPU config.";
const char* const kSkipVPU = "OpenVINO is not available, skip Intel VPU config.";

// The GPU choice goes Intel, AMD, Nvidia, then CPU; after that an AMD IPU replaces it, and an
// Intel VPU replaces either. In bothNpus the choice moves from amd-gpu.ini to amd-ipu.ini to
// intel-vpu.ini, with a closing warning. Without OpenVINO both Intel steps are skipped with a
// warning, so noVinoBothNpus falls from Intel GPU to CPU and ends at amd-ipu.ini, and the closing
// warning is absent. The GPU skip is logged only where an Intel GPU is listed.
INSTANTIATE_TEST_SUITE_P(
    Machines, VendorOrderTest,
    ::testing::Values(
        // with an OpenVINO back end
        SelectCase{"intelAndNvidia",
                   true,
                   {0},
                   {},
                   {1},
                   false,
                   false,
                   "intel-gpu.ini",
                   {"Select Intel GPU config.", kNoIPU, kNoVPU}},
        SelectCase{"amdAndNvidia",
                   true,
                   {},
                   {1},
                   {0},
                   false,
                   false,
                   "amd-gpu.ini",
                   {"Select AMD GPU config, device ID:1", kNoIPU, kNoVPU}},
        SelectCase{"nvidiaOnly",
                   true,
                   {},
                   {},
                   {3, 1},
                   false,
                   false,
                   "nvidia-gpu.ini",
                   {"Select Nvidia GPU config, device ID:3", kNoIPU, kNoVPU}},
        SelectCase{"cpuOnly", true, {}, {}, {}, false, false, "cpu.ini", {"Select CPU config.", kNoIPU, kNoVPU}},
        SelectCase{"amdIpu",
                   true,
                   {0},
                   {},
                   {},
                   true,
                   false,
                   "amd-ipu.ini",
                   {"Select Intel GPU config.", "Update to AMD IPU config.", kNoVPU}},
        SelectCase{"intelVpu",
                   true,
                   {},
                   {},
                   {},
                   false,
                   true,
                   "intel-vpu.ini",
                   {"Select CPU config.", kNoIPU, "Update to Intel VPU config."}},
        SelectCase{"bothNpus",
                   true,
                   {},
                   {1},
                   {},
                   true,
                   true,
                   "intel-vpu.ini",
                   {"Select AMD GPU config, device ID:1", "Update to AMD IPU config.", "Update to Intel VPU config.",
                    " will use Intel VPU instead of AMD IPU."}},
        // without one, as in this build
        SelectCase{"noVinoIntelAndAmd",
                   false,
                   {0},
                   {1},
                   {2},
                   false,
                   false,
                   "amd-gpu.ini",
                   {kSkipGPU, "Select AMD GPU config, device ID:1", kNoIPU, kNoVPU}},
        SelectCase{"noVinoIntelAndNvidia",
                   false,
                   {0},
                   {},
                   {2},
                   false,
                   false,
                   "nvidia-gpu.ini",
                   {kSkipGPU, "Select Nvidia GPU config, device ID:2", kNoIPU, kNoVPU}},
        SelectCase{"noVinoIntelOnly",
                   false,
                   {0},
                   {},
                   {},
                   false,
                   false,
                   "cpu.ini",
                   {kSkipGPU, "Select CPU config.", kNoIPU, kNoVPU}},
        SelectCase{"noVinoAmdOnly",
                   false,
                   {},
                   {0},
                   {},
                   false,
                   false,
                   "amd-gpu.ini",
                   {"Select AMD GPU config, device ID:0", kNoIPU, kNoVPU}},
        SelectCase{
            "noVinoIntelVpu", false, {}, {}, {}, false, true, "cpu.ini", {"Select CPU config.", kNoIPU, kSkipVPU}},
        SelectCase{"noVinoBothNpus",
                   false,
                   {0},
                   {},
                   {},
                   true,
                   true,
                   "amd-ipu.ini",
                   {kSkipGPU, "Select CPU config.", "Update to AMD IPU config.", kSkipVPU}}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace config_test
