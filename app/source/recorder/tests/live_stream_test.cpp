/*
 * Tests live streaming over RTMP against two loopback servers: one that never answers, to see the
 * header fail by timeout, and a real one whose recording is probed afterwards. Both tests also
 * search the captured log for the stream key, which must not appear there. The masking function is
 * checked on its own at the end.
 */
#include "lumora/recorder/media_muxer.h"

#include "local_rtmp_server.h"
#include "log_capture.h"
#include "media_probe.h"
#include "simulated_recording.h"
#include "synthetic_media.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::recorder {
namespace {

// A loopback port that accepts connections in the kernel and then never answers.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at zero, so the kernel picks a free one and getsockname() reads it
        // back. If a step fails, port_ stays 0, which the test checks before going on.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(LiveStream, ASilentServerFailsTheHeaderAfterTheIoTimeoutWithoutLoggingTheKey) {
    SilentListener server;
    ASSERT_NE(server.port(), 0);
    const std::string key = "s3cr3tStreamKey";
    const std::string address = "rtmp://127.0.0.1:" + std::to_string(server.port()) + "/live/" + key;

    MediaMuxer muxer;
    // Opening must succeed even with this server; the failure is expected only from writeHeader(),
    // which is why the clock starts just before it.
    ASSERT_TRUE(muxer.open(address, "flv"));
    VideoParams video = test::videoParams(320, 240, 30);
    ASSERT_TRUE(muxer.addVideoStream(video));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(muxer.writeHeader());
    // Proves the wait ended by the I/O timeout rather than by a refused connection.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));

    const std::string log = test::capturedLog();
    EXPECT_EQ(log.find(key), std::string::npos) << log;
    // The masked address must be present: a log that never mentions the address would pass the
    // check above without proving anything.
    EXPECT_NE(log.find("/live/****"), std::string::npos) << log;
}

TEST(LiveStream, ALocalRtmpServerReceivesAStreamThatReadsBack) {
    test::LocalRtmpServer server;
    ASSERT_TRUE(server.start());
    const std::string key = "liveKey42";
    test::RecordingPlan plan;
    plan.width = 640;
    plan.height = 480;
    plan.durationMs = 2000;
    plan.withAudio = true;
    plan.container = "flv";
    // Gives a new picture index every 33 ms, reaching 60 at the end of the 2000 ms.
    plan.canvas = [](int64_t ms) { return test::makeI420(640, 480, static_cast<int>(ms / 33)); };
    // The path part "live" must match the application name in the server's configuration, and the
    // key becomes the name of the recording.
    const std::string address = "rtmp://127.0.0.1:" + std::to_string(server.port()) + "/live/" + key;
    const test::RecordingResult result = test::recordSimulated(address, plan);
    ASSERT_TRUE(result.headerWritten);
    EXPECT_TRUE(result.closed);
    // Stopping comes before probing, because stop() waits for the sessions to end and so for the
    // recording to be complete.
    server.stop();

    const QJsonObject probed = test::probeStreams(server.recordingOf(QString::fromStdString(key)));
    const QJsonObject video = test::streamOfType(probed, "video");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["width"].toInt(), 640);
    EXPECT_GE(video["nb_read_packets"].toString().toInt(), 55);
    const QJsonObject audio = test::streamOfType(probed, "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "44100");
    // Two seconds hold 2 * 44100 / 1024 = 86 AAC packets; 80 leaves room for losses at the edges.
    EXPECT_GE(audio["nb_read_packets"].toString().toInt(), 80);
    EXPECT_EQ(test::capturedLog().find(key), std::string::npos);
}

TEST(LiveStream, TheKeyAfterTheLastSlashIsMasked) {
    // All that follows the last slash is masked, the query included. With nothing after the slash,
    // or no slash at all, the text stays as it is.
    EXPECT_EQ(redactStreamKey("rtmp://host/app/key?x=1"), "rtmp://host/app/****");
    EXPECT_EQ(redactStreamKey("rtmp://host/app/"), "rtmp://host/app/");
    EXPECT_EQ(redactStreamKey("nokey"), "nokey");
}

} // namespace
} // namespace lumora::recorder
