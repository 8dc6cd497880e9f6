#include "lumora/cameras/pattern_cameras.h"

#include "lumora/cameras/camera_manager.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using lumora::camera::findPatternCamera;
using lumora::camera::parsePatternCameraCount;
using lumora::cameras::test::LogCapture;

// Sets the start option for one test and restores the process environment after.
class PatternOption {
public:
    explicit PatternOption(const char* value) {
        if (const char* old = std::getenv(lumora::camera::kPatternCamerasVariable))
            previous = old;
        if (value)
            ::setenv(lumora::camera::kPatternCamerasVariable, value, 1);
        else
            ::unsetenv(lumora::camera::kPatternCamerasVariable);
    }
    ~PatternOption() {
        if (previous)
            ::setenv(lumora::camera::kPatternCamerasVariable, previous->c_str(), 1);
        else
            ::unsetenv(lumora::camera::kPatternCamerasVariable);
    }

private:
    std::optional<std::string> previous;
};

// The pattern entries of the system camera list; the machine's real cameras, if any,
// come before them and are left out here.
QVariantList patternEntries() {
    CameraManager manager(CameraSources::system());
    manager.updateCameraList();
    QVariantList entries;
    for (const QVariant& entry : manager.currentCameraList()) {
        if (findPatternCamera(entry.toMap().value("id").toString()))
            entries.append(entry);
    }
    return entries;
}

TEST(PatternCameras, OnlyAWholeNumberUpToTheCapIsACount) {
    const struct {
        const char* value;
        std::optional<int> count;
    } cases[] = {
        {"0", 0},
        {"2", 2},
        {"8", 8},
        {"02", 2},
        {"9", std::nullopt},
        {"-1", std::nullopt},
        {"+2", std::nullopt},
        {"2.0", std::nullopt},
        {" 2", std::nullopt},
        {"2 ", std::nullopt},
        {"two", std::nullopt},
        {"", std::nullopt},
        {"99999999999", std::nullopt},
        {"0x2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePatternCameraCount(QString::fromUtf8(c.value)), c.count) << "value \"" << c.value << "\"";
}

TEST(PatternCameras, IdsNameOnlyTheCamerasTheOptionCanGive) {
    const auto second = findPatternCamera("lumora-pattern-camera-2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->description, "Pattern Camera 2");
    EXPECT_EQ(second->size, QSize(1280, 720));
    EXPECT_GT(second->fps, 0);
    for (const char* id : {"lumora-pattern-camera-0", "lumora-pattern-camera-9", "lumora-pattern-camera-02",
                           "lumora-pattern-camera-", "lumora-pattern-camera", "/dev/video0"})
        EXPECT_FALSE(findPatternCamera(id)) << id;
}

TEST(PatternCameras, TheSystemCameraListHoldsAsManyAsTheOptionAsks) {
    {
        PatternOption unset(nullptr);
        EXPECT_TRUE(patternEntries().isEmpty());
    }
    {
        PatternOption zero("0");
        EXPECT_TRUE(patternEntries().isEmpty());
    }
    PatternOption two("2");
    const QVariantList entries = patternEntries();
    ASSERT_EQ(entries.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        EXPECT_EQ(entry.value("id").toString(), QString("lumora-pattern-camera-%1").arg(i + 1));
        EXPECT_EQ(entry.value("description").toString(), QString("Pattern Camera %1").arg(i + 1));
        EXPECT_EQ(entry.value("type").toInt(), 1);
    }
    EXPECT_FALSE(entries.at(1).toMap().value("isDefault").toBool());
    EXPECT_EQ(patternEntries(), entries) << "the ids stay the same from one start to the next";
}

TEST(PatternCameras, ABadValueIsRefusedWithOneLogLineAndNoCamera) {
    for (const char* bad : {"-1", "two", "100", "2 "}) {
        PatternOption option(bad);
        LogCapture::instance().clear();
        EXPECT_TRUE(patternEntries().isEmpty()) << bad;
        EXPECT_EQ(LogCapture::instance().count("LUMORA_PATTERN_CAMERAS"), 1) << bad;
        EXPECT_TRUE(LogCapture::instance().contains("refused")) << bad;
    }
}

} // namespace
