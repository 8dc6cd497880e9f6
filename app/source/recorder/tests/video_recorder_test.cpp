/*
 * Runs whole recordings on scripted time and sound, then probes the files or streams they leave.
 * The fixture wires a ClockDriver into the recorder's seams: sleeps of the encode loop push
 * pictures and tick recorded time up to a target, while the test thread waits for that target in
 * runUntil. Between two targets a test can pause, stop, fill the disk or drop the server. Driver
 * and recorder refer to each other, so they are created and replaced in a fixed order. Outcomes
 * are read from return values, signals, the log and the file system; a last test covers the
 * platform audio devices.
 */
#include "lumora/recorder/video_recorder.h"

#include "local_rtmp_server.h"
#include "log_capture.h"
#include "lumora/testing/small_file_system.h"
#include "lumora/recorder/time_counter.h"
#include "media_probe.h"
#include "scripted_audio_device.h"
#include "synthetic_media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace lumora::recorder {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// NothingArrives opens a device that sends no samples, DeviceMissing names one that fails to open.
// The numeric values also serve as file names in one test.
enum class Audio { None, Sound, NothingArrives, DeviceMissing };

// Recorded time moves only when the video encode loop sleeps, one clock tick per sleep,
// until the test's target; so every frame slot is worked off as it falls due, and the
// test waits on the target, never on wall time.
struct ClockDriver {
    VideoRecorder* recorder = nullptr;
    // Written by the test thread and read by the encode loop, hence atomic.
    std::atomic<int64_t> target{0};
    std::atomic<int> frame{0};
    std::mutex mutex;
    std::condition_variable reached;

    // Called from the encode loop in place of a real sleep. At the target it stops ticking, so
    // recorded time stands still until runUntil raises the target, however long the test takes in
    // between. It notifies again on each later sleep.
    void onVideoSleep() {
        if (recorder->elapsedMilliseconds() < target) {
            // The picture goes in before the tick, so a slot that falls due with the tick finds
            // it. Three ticks of 10 ms share one picture, about one slot at 30 fps: counts 0 to 2
            // give index 0, count 3 gives index 1.
            recorder->pushFrame(test::makeI420(kWidth, kHeight, frame++ / 3));
            recorder->timeCounter()->tick();
        }
        if (recorder->elapsedMilliseconds() >= target) {
            // The clock moves outside the mutex. Taking the lock here keeps the notification from
            // falling between the waiter's check and its sleep.
            std::lock_guard lock(mutex);
            reached.notify_all();
        }
        std::this_thread::yield();
    }
    // Milliseconds count from the recording's start, not from the last call: runUntil(1000) and
    // then runUntil(2000) record one second more. The wait has no timeout, so calling it for a
    // later time while the recorder is paused would never return.
    void runUntil(int64_t milliseconds) {
        target = milliseconds;
        std::unique_lock lock(mutex);
        reached.wait(lock, [&] { return recorder->elapsedMilliseconds() >= milliseconds; });
    }
};

// The seams hold both arguments by reference, so these must outlive the recorder. The flag and the
// recorder pointer are read when a device is opened, which lets the fixture set them after the
// recorder has been built.
RecorderSeams drivenSeams(ClockDriver& driver, bool& sendsSound) {
    RecorderSeams seams;
    seams.externalClockTicks = true;
    seams.videoTiming = [&driver] {
        // Wall time moves by each sleep's length, so a wait for a picture still times out.
        auto wall = std::make_shared<std::atomic<int64_t>>(0);
        // Both lambdas own the counter, because the function that made it has returned by the time
        // the loop calls them. Each new loop starts its wall time at zero.
        return EncodeLoopTiming{[&driver, wall](int ms) {
                                    *wall += ms;
                                    driver.onVideoSleep();
                                },
                                [wall] { return wall->load(); }};
    };
    // The audio side yields without moving a clock, since recorded time must have the video loop
    // as its one driver.
    seams.audioIdleSleep = [](int) { std::this_thread::yield(); };
    seams.openAudioDevice = [&driver, &sendsSound](const AudioDeviceEntry&) {
        VideoRecorder* owner = driver.recorder;
        return std::make_unique<test::ScriptedAudioDevice>([owner] { return owner->elapsedMilliseconds(); },
                                                           sendsSound);
    };
    return seams;
}

class RecorderTest : public ::testing::Test {
protected:
    // Table tests call this again for each case to get a fresh recorder in the same folder, so
    // their files need distinct names. The old recorder goes first, as its seams refer to the
    // driver that is replaced next. The driver learns its recorder last, because the recorder's
    // constructor needs seams built on the driver.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        recorder_.reset();
        driver_ = std::make_unique<ClockDriver>();
        recorder_ = std::make_unique<VideoRecorder>(drivenSeams(*driver_, sendsSound_));
        driver_->recorder = recorder_.get();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Must run while the recorder is idle, since a running one ignores a new URL.
    void configure(const QString& target, Audio audio) {
        recorder_->setVideoParams(test::videoParams(kWidth, kHeight, 30));
        CaptureParams capture;
        capture.width = kWidth;
        capture.height = kHeight;
        recorder_->setCaptureParams(capture);
        recorder_->setUrl(target);
        // The audio seam reads this flag through its reference when the device is opened, so it
        // has to be set before the start.
        sendsSound_ = audio == Audio::Sound;
        QList<AudioDeviceEntry> devices;
        if (audio != Audio::None) {
            devices << AudioDeviceEntry{
                1, audio == Audio::DeviceMissing ? "Absent Microphone" : test::ScriptedAudioDevice::kName, false};
        }
        recorder_->setAudioDevices(devices);
    }

    void recordUntil(int64_t milliseconds) { driver_->runUntil(milliseconds); }

    // Returns with the recording still running and its clock held at the given time; the caller
    // pauses, stops or destroys it. False means that the start was refused.
    bool record(const QString& target, Audio audio, int64_t milliseconds) {
        configure(target, audio);
        if (!recorder_->start()) {
            return false;
        }
        recordUntil(milliseconds);
        return true;
    }

    // The order of these members matters. They are destroyed in reverse, so the recorder finishes
    // its file while the driver, the flag and the folder it uses still exist.
    QTemporaryDir dir_;
    bool sendsSound_ = false;
    std::unique_ptr<ClockDriver> driver_;
    std::unique_ptr<VideoRecorder> recorder_;
};

// The probe gives durations as text. A missing field turns into 0 and so fails the comparison
// instead of passing unseen.
double durationOf(const QJsonObject& object) {
    return object["duration"].toString().toDouble();
}

double fileDuration(const QString& file) {
    return durationOf(test::probeStreams(file)["format"].toObject());
}

TEST_F(RecorderTest, APausedSpanIsAbsentFromTheFileAndTheClockStandsStill) {
    std::vector<int64_t> reported;
    std::vector<std::string> events;
    QObject::connect(recorder_.get(), &VideoRecorder::timePassed,
                     [&](const Time& time) { reported.push_back(time.milliseconds()); });
    QObject::connect(recorder_.get(), &VideoRecorder::paused, [&] { events.push_back("paused"); });
    QObject::connect(recorder_.get(), &VideoRecorder::resumed, [&] { events.push_back("resumed"); });
    QObject::connect(recorder_.get(), &VideoRecorder::stopped,
                     [&](bool save) { events.push_back(save ? "stopped(true)" : "stopped(false)"); });

    ASSERT_TRUE(record(path("paused.mp4"), Audio::Sound, 1000));
    ASSERT_TRUE(recorder_->pause());
    EXPECT_EQ(recorder_->state(), VideoRecorder::Paused);
    // Ten seconds of timer ticks while paused must not count.
    for (int i = 0; i < 1000; ++i) {
        recorder_->pushFrame(test::makeI420(kWidth, kHeight, 0));
        recorder_->timeCounter()->tick();
    }
    // Exact, because the driver stops ticking at its target of 1000 and the paused clock ignored
    // the 1000 ticks above.
    EXPECT_EQ(recorder_->elapsedMilliseconds(), 1000);
    ASSERT_TRUE(recorder_->resume());
    recordUntil(2000);
    ASSERT_TRUE(recorder_->stop());
    // Delivers what is still posted to this thread before the lists are compared.
    QCoreApplication::processEvents();

    EXPECT_EQ(recorder_->state(), VideoRecorder::Idle);
    // One report per full second of recorded time; had the paused ticks counted, there would be
    // ten more.
    EXPECT_EQ(reported, (std::vector<int64_t>{1000, 2000}));
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed", "stopped(true)"}));

    const QJsonObject probed = test::probeStreams(path("paused.mp4"));
    const QJsonObject video = test::streamOfType(probed, "video");
    const QJsonObject audio = test::streamOfType(probed, "audio");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "44100");
    // One second before the pause and one after it make 2 s; with the paused span it would be 12.
    EXPECT_NEAR(durationOf(probed["format"].toObject()), 2.0, 0.1);
    EXPECT_NEAR(durationOf(video), 2.0, 0.1);
    EXPECT_NEAR(durationOf(audio), 2.0, 0.05);
}

TEST_F(RecorderTest, StopEndsWhateverTheAudioDevicesDo) {
    struct Case {
        const char* what;
        Audio audio;
        // At 44100 Hz, AAC blocks of 1024 samples give 43 whole blocks a second, and the drain
        // makes it 44. A silent device must reach the same number, so the gap is filled up to the
        // recording's length.
        int audioPackets;
    };
    // One second holds 43 blocks, and the drain at the stop adds the encoder's last packet;
    // a stream without packets is left out of an MP4 file.
    const Case cases[] = {{"no device", Audio::None, 0},
                          {"device sending nothing", Audio::NothingArrives, 44},
                          {"device that fails to open", Audio::DeviceMissing, 0}};
    for (const Case& c : cases) {
        SetUp();
        const QString file = path(QString("%1.mp4").arg(static_cast<int>(c.audio)));
        ASSERT_TRUE(record(file, c.audio, 1000)) << c.what;
        ASSERT_TRUE(recorder_->stop()) << c.what;
        const QJsonObject probed = test::probeStreams(file);
        EXPECT_EQ(test::streamOfType(probed, "video")["codec_name"].toString(), "h264") << c.what;
        const QJsonObject audio = test::streamOfType(probed, "audio");
        EXPECT_EQ(audio["nb_read_packets"].toString().toInt(), c.audioPackets) << c.what;
    }
    // The missing device is reported in the log only: its recording has started, stopped and kept
    // its video like the others.
    EXPECT_NE(test::capturedLog().find(" audio init failed"), std::string::npos);
}

// Counts the entries of /proc/self/fd. Reading the folder takes a descriptor itself, so only the
// difference between two calls means something.
int openDescriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

TEST_F(RecorderTest, AFailedStartStaysIdleReleasesWhatItOpenedAndCanBeRetried) {
    struct Case {
        const char* what;
        QString target;
        AudioParams audio;
    };
    AudioParams noSuchCodec;
    // An id without an encoder, so that the start fails at the audio stream and not at the file.
    noSuchCodec.codecId = 0;
    const Case cases[] = {
        {"no container for the name", path("recording"), {}},
        {"folder that does not exist", path("missing/recording.mp4"), {}},
        {"refused stream connection", "rtmp://127.0.0.1:1/live/key", {}},
        {"audio stream that cannot be added", path("noaudio.mp4"), noSuchCodec},
    };
    const int descriptorsBefore = openDescriptors();
    for (const Case& c : cases) {
        // No SetUp here: the cases share one recorder, so each start also proves that the failure
        // before it left the recorder usable.
        int failures = 0;
        auto connection =
            QObject::connect(recorder_.get(), &VideoRecorder::recorderStartedFailed, [&failures] { ++failures; });
        configure(c.target, Audio::Sound);
        recorder_->setAudioParams(c.audio);
        recorder_->startRecorder();
        // The lambda refers to this turn's counter, which is gone in the next turn.
        QObject::disconnect(connection);
        EXPECT_EQ(failures, 1) << c.what;
        EXPECT_EQ(recorder_->state(), VideoRecorder::Idle) << c.what;
        EXPECT_EQ(recorder_->timeCounter(), nullptr) << c.what;
    }
    // An equal count shows that the failed starts closed the files and sockets they had opened.
    EXPECT_EQ(openDescriptors(), descriptorsBefore);

    // The last case left the unknown codec set, so the defaults are put back before the retry.
    recorder_->setAudioParams(AudioParams{});
    ASSERT_TRUE(record(path("retried.mp4"), Audio::None, 500));
    ASSERT_TRUE(recorder_->stop());
    EXPECT_NEAR(fileDuration(path("retried.mp4")), 0.5, 0.1);
}

TEST_F(RecorderTest, StopKeepsMovesOrDeletesTheFile) {
    struct Case {
        const char* what;
        bool useUrl;
        // Empty stands for the recording's own path.
        QString moveTo;
        bool save;
        // An empty file already lies at the destination before the recording starts.
        bool occupied;
        bool replace;
        bool stopSucceeds;
        bool atRecordingPath;
        bool atMovedPath;
    };
    const Case cases[] = {
        {"saved without a URL", false, "", true, false, false, true, true, false},
        {"saved to another path", true, "moved.mp4", true, false, false, true, false, true},
        {"saved to its own path", true, "", true, false, false, true, true, true},
        // Never over a file the user did not agree to replace, and never as a success.
        {"saved over an existing file", true, "taken.mp4", true, true, false, false, false, true},
        {"replacing an existing file", true, "replaced.mp4", true, true, true, true, false, true},
        {"saved into a folder not made yet", true, "new folder/moved.mp4", true, false, false, true, false, true},
        {"not saved", true, "moved-unsaved.mp4", false, false, false, true, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SetUp();
        const QString recording = path(QString("rec%1.mp4").arg(n));
        const QString kept = path(QString("Videos/rec%1.mp4").arg(n));
        const QString moved = c.moveTo.isEmpty() ? recording : path(c.moveTo);
        ++n;
        if (c.occupied) {
            QFile taken(moved);
            // Opening for writing creates the file with size 0, so its size tells later whether it
            // was replaced.
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        }
        // The fallback for a recording that can't go where the stop asked. It must stay absent
        // whenever the stop succeeds.
        recorder_->setKeepPath(kept);
        int failures = 0;
        QStringList keptElsewhere;
        const auto failed = QObject::connect(recorder_.get(), &VideoRecorder::recordingFailed,
                                             [&failures](const QString&) { ++failures; });
        const auto notMoved = QObject::connect(
            recorder_.get(), &VideoRecorder::recordingKeptElsewhere,
            [&](const QString& wanted, const QString&, const QString& at) { keptElsewhere << wanted << at; });
        ASSERT_TRUE(record(recording, Audio::None, 300)) << c.what;
        // In the row that meets an existing file, n is 3: rec3.mp4 can't become taken.mp4, so stop
        // returns false, the recording moves to Videos/rec3.mp4 and taken.mp4 keeps its size of 0.
        const bool stopped =
            c.useUrl ? recorder_->stop(QUrl::fromLocalFile(moved), c.save, c.replace) : recorder_->stop();
        QObject::disconnect(failed);
        QObject::disconnect(notMoved);
        EXPECT_EQ(stopped, c.stopSucceeds) << c.what;
        // A failed move is told through recordingKeptElsewhere, not as a failed recording, since
        // the recording itself is whole.
        EXPECT_EQ(failures, 0) << c.what;
        // What could not be moved lies at its own name in the Videos folder, and says so.
        EXPECT_EQ(keptElsewhere, c.stopSucceeds ? QStringList() : QStringList({moved, kept})) << c.what;
        EXPECT_EQ(QFileInfo::exists(kept), !c.stopSucceeds) << c.what;
        EXPECT_EQ(QFileInfo::exists(recording), c.atRecordingPath) << c.what;
        // Without a URL, moved equals the recording's path and does exist; the useUrl term keeps
        // that row at false.
        EXPECT_EQ(c.useUrl && QFileInfo::exists(moved), c.atMovedPath) << c.what;
        if (c.occupied && !c.replace) {
            EXPECT_EQ(QFileInfo(moved).size(), 0) << c.what << ": the other file is untouched";
        }
        if (c.replace) {
            EXPECT_GT(QFileInfo(moved).size(), 0) << c.what;
        }
    }
}

// A destination that names no file where the user looked: the recording is never moved
// relative to the working folder, and it is kept where the user finds it; when that place is
// taken too, it stays at its recording path and the message names that.
TEST_F(RecorderTest, ARecordingThatCannotGoWhereAskedIsKeptAndNamed) {
    struct Case {
        const char* what;
        QUrl url;
        bool keepTaken;
    };
    const QString previous = QDir::currentPath();
    // Makes the temporary folder the working folder, so that a move to a relative name would land
    // where the test looks for it.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    // procfs takes no new folders, so the rows with /proc/nowhere fail whatever rights the test
    // runs with.
    const Case cases[] = {
        {"a typed name without a scheme", QUrl(path("Videos/myclip")), false},
        {"a relative file", QUrl::fromLocalFile("myclip.mp4"), false},
        {"a folder", QUrl::fromLocalFile(dir_.path() + "/"), false},
        {"a folder that cannot be made", QUrl::fromLocalFile("/proc/nowhere/clip.mp4"), false},
        {"and the keeping place taken", QUrl::fromLocalFile("/proc/nowhere/clip.mp4"), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SetUp();
        const QString recording = path(QString("take%1_temp.mp4").arg(n));
        const QString kept = path(QString("Videos/take%1.mp4").arg(n));
        ++n;
        ASSERT_TRUE(QDir().mkpath(path("Videos")));
        if (c.keepTaken) {
            QFile taken(kept);
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        }
        recorder_->setKeepPath(kept);
        QString keptAt;
        QString reason;
        QObject::connect(recorder_.get(), &VideoRecorder::recordingKeptElsewhere,
                         [&](const QString&, const QString& why, const QString& at) {
                             keptAt = at;
                             reason = why;
                         });
        ASSERT_TRUE(record(recording, Audio::None, 300)) << c.what;
        EXPECT_FALSE(recorder_->stop(c.url, true, false)) << c.what;
        EXPECT_FALSE(reason.isEmpty()) << c.what;
        // In the last row Videos/take4.mp4 is taken, so the signal must name take4_temp.mp4, where
        // the recording was made.
        EXPECT_EQ(keptAt, c.keepTaken ? recording : kept) << c.what;
        EXPECT_GT(QFileInfo(keptAt).size(), 0) << c.what;
        // A move relative to the working folder would have left myclip.mp4 here.
        EXPECT_EQ(QDir(dir_.path()).entryList({"myclip*"}, QDir::Files | QDir::Hidden), QStringList()) << c.what;
    }
    QDir::setCurrent(previous);
}

TEST_F(RecorderTest, StoppingALiveStreamWithoutSavingLeavesAFileNamedLikeTheAddressAlone) {
    test::LocalRtmpServer server;
    ASSERT_TRUE(server.start());
    const QString address = QString("rtmp://127.0.0.1:%1/live/recorderkey").arg(server.port());
    // A file that the address names when read as a relative path.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    // Read as a path, the address is a file three folders deep: one for the scheme, one for host
    // and port, and live. Deleting an unsaved recording by its target name would hit it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(address).path()));
    QFile lookalike(address);
    ASSERT_TRUE(lookalike.open(QIODevice::WriteOnly));
    lookalike.close();

    // Results are only collected here, and checked once the working folder is restored, because a
    // failing ASSERT leaves the test at once. The lookalike has to be looked up before that, as
    // its path is relative.
    const bool recorded = record(address, Audio::Sound, 1000);
    const bool stopped = recorded && recorder_->stop(QUrl(), false);
    const bool untouched = QFileInfo::exists(address);
    QDir::setCurrent(previous);
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(untouched);
    EXPECT_EQ(test::capturedLog().find("recorderkey"), std::string::npos);
    server.stop();
    const QJsonObject probed = test::probeStreams(server.recordingOf("recorderkey"));
    EXPECT_EQ(test::streamOfType(probed, "video")["codec_name"].toString(), "h264");
    EXPECT_EQ(test::streamOfType(probed, "audio")["codec_name"].toString(), "aac");
}

// What a recording that met a full disk told the user, and where it ended.
struct FailureSeen {
    // This list, saved and keptAt grow together, one entry per recordingFailed signal, so equal
    // indexes describe the same message. An empty keptAt entry means that no file was kept.
    QStringList reasons;
    QList<qint64> saved;
    QStringList keptAt;
    int keptElsewhere = 0;
    std::vector<bool> stops;
};

// The connections hold seen by reference and are not taken off, so it must live as long as the
// recorder can still send signals.
void watchFailures(VideoRecorder& recorder, FailureSeen& seen) {
    QObject::connect(&recorder, &VideoRecorder::recordingFailed, [&seen](const QString& reason, qint64 ms, const QString& at) {
        seen.reasons << reason;
        seen.saved << ms;
        seen.keptAt << at;
    });
    QObject::connect(&recorder, &VideoRecorder::recordingKeptElsewhere, [&seen] { ++seen.keptElsewhere; });
    QObject::connect(&recorder, &VideoRecorder::stopped, [&seen](bool save) { seen.stops.push_back(save); });
}

// The disk fills as the user records: a real small file system, whose writes fail in the
// kernel. Whatever plays of the recording is kept, where the user looks for it, and told
// once; a recording that holds no picture leaves no file behind.
TEST_F(RecorderTest, AFullDiskKeepsWhatPlaysWhereTheUserLooksAndTellsItOnce) {
    // Fill is the moment the disk runs full; Expect is the one place where a playable part may lie
    // afterwards.
    enum class Fill { BeforeTheStart, WhileRecording, DuringTheStop };
    enum class Expect { InVideos, WhereTheStopAsked, WhereItWasRecorded, Nothing };
    struct Case {
        const char* what;
        Fill fill;
        bool videosOnAFullDisk;
        Expect expect;
    };
    const Case cases[] = {
        {"the disk fills while recording", Fill::WhileRecording, false, Expect::InVideos},
        {"the disk is full before the start", Fill::BeforeTheStart, false, Expect::Nothing},
        {"the disk fills as the user's stop writes the end", Fill::DuringTheStop, false, Expect::WhereTheStopAsked},
        {"Videos lies on another disk, full as well", Fill::WhileRecording, true, Expect::WhereItWasRecorded},
    };
    for (const Case& c : cases) {
        SetUp();
        lumora::test::SmallFileSystem disk(4 << 20);
        // The file-size limit fills every disk at once.
        if (c.videosOnAFullDisk && disk.kind() != lumora::test::SmallFileSystem::Kind::Tmpfs) {
            continue;
        }
        std::unique_ptr<lumora::test::SmallFileSystem> otherDisk;
        QString videos = QString::fromStdString(disk.path().string()) + "/Videos";
        if (c.videosOnAFullDisk) {
            otherDisk = std::make_unique<lumora::test::SmallFileSystem>(1 << 20);
            videos = QString::fromStdString(otherDisk->path().string()) + "/Videos";
        }
        const QString recording = QString::fromStdString(disk.path().string()) + "/tmp/take_temp.mp4";
        const QString kept = videos + "/take.mp4";
        const QString chosen = videos + "/chosen.mp4";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(recording).path()) && QDir().mkpath(videos)) << c.what;
        if (otherDisk) {
            // Filled only after its Videos folder exists, so it is the recording's move that meets
            // the full disk, not the making of the folder.
            otherDisk->fill();
        }
        recorder_->setKeepPath(kept);
        FailureSeen seen;
        watchFailures(*recorder_, seen);

        if (c.fill == Fill::BeforeTheStart) {
            // The start succeeds even now, as the check on record below demands; the full disk is
            // met by a later write.
            disk.fill();
        }
        // The first fragment waits for the second key frame.
        ASSERT_TRUE(record(recording, Audio::None, 1500)) << c.what;
        if (c.fill == Fill::WhileRecording) {
            disk.fill();
        }
        if (c.fill == Fill::DuringTheStop) {
            // The recording is intact up to here, so the writes that finish the file are the ones
            // to fail. The stop returns false, yet the playable part must lie at the path it was
            // given.
            disk.fill();
            EXPECT_FALSE(recorder_->stop(QUrl::fromLocalFile(chosen), true, false)) << c.what;
        }
        // Goes on in steps of 100 ms until the failed write has ended the recording. Events are
        // processed after each step because the recorder ends itself on this thread. The limit of
        // 60 s recorded time ends the test if no failure shows up. After a failed stop the state
        // is already Idle and the loop does nothing.
        for (int64_t until = 1600; recorder_->state() != VideoRecorder::Idle && until <= 60'000; until += 100) {
            recordUntil(until);
            QCoreApplication::processEvents();
        }
        // A failure that was still on its way when the stop came adds nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder_->state(), VideoRecorder::Idle) << c.what;
        // The failure has already ended the recording, so a stop that comes after it is refused.
        EXPECT_FALSE(recorder_->stop()) << c.what;

        // The text belongs to the error that this kind of disk gives when full. Comparing with a
        // list of one also proves that the user was told once.
        EXPECT_EQ(seen.reasons, QStringList{QString::fromLocal8Bit(std::strerror(disk.fullError()))}) << c.what;
        EXPECT_EQ(seen.stops, std::vector<bool>{false}) << c.what;
        // Even a part that stays at its recording path is reported through recordingFailed alone,
        // with no second message.
        EXPECT_EQ(seen.keptElsewhere, 0) << c.what;
        ASSERT_EQ(seen.keptAt.size(), 1) << c.what;
        const QString expectedPlace = c.expect == Expect::InVideos            ? kept
                                      : c.expect == Expect::WhereTheStopAsked ? chosen
                                      : c.expect == Expect::WhereItWasRecorded ? recording
                                                                               : QString();
        EXPECT_EQ(seen.keptAt.front(), expectedPlace) << c.what;
        // Nothing but the kept part anywhere: no empty or header-only file, no copy begun.
        const QStringList left = QDir(QFileInfo(recording).path()).entryList(QDir::Files | QDir::Hidden) +
                                 QDir(videos).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, expectedPlace.isEmpty() ? QStringList() : QStringList{QFileInfo(expectedPlace).fileName()})
            << c.what;
        if (expectedPlace.isEmpty()) {
            // With nothing kept, the message reports 0 ms and there is no file left to probe.
            EXPECT_EQ(seen.saved.front(), 0) << c.what;
            continue;
        }
        // The part plays to its last whole fragment, and the message says how long.
        EXPECT_GT(seen.saved.front(), 0) << c.what;
        // A stop at 1500 ms can't have saved more than that. In the other cases the recording runs
        // on until the failure is noticed, and 1700 allows two more steps of 100 ms.
        EXPECT_LE(seen.saved.front(), c.fill == Fill::DuringTheStop ? 1500 : 1700) << c.what;
        // The reported length must match the file: 1000 ms saved means a duration of 1.0 s, give
        // or take 0.05.
        EXPECT_NEAR(fileDuration(expectedPlace), seen.saved.front() / 1000.0, 0.05) << c.what;
        EXPECT_EQ(test::probeComplaints(expectedPlace), QString()) << c.what;
        EXPECT_NE(test::capturedLog().find(std::strerror(disk.fullError())), std::string::npos) << c.what;
    }
}

TEST_F(RecorderTest, ALiveStreamWhoseServerGoesAwayEndsWithTheReasonAndNeverAsASuccess) {
    test::LocalRtmpServer server;
    ASSERT_TRUE(server.start());
    QStringList failures;
    std::vector<bool> stops;
    QObject::connect(recorder_.get(), &VideoRecorder::recordingFailed,
                     [&](const QString& reason) { failures << reason; });
    QObject::connect(recorder_.get(), &VideoRecorder::stopped, [&](bool save) { stops.push_back(save); });
    // Half a second goes out first, so the server is lost in mid-stream and not during the
    // connection.
    ASSERT_TRUE(record(QString("rtmp://127.0.0.1:%1/live/gone").arg(server.port()), Audio::Sound, 500));
    server.abort();

    // The stream goes on until a write meets the closed connection; the recorder then
    // ends it on its own thread, here the test's, between two stretches of recording.
    for (int64_t until = 600; recorder_->state() != VideoRecorder::Idle && until <= 60'000; until += 100) {
        recordUntil(until);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(recorder_->state(), VideoRecorder::Idle);
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures.front().isEmpty());
    // One stopped signal, carrying false: a broken stream must not look like a saved one.
    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_FALSE(recorder_->stop());
    EXPECT_EQ(test::capturedLog().find("/live/gone"), std::string::npos);
}

TEST_F(RecorderTest, CallsOutOfTurnAreRefusedAndSettingsWaitForIdle) {
    // Nothing has been started yet, so there is nothing to pause, resume or stop.
    EXPECT_FALSE(recorder_->pause());
    EXPECT_FALSE(recorder_->resume());
    EXPECT_FALSE(recorder_->stop());

    ASSERT_TRUE(record(path("turns.mp4"), Audio::None, 200));
    EXPECT_FALSE(recorder_->start());
    EXPECT_FALSE(recorder_->resume());
    recorder_->setUrl(path("other.mp4"));
    // The URL set during the recording is dropped, not kept for later.
    EXPECT_EQ(recorder_->url(), path("turns.mp4"));
    ASSERT_TRUE(recorder_->pause());
    EXPECT_FALSE(recorder_->pause());
    // Stopping straight from the paused state is allowed; no resume is needed first.
    ASSERT_TRUE(recorder_->stop());
    EXPECT_TRUE(QFileInfo::exists(path("turns.mp4")));
}

TEST_F(RecorderTest, DestroyingARecordingRecorderKeepsAReadableFile) {
    ASSERT_TRUE(record(path("interrupted.mp4"), Audio::Sound, 1000));
    // No stop comes before this, so the destructor alone has to finish the file, and it must keep
    // it.
    recorder_.reset();
    EXPECT_NEAR(fileDuration(path("interrupted.mp4")), 1.0, 0.1);
}

} // namespace
} // namespace lumora::recorder

namespace lumora::recorder {
namespace {

TEST(PlatformAudioDevice, OpensNothingThatQtDoesNotReportAndNoUnknownKind) {
    for (int kind : {0, 1, 2, 3}) {
        const AudioDeviceEntry entry{kind, "No Such Microphone On This Machine", false};
        AudioDeviceFormat format;
        // The result is used without a check: an object must come back for every kind, unknown
        // ones included, and the refusal must come from open.
        EXPECT_FALSE(openPlatformAudioDevice(entry)->open(entry, format)) << kind;
    }
    // Two different refusals are expected: kind 3 is turned down as a kind, while a known kind
    // looks through the reported devices and finds no such name.
    EXPECT_NE(test::capturedLog().find("doesn't support this mode: 3"), std::string::npos);
    EXPECT_NE(test::capturedLog().find("no deviceName matched"), std::string::npos);
}

} // namespace
} // namespace lumora::recorder
