/*
 * Feeds CameraManager from FakeSources and checks the list it builds and when it announces it.
 * Inputs that are also sensor cameras are dropped, and the rest become maps with four keys.
 * Rebuild requests go through a debounce timer that the tests fire by hand, so no test waits for
 * real time. A QSignalSpy counts the announcements.
 */
#include "lumora/cameras/camera_manager.h"

#include "fake_camera_sources.h"
#include "lumora/cameras/testing/log_capture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using lumora::cameras::test::FakeSources;
using lumora::cameras::test::LogCapture;

// The two paths share vid and pid and differ in the mi_ part among others, so only the whole path
// tells the cameras apart.
const QString kRgb =
    QStringLiteral(R"(\\?\usb#vid_04f2&pid_b6dd&mi_00#6&1b2c&0&0000#{e5323777-f976-4f5b-9b55-b94699c46e44}\global)");
const QString kInfrared =
    QStringLiteral(R"(\\?\usb#vid_04f2&pid_b6dd&mi_02#6&1b2c&0&0002#{24e552d7-6523-47f7-a647-d3465bf1f5ca}\global)");

QVariantMap entry(const QVariantList& list, int i) {
    return list.at(i).toMap();
}

TEST(CameraManager, InfraredCamerasAreLeftOutAndEntriesHaveTheFourKeys) {
    FakeSources fake;
    fake.inputs = {{kRgb, QStringLiteral("Integrated Camera"), true, {}},
                   {kInfrared, QStringLiteral("Integrated IR Camera"), false, {}}};
    // The infrared camera is listed as an input too; its presence here is what removes it from the
    // result.
    fake.sensors = {kInfrared};
    CameraManager manager(fake.sources());
    EXPECT_FALSE(manager.isInitialized());
    EXPECT_TRUE(manager.currentCameraList().isEmpty());

    ASSERT_TRUE(manager.updateCameraList());
    const QVariantList list = manager.currentCameraList();
    ASSERT_EQ(list.size(), 1);
    const QVariantMap camera = entry(list, 0);
    // QVariantMap returns its keys sorted, so this comparison does not depend on the order of
    // insertion.
    EXPECT_EQ(camera.keys(), (QStringList{"description", "id", "isDefault", "type"}));
    EXPECT_EQ(camera.value("id").toString(), kRgb);
    EXPECT_EQ(camera.value("description").toString(), QStringLiteral("Integrated Camera"));
    EXPECT_EQ(camera.value("type").typeId(), QMetaType::Int);
    EXPECT_EQ(camera.value("type").toInt(), 1);
    EXPECT_EQ(camera.value("isDefault").typeId(), QMetaType::Bool);
    EXPECT_TRUE(camera.value("isDefault").toBool());
    EXPECT_TRUE(manager.isInitialized());
    EXPECT_TRUE(manager.findCameraDevice(kInfrared).isNull());
}

TEST(CameraManager, GenericUsbDescriptionsTakeTheFriendlyName) {
    const QString generic = QStringLiteral("AvStream Media Device");
    // The friendly name is asked for only when the path starts like a USB device path and the
    // description matches exactly, case included. An empty answer keeps the generic text, as in
    // the second row; the third row fails on its path, the fourth on its lower case.
    const struct {
        QString id;
        QString description;
        QString friendly;
        QString expected;
        bool asked;
    } cases[] = {
        {kRgb, generic, "HD Webcam C615", "HD Webcam C615", true},
        {kRgb, generic, "", generic, true},
        {QStringLiteral(R"(\usb#vid_046d#1#x)"), generic, "HD Webcam C615", generic, false},
        {kRgb, QStringLiteral("avstream media device"), "HD Webcam C615", "avstream media device", false},
        {QStringLiteral("/dev/video0"), generic, "HD Webcam C615", generic, false},
    };
    for (const auto& c : cases) {
        FakeSources fake;
        fake.inputs = {{c.id, c.description, false, {}}};
        fake.friendlyName = c.friendly;
        CameraManager manager(fake.sources());
        manager.updateCameraList();
        EXPECT_EQ(entry(manager.currentCameraList(), 0).value("description").toString(), c.expected)
            << c.id.toStdString();
        // Checks the lookup itself, since a description left unchanged could also come from an
        // empty answer.
        EXPECT_EQ(!fake.friendlyAsked.isEmpty(), c.asked) << c.id.toStdString();
    }
}

TEST(CameraManager, FirstRequestBuildsAtOnceAndLaterOnesFoldIntoOneRebuild) {
    FakeSources fake;
    fake.inputs = {{kRgb, QStringLiteral("Integrated Camera"), true, {}}};
    CameraManager manager(fake.sources());
    QSignalSpy changed(&manager, &CameraManager::cameraListChanged);

    manager.handleCameraListAsync();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fake.timer->interval, 1000);
    // The first request builds directly and finds a camera, so there is neither a debounce nor a
    // retry to start.
    EXPECT_EQ(fake.timer->starts, 0);

    // Two device notifications inside the debounce: each pushes the timer back.
    manager.handleCameraListAsync();
    manager.handleCameraListAsync();
    // Each request restarts the same timer. Two starts followed by one timeout give a single
    // rebuild, which takes the signal count from 1 to 2.
    EXPECT_EQ(fake.timer->starts, 2);
    EXPECT_EQ(changed.count(), 1);
    fake.timer->fire();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(fake.timer->created, 1);
}

TEST(CameraManager, AnEmptyListIsAnnouncedAndRetried) {
    FakeSources fake;
    CameraManager manager(fake.sources());
    QSignalSpy changed(&manager, &CameraManager::cameraListChanged);
    LogCapture::instance().clear();

    manager.handleCameraListAsync();
    ASSERT_EQ(changed.count(), 1);
    // The first index picks the emission, the second its argument: the list is sent even when it
    // is empty.
    EXPECT_TRUE(changed.at(0).at(0).toList().isEmpty());
    // With no camera found, the debounce timer also serves as the retry timer, so even the first
    // request starts it.
    EXPECT_EQ(fake.timer->starts, 1);
    EXPECT_TRUE(LogCapture::instance().contains("No available cameras"));

    fake.timer->fire();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(fake.timer->starts, 2) << "still empty, so tried again";

    fake.inputs = {{kRgb, QStringLiteral("Integrated Camera"), true, {}}};
    // The sources read the inputs at each call, so this timeout already sees the camera added
    // above.
    fake.timer->fire();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(0).toList().size(), 1);
    EXPECT_EQ(fake.timer->starts, 2) << "a camera ends the retries";
}

} // namespace
