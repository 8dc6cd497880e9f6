#include "lumora/audio/audio_endpoints.h"

#include <QMediaDevices>

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

TEST(AudioEndpoints, TheFirstNameContainingTheWantedTextIsChosen) {
    const QStringList names{"Built-in Audio Analog Stereo", "USB Headset Microphone", "USB Headset Microphone 2"};
    const std::pair<QString, int> cases[] = {
        {"USB Headset", 1}, {"Headset Microphone 2", 2}, {"usb headset", -1}, {"Built-in Audio Analog Stereo", 0},
        {"Webcam", -1},
    };
    for (const auto& [wanted, index] : cases) {
        EXPECT_EQ(matchEndpoint(names, wanted), index) << wanted.toStdString();
    }
    EXPECT_EQ(matchEndpoint({}, "USB"), -1);
}

TEST(AudioEndpoints, MonitorsAreLoopbackAndEverythingElseIsCapture) {
    const QString monitor = QString(kMonitorPrefix) + "Built-in Audio Analog Stereo";
    EXPECT_TRUE(belongsToFlow(monitor, Flow::Loopback));
    EXPECT_FALSE(belongsToFlow(monitor, Flow::Capture));
    EXPECT_TRUE(belongsToFlow("USB Headset Microphone", Flow::Capture));
    EXPECT_FALSE(belongsToFlow("USB Headset Microphone", Flow::Loopback));
    EXPECT_FALSE(belongsToFlow("monitor of something", Flow::Loopback)) << "the prefix is case-sensitive";
}

TEST(AudioEndpoints, TheTwoFlowsSplitWhatQtReports) {
    const QStringList reported = endpointNames(QMediaDevices::audioInputs());
    const QStringList capture = endpointNames(endpoints(Flow::Capture));
    const QStringList loopback = endpointNames(endpoints(Flow::Loopback));
    EXPECT_EQ(capture.size() + loopback.size(), reported.size());
    for (const QString& name : capture + loopback) {
        EXPECT_TRUE(reported.contains(name)) << name.toStdString();
    }
}

} // namespace
} // namespace lumora::audio
