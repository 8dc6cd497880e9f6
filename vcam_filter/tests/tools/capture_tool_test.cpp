// The capture tool end to end: loads the filter file, negotiates the asked size and
// writes the samples back to back.
#include "lumora/process/testing/child.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

TEST(CaptureTool, WritesTheAskedNumberOfYuy2SamplesAndSaysHowToView) {
    const std::string ns = "vcamtool" + std::to_string(::getpid());
    ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
    const lumora::test::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    ::setenv("LUMORA_RUNTIME_DIR", dir.c_str(), 1);
    const auto output = dir / "out.yuv";
    lumora::process::testing::Child tool(CAPTURE_TOOL, {"--size", "640x360", "3", output.string()});
    const auto line = tool.readLine();
    EXPECT_EQ(tool.wait(), 0);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("-pixel_format yuyv422 -video_size 640x360"), std::string::npos) << *line;
    EXPECT_EQ(std::filesystem::file_size(output), 3u * 640 * 360 * 2);

    lumora::process::testing::Child refused(CAPTURE_TOOL, {"--size", "640x480", "1", output.string()});
    EXPECT_EQ(refused.wait(), 1);
}

} // namespace
