#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace lumora::recorder::test {

// nginx with its RTMP module on a loopback port of its own, with its configuration and
// everything it writes in a temporary folder; it records each published stream there.
// With TLS it also listens for rtmps:// on a second port, with a certificate of its own
// (the muxer does not verify certificates), and hands the decrypted stream to the first.
class LocalRtmpServer {
public:
    enum class Tls { Off, On };

    explicit LocalRtmpServer(Tls tls = Tls::Off);
    ~LocalRtmpServer();

    bool start();
    void stop();
    // Ends the server at once, in the middle of whatever it is receiving.
    void abort();
    int port() const { return port_; }
    // The rtmps:// port; 0 without TLS.
    int tlsPort() const { return tlsPort_; }
    QString recordingOf(const QString& streamName) const;

private:
    bool writeConfig(const QString& records) const;
    bool writeCertificate();

    QTemporaryDir dir_;
    QProcess process_;
    bool tls_ = false;
    int port_ = 0;
    int tlsPort_ = 0;
};

} // namespace lumora::recorder::test
