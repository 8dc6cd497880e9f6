#include "lumora/recorder/media_muxer.h"

#include "log_capture.h"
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
    ASSERT_TRUE(muxer.open(address, "flv"));
    VideoParams video = test::videoParams(320, 240, 30);
    ASSERT_TRUE(muxer.addVideoStream(video));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(muxer.writeHeader());
    // Proves the wait ended by the I/O timeout rather than by a refused connection.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));

    const std::string log = test::capturedLog();
    EXPECT_EQ(log.find(key), std::string::npos) << log;
    EXPECT_NE(log.find("/live/****"), std::string::npos) << log;
}

TEST(LiveStream, TheKeyAfterTheLastSlashIsMasked) {
    EXPECT_EQ(redactStreamKey("rtmp://host/app/key?x=1"), "rtmp://host/app/****");
    EXPECT_EQ(redactStreamKey("rtmp://host/app/"), "rtmp://host/app/");
    EXPECT_EQ(redactStreamKey("nokey"), "nokey");
}

} // namespace
} // namespace lumora::recorder
