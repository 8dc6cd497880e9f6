#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace lumora::recorder::test {

// nginx with its RTMP module on a loopback port of its own, with its configuration and
// everything it writes in a temporary folder; it records each published stream there.
class LocalRtmpServer {
public:
    LocalRtmpServer();
    ~LocalRtmpServer();

    bool start();
    void stop();
    // Ends the server at once, in the middle of whatever it is receiving.
    void abort();
    int port() const { return port_; }
    QString recordingOf(const QString& streamName) const;

private:
    bool writeConfig(const QString& records) const;

    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

} // namespace lumora::recorder::test
