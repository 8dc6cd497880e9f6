// The line detector's stages on the stand-in networks: the voting network through
// its seam against the CPU voting, the checks between the stages, the names of the
// Hough maps and where the voting operation's library may come from.
#include "../keystone_test_support.h"

#include "infer/infer_engine_factory.h"
#include "keystone/dht/dht.h"
#include "keystone/dht/dht_first.h"
#include "keystone/dht/dht_third.h"
#include "keystone/dht/extension_library.h"
#include "keystone/dht/hough/dht_second.h"
#include "keystone/dht/hough/voting_network_seam.h"

#include <gmock/gmock.h>

namespace keystone_test {
namespace {

using ::testing::Contains;

class DhtStagesTest : public KeystoneModuleTest {
protected:
    void SetUp() override {
        KeystoneModuleTest::SetUp();
        if (!CreateInferEngine(kInferOnnxRuntime))
            GTEST_SKIP() << "this build has no ONNX Runtime back end";
        m_param = CpuParam();
        ASSERT_TRUE(m_first.Init(m_param, m_data));
        cv::Mat picture(480, 640, CV_8UC3);
        cv::randu(picture, 0, 255);
        ASSERT_TRUE(m_first.Process(InferImage(picture), m_features));
    }
    void TearDown() override {
        SetVotingNetworkAdapter(nullptr);
        KeystoneModuleTest::TearDown();
    }

    // The voting network on ONNX Runtime in place of the operation's runtime.
    static void VoteOnOnnxRuntime() {
        SetVotingNetworkAdapter([](_InferenceParam& param) { param.inferenceType = kInferOnnxRuntime; });
    }

    KstParam m_param;
    DHTData m_data;
    DHTFirst m_first{_LogParam{}};
    std::map<std::string, float*> m_features;
};

TEST_F(DhtStagesTest, BackboneFillsTheGeometryAndTheVoteBuffers) {
    EXPECT_EQ(m_data.netWidth, 256);
    EXPECT_EQ(m_data.netHeight, 256);
    EXPECT_EQ(m_data.firstNames, (std::vector<std::string>{"feature_0", "feature_1", "feature_2", "feature_3"}));
    ASSERT_EQ(m_data.houghShapes.size(), 4u);
    EXPECT_EQ(m_data.houghShapes[0], (std::vector<int32_t>{1, 1, 256, 32}));
    EXPECT_EQ(m_data.houghMaps[3].size(), 256u * 32u);
}

TEST_F(DhtStagesTest, VotingNetworkAgreesWithTheCpuVoting) {
    DHTSecond cpu{_LogParam{}};
    ASSERT_TRUE(cpu.Init(m_param));
    std::map<std::string, float*> cpuMaps;
    ASSERT_TRUE(cpu.Process(m_features, cpuMaps, m_data));

    VoteOnOnnxRuntime();
    KstParam network = m_param;
    network.inferenceParam.inferenceType = kInferOpenVino;
    DHTSecond voting{_LogParam{}};
    ASSERT_TRUE(voting.Init(network));
    ASSERT_FALSE(voting.OnCpu());
    DHTData data = m_data;
    std::map<std::string, float*> networkMaps = {{"stale", nullptr}};
    ASSERT_TRUE(voting.Process(m_features, networkMaps, data));

    EXPECT_FALSE(networkMaps.count("stale")) << "the network's results replace the whole map";
    for (const std::string name : {"hough_0", "hough_1", "hough_2", "hough_3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(networkMaps.count(name) && cpuMaps.count(name));
        const std::vector<float> a(cpuMaps[name], cpuMaps[name] + 256 * 32);
        const std::vector<float> b(networkMaps[name], networkMaps[name] + 256 * 32);
        double worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, static_cast<double>(std::fabs(a[i] - b[i])));
        EXPECT_LE(worst, 1e-4);
        EXPECT_EQ(data.houghSizesWithNames.at(name), 256 * 32);
    }
}

TEST_F(DhtStagesTest, CpuVotingKeepsOtherKeysAndClearsEveryFrame) {
    DHTSecond cpu{_LogParam{}};
    ASSERT_TRUE(cpu.Init(m_param));
    float other = 5.f;
    std::map<std::string, float*> maps = {{"other", &other}};
    ASSERT_TRUE(cpu.Process(m_features, maps, m_data));
    const std::vector<float> first = m_data.houghMaps[0];
    ASSERT_TRUE(cpu.Process(m_features, maps, m_data));
    EXPECT_EQ(maps.at("other"), &other);
    EXPECT_EQ(m_data.houghMaps[0], first) << "votes of the last frame were not cleared";
}

TEST_F(DhtStagesTest, VotingRefusesRecordsThatDisagreeWithTheBackbone) {
    DHTSecond cpu{_LogParam{}};
    ASSERT_TRUE(cpu.Init(m_param));
    std::map<std::string, float*> maps;

    DHTData fewer = m_data;
    fewer.houghShapes.pop_back();
    EXPECT_FALSE(cpu.Process(m_features, maps, fewer));
    EXPECT_THAT(Logged(),
                Contains(Error("DHTSecond::CountsMatch", "firstDataWithNames's ize not match with dht result size.")));

    DHTData smaller = m_data;
    smaller.houghMaps[2].resize(100);
    EXPECT_FALSE(cpu.Process(m_features, maps, smaller));
    DHTData larger = m_data;
    larger.firstSizes[1] *= 2;
    EXPECT_FALSE(cpu.Process(m_features, maps, larger));
    EXPECT_EQ(LinesContaining("'s sizes do not match its shapes.").size(), 2u);
}

TEST_F(DhtStagesTest, LineHeadRefusesAHoughMapSmallerThanItsInput) {
    DHTSecond cpu{_LogParam{}};
    ASSERT_TRUE(cpu.Init(m_param));
    std::map<std::string, float*> maps;
    ASSERT_TRUE(cpu.Process(m_features, maps, m_data));
    DHTThird head{_LogParam{}};
    ASSERT_TRUE(head.Init(m_param));
    ASSERT_TRUE(head.Process(maps, m_data));
    EXPECT_EQ(m_data.corners.size(), 4u);

    m_data.houghSizesWithNames["hough_2"] = 256 * 32 - 1;
    EXPECT_FALSE(head.Process(maps, m_data));
    EXPECT_THAT(Logged(), Contains(Error("DHTThird::Process", "hough_2's size does not match the network input.")));
    maps.erase("hough_1");
    EXPECT_FALSE(head.Process(maps, m_data));
}

TEST_F(DhtStagesTest, PictureWithoutColumnsIsRefused) {
    DHT dht{_LogParam{}};
    ASSERT_TRUE(dht.Init(m_param));
    std::vector<cv::Point2f> corners = {{7.f, 7.f}};
    EXPECT_FALSE(dht.DHTProcess(cv::Mat(480, 0, CV_8UC3), corners));
    EXPECT_EQ(dht.Data().srcWidth, 0);
    EXPECT_EQ(corners.size(), 1u);
    EXPECT_THAT(Logged(), Contains(Error("DHT::DHTProcess", "srcImage/size is empty.")));
}

TEST(DhtNames, FeatureBecomesHough) {
    EXPECT_EQ(HoughNameOf("feature_1"), "hough_1");
    EXPECT_EQ(HoughNameOf("feature_feature"), "hough_hough");
    EXPECT_EQ(HoughNameOf("map_2"), "map_2");
}

class ExtensionLibraryTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        fs::create_directories(m_temp.path() / "app");
        fs::create_directories(m_temp.path() / "elsewhere");
        AlgoConfigs::m_appPath = m_temp.path() / "app";
    }
    void TearDown() override { AlgoConfigs::m_appPath = fs::path(); }
    fs::path Kept(const fs::path& library) {
        _InferenceParam param;
        param.vinoParam.customLibPath = library;
        KeepExtensionInAppFolder(param);
        return param.vinoParam.customLibPath;
    }
    algo_test::TempDir m_temp;
};

TEST_F(ExtensionLibraryTest, OnlyTheApplicationFolderIsTrusted) {
    const fs::path app = m_temp.path() / "app";
    EXPECT_EQ(ExtensionLibraryPath(app), app / "libHoughops.so");
    EXPECT_EQ(Kept(app / "libHoughops.so"), app / "libHoughops.so");
    EXPECT_EQ(Kept(fs::path()), fs::path());
    EXPECT_EQ(Kept(m_temp.path() / "elsewhere" / "libHoughops.so"), fs::path());
    EXPECT_EQ(Kept(app / ".." / "elsewhere" / "libHoughops.so"), fs::path());
    EXPECT_EQ(Kept(app / "plugins" / "libHoughops.so"), fs::path());
    EXPECT_EQ(Kept("libHoughops.so"), fs::path()) << "relative to the working folder";
    fs::create_directory_symlink(m_temp.path() / "elsewhere", app / "linked");
    EXPECT_EQ(Kept(app / "linked" / "libHoughops.so"), fs::path());
    EXPECT_EQ(LinesContaining("customLibPath is not in the application folder, ignored: ").size(), 5u);
}

} // namespace
} // namespace keystone_test
