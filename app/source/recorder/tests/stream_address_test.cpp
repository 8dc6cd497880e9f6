#include "lumora/recorder/stream_address.h"

#include "local_rtmp_server.h"
#include "log_capture.h"
#include "lumora/recorder/media_muxer.h"
#include "lumora/recorder/time_counter.h"
#include "lumora/recorder/video_recorder.h"
#include "media_probe.h"
#include "synthetic_media.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace lumora::recorder {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int64_t kRecordedMs = 500;

// Half a second of test pictures through a recorder, as fast as it encodes: each sleep of
// its encode loop moves its clock one tick and hands it the next picture. False when the
// recorder refuses to start or the stop fails.
bool recordBriefly(const QString& target) {
    std::atomic<VideoRecorder*> owner{nullptr};
    std::atomic<int> frame{0};
    std::mutex mutex;
    std::condition_variable reached;
    RecorderSeams seams;
    seams.externalClockTicks = true;
    seams.videoTiming = [&] {
        auto wall = std::make_shared<std::atomic<int64_t>>(0);
        return EncodeLoopTiming{[&, wall](int ms) {
                                    *wall += ms;
                                    VideoRecorder* recorder = owner;
                                    if (recorder->elapsedMilliseconds() < kRecordedMs) {
                                        recorder->pushFrame(test::makeI420(kWidth, kHeight, frame++));
                                        recorder->timeCounter()->tick();
                                    }
                                    if (recorder->elapsedMilliseconds() >= kRecordedMs) {
                                        std::lock_guard lock(mutex);
                                        reached.notify_all();
                                    }
                                    std::this_thread::yield();
                                },
                                [wall] { return wall->load(); }};
    };
    VideoRecorder recorder(std::move(seams));
    owner = &recorder;
    recorder.setVideoParams(test::videoParams(kWidth, kHeight, 30));
    CaptureParams capture;
    capture.width = kWidth;
    capture.height = kHeight;
    recorder.setCaptureParams(capture);
    recorder.setUrl(target);
    if (!recorder.start()) {
        return false;
    }
    {
        std::unique_lock lock(mutex);
        reached.wait(lock, [&] { return recorder.elapsedMilliseconds() >= kRecordedMs; });
    }
    return recorder.stop();
}

// Every file and folder under `dir`, relative to it.
QStringList entriesUnder(const QString& dir) {
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(dir).relativeFilePath(it.next());
    }
    return entries;
}

// What the recorder does with a target: stream it, write it as a file, or refuse it.
enum class Outcome { Streamed, WrittenAsFile, Refused };

// One rule for every stream address: the live-stream window asks canonicalStreamAddress,
// the muxer streams what it accepts, and the recorder sends to the muxer as a stream what
// isLiveStreamTarget names one. A scheme in capitals reaches the local server as its
// lower-case form does, with the stream key as it was given; a file path is written as a
// file; any other would-be stream fails to start and leaves nothing on the file system.
TEST(StreamAddress, OneRuleForTheWindowTheRecorderAndTheMuxer) {
    struct Row {
        const char* target; // %1: the server's rtmp:// port, %2: its rtmps:// port
        bool liveTarget;
        const char* canonical;
        Outcome outcome;
        const char* key; // the stream name the server records under
    };
    const Row rows[] = {
        {"rtmp://127.0.0.1:%1/live/lowerKey", true, "rtmp://127.0.0.1:%1/live/lowerKey", Outcome::Streamed, "lowerKey"},
        {"RTMP://127.0.0.1:%1/live/UpperKey", true, "rtmp://127.0.0.1:%1/live/UpperKey", Outcome::Streamed, "UpperKey"},
        {"rTmP://127.0.0.1:%1/live/MixedKey", true, "rtmp://127.0.0.1:%1/live/MixedKey", Outcome::Streamed, "MixedKey"},
        {"rtmps://127.0.0.1:%2/live/tlsKey", true, "rtmps://127.0.0.1:%2/live/tlsKey", Outcome::Streamed, "tlsKey"},
        {"RTMPS://127.0.0.1:%2/live/TlsUpper", true, "rtmps://127.0.0.1:%2/live/TlsUpper", Outcome::Streamed,
         "TlsUpper"},
        {"RtMpS://127.0.0.1:%2/live/TlsMixed", true, "rtmps://127.0.0.1:%2/live/TlsMixed", Outcome::Streamed,
         "TlsMixed"},
        {"rtsp://127.0.0.1:%1/live/rtspKey", true, "", Outcome::Refused, ""},
        {"RTSP://127.0.0.1:%1/live/rtspKey", true, "", Outcome::Refused, ""},
        {"rtmpx://127.0.0.1:%1/live/lookalike", true, "", Outcome::Refused, ""},
        {"rtmp:/127.0.0.1:%1/live/oneSlash", true, "", Outcome::Refused, ""},
        {"xrtmp://127.0.0.1:%1/live/inside", false, "", Outcome::Refused, ""},
        {"http://127.0.0.1:%1/live/web", false, "", Outcome::Refused, ""},
        {"pipe:1", false, "", Outcome::Refused, ""},
        {"file:/tmp/out.flv", false, "", Outcome::Refused, ""},
        {"", false, "", Outcome::Refused, ""},
        {"rtmp.mp4", false, "", Outcome::WrittenAsFile, ""},
        {"RTMPS.flv", false, "", Outcome::WrittenAsFile, ""},
    };

    test::LocalRtmpServer server(test::LocalRtmpServer::Tls::On);
    ASSERT_TRUE(server.start());
    const auto filled = [&server](const char* text) {
        return QString(text)
            .replace("%1", QString::number(server.port()))
            .replace("%2", QString::number(server.tlsPort()));
    };
    // Relative targets land in a folder of their own, where nothing else is written.
    QTemporaryDir workDir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));

    QStringList streamed;
    for (const Row& row : rows) {
        const QString target = filled(row.target);
        SCOPED_TRACE(target.toStdString());
        const std::string text = target.toStdString();
        EXPECT_EQ(isLiveStreamTarget(text), row.liveTarget);
        EXPECT_EQ(canonicalStreamAddress(text), filled(row.canonical).toStdString());
        // The muxer opens a stream exactly where the rule gives an address (it connects later).
        EXPECT_EQ(MediaMuxer().open(text, "flv"), *row.canonical != '\0');

        EXPECT_EQ(recordBriefly(target), row.outcome != Outcome::Refused);
        const QStringList written = entriesUnder(workDir.path());
        if (row.outcome == Outcome::WrittenAsFile) {
            EXPECT_EQ(written, QStringList{target});
            EXPECT_EQ(test::streamOfType(test::probeStreams(target), "video")["codec_name"].toString(), "h264");
            QFile::remove(target);
        } else {
            EXPECT_EQ(written, QStringList()) << "a stream address never reaches the file system";
        }
        if (row.outcome == Outcome::Streamed) {
            streamed << row.key;
        }
    }
    QDir::setCurrent(previous);

    server.stop();
    for (const QString& key : streamed) {
        SCOPED_TRACE(key.toStdString());
        const QJsonObject video = test::streamOfType(test::probeStreams(server.recordingOf(key)), "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), kWidth);
        EXPECT_EQ(test::capturedLog().find(key.toStdString()), std::string::npos) << "the key is never logged";
    }
}

} // namespace
} // namespace lumora::recorder
