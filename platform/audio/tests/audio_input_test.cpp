#include "lumora/audio/audio_input.h"

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

TEST(AudioInput, AMissingDeviceNeitherOpensNorStartsNorDelivers) {
    AudioInput input{QAudioDevice()};
    EXPECT_FALSE(input.open());
    EXPECT_FALSE(input.start());
    input.waitForData(100);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(input.read(bytes));
    EXPECT_TRUE(bytes.empty());
    input.stop();
}

} // namespace
} // namespace lumora::audio
