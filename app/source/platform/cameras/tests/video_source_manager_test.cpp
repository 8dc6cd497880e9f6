#include "lumora/cameras/video_source_manager.h"

#include "fake_camera_sources.h"
#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/testing/log_capture.h"
#include "lumora/cameras/testing/thread_exit.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using lumora::cameras::test::FakeSources;
using lumora::cameras::test::LogCapture;

TEST(VideoSourceManager, TheListArrivesFromTheWorkerThread) {
    FakeSources fake;
    fake.inputs = {{QStringLiteral("/dev/video0"), QStringLiteral("Integrated Camera"), true, {}}};
    VideoSourceManager sources(fake.sources());
    QSignalSpy changed(&sources, &VideoSourceManager::cameraListChanged);

    LogCapture::instance().clear();
    EXPECT_FALSE(sources.getCameraListBySignal());
    EXPECT_TRUE(LogCapture::instance().contains("camera init async not complete"));
    EXPECT_TRUE(sources.getCameraList().isEmpty());

    ASSERT_TRUE(sources.updateCameraListAsync());
    ASSERT_TRUE(changed.wait(10000));
    const QVariantList list = changed.at(0).at(0).toList();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).toMap().value("id").toString(), QStringLiteral("/dev/video0"));
    EXPECT_EQ(sources.getCameraList(), list);

    EXPECT_TRUE(sources.getCameraListBySignal());
    EXPECT_EQ(changed.count(), 2) << "emitted on the calling thread";
    EXPECT_TRUE(sources.findCameraDevice(QStringLiteral("/dev/video9")).isNull());
}

TEST(VideoSourceManager, NoCameraAtAllGivesAnEmptyList) {
    lumora::camera::testing::FixtureIo none;
    lumora::camera::testing::ScopedIo scope(none);
    VideoSourceManager sources; // the machine's own Qt Multimedia inputs: none here
    QSignalSpy changed(&sources, &VideoSourceManager::cameraListChanged);
    sources.updateCameraListAsync();
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_TRUE(changed.at(0).at(0).toList().isEmpty());
    EXPECT_TRUE(sources.getCameraList().isEmpty());
    EXPECT_TRUE(sources.findCameraDevice(QString()).isNull());
}

// The application-wide instance ends as the process does, and the process must not end
// while the worker's system thread still holds Qt's record of it. The worker here is slow
// to leave the system after its run, as on a loaded machine.
TEST(VideoSourceManager, TheWorkerHasLeftTheSystemWhenTheManagerIsGone) {
    using lumora::cameras::test::threadsNamed;
    struct SlowThreadExit {
        ~SlowThreadExit() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }
    };
    FakeSources fake;
    CameraSources slow = fake.sources();
    slow.videoInputs = [&fake] {
        thread_local SlowThreadExit slowExit;
        (void)slowExit;
        return fake.inputs;
    };
    {
        VideoSourceManager sources(std::move(slow));
        QSignalSpy changed(&sources, &VideoSourceManager::cameraListChanged);
        sources.updateCameraListAsync();
        ASSERT_TRUE(changed.wait(10000));
        EXPECT_EQ(threadsNamed(VideoSourceManager::kThreadName), 1);
    }
    EXPECT_EQ(threadsNamed(VideoSourceManager::kThreadName), 0);
}

} // namespace
