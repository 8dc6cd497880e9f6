// The aligner's reader of its module keys: the inference type it takes, OpenCL
// switched off, and the file or key it misses.
#include "face_align_test_support.h"

#include "face/align/face_align.h"
#include "infer/path_text.h"

#include <opencv2/core/ocl.hpp>

#include <gmock/gmock.h>

namespace facealign_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Members are built in declaration order, so m_temp has to stand before m_file, whose path is
// formed from it.
class ReadAlignConfigTest : public algo_test::LoggedTest {
protected:
    algo_test::TempDir m_temp;
    fs::path m_file = m_temp.path() / "align.ini";
    FaceAlign m_aligner;
};

TEST_F(ReadAlignConfigTest, TakesTheInferenceTypeAndSwitchesOpenClOff) {
    // Remembered because useOpenCL = 1 must leave OpenCV's switch as it was, not turn it on.
    const bool before = cv::ocl::useOpenCL();
    algo_test::WriteText(m_file, "[OpenCLParam]\nuseOpenCL = 1\n[InferenceType]\ninferenceType = 2\n");
    ASSERT_TRUE(m_aligner.ReadAlignConfig(m_file));
    EXPECT_EQ(m_aligner.InferenceType(), 2);
    EXPECT_EQ(cv::ocl::useOpenCL(), before);

    // The same aligner reads again: type 0 replaces the 2 from the first read, and this time the
    // switch goes off.
    algo_test::WriteText(m_file, "[OpenCLParam]\nuseOpenCL = 0\n[InferenceType]\ninferenceType = 0\n");
    ASSERT_TRUE(m_aligner.ReadAlignConfig(m_file));
    EXPECT_EQ(m_aligner.InferenceType(), 0);
    EXPECT_FALSE(cv::ocl::useOpenCL());
    // The log was not cleared between the reads, so one message means the read with useOpenCL = 1
    // logged none under this tag.
    EXPECT_THAT(MessagesOf("FaceAlign::ReadAlignConfig"), ElementsAre("UseOpenCL: false."));
}

TEST_F(ReadAlignConfigTest, AMissingKeyOrFileFailsAndKeepsTheType) {
    struct Case {
        std::string text;
        std::vector<LogEntry> errors;
    };
    // Each text lacks one key. The reader names the key first, then the aligner reports that
    // reading failed.
    const Case cases[] = {
        {"[InferenceType]\ninferenceType = 2\n",
         {Error("AlignConfigs::ReadAlignParam", "Read OpenCLParam: useOpenCL param failed."),
          Error("FaceAlign::ReadAlignConfig", "ReadAlignParam failed.")}},
        {"[OpenCLParam]\nuseOpenCL = 1\n",
         {Error("AlignConfigs::ReadAlignParam", "Read InferenceType: inferenceType param failed."),
          Error("FaceAlign::ReadAlignConfig", "ReadAlignParam failed.")}},
    };
    for (const Case& c : cases) {
        algo_test::TestLog().clear();
        algo_test::WriteText(m_file, c.text);
        EXPECT_FALSE(m_aligner.ReadAlignConfig(m_file)) << c.text;
        EXPECT_EQ(Errors(), c.errors);
        // The first text does hold inferenceType = 2, yet the type stays 0: a failed read hands
        // over nothing, not even the keys it could have found.
        EXPECT_EQ(m_aligner.InferenceType(), 0);
    }
    algo_test::TestLog().clear();
    const fs::path missing = m_temp.path() / "missing.ini";
    EXPECT_FALSE(m_aligner.ReadAlignConfig(missing));
    // A missing file is reported by the aligner alone, before any key is looked for.
    EXPECT_THAT(Errors(),
                ElementsAre(Error("FaceAlign::ReadAlignConfig", "ConfigFile not exist: " + PathToUtf8(missing))));
}

} // namespace
} // namespace facealign_test
