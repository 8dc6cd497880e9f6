/*
 * Runs a private nginx as an RTMP server for tests, with its files in a temporary folder. start()
 * prepares the folders, picks ports, writes the configuration and polls until nginx accepts
 * connections, trying again with new ports if it does not. stop() waits for the sessions to end
 * before it shuts nginx down, while abort() leaves out that wait. With TLS, a second port decrypts
 * and passes the stream on to the RTMP port.
 */
#include "local_rtmp_server.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumora::recorder::test {

namespace {

constexpr const char* kRtmpModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";
constexpr const char* kStreamModule = "/usr/lib/nginx/modules/ngx_stream_module.so";
// The time limit for one connection attempt in accepts() and the pause between two looks at the
// log in stop(), which therefore waits about 250 * 20 ms = 5 s at most for sessions to end.
constexpr int kReadyPollMs = 20;
constexpr int kReadyAttempts = 250;
constexpr int kStartAttempts = 5;

// nginx logs every session's start and end at info level.
bool everySessionEnded(const QString& errorLog) {
    QFile log(errorLog);
    // An unreadable log counts as sessions still open, so stop() then waits its full time; a log
    // without any session counts as ended.
    if (!log.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = log.readAll();
    return text.count(" disconnect, client: ") >= text.count(" client connected ");
}

// Binds to port 0 so that the kernel chooses, then closes the socket to let nginx bind the same
// number. Returns 0 on failure; nothing reserves the port in between.
int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool accepts(int port) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", static_cast<quint16>(port));
    return socket.waitForConnected(kReadyPollMs);
}

} // namespace

LocalRtmpServer::LocalRtmpServer(Tls tls) : tls_(tls == Tls::On) {}

LocalRtmpServer::~LocalRtmpServer() {
    stop();
}

bool LocalRtmpServer::start() {
    const QString records = dir_.filePath("records");
    // nginx's workers drop root rights and must still reach and write the recordings.
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Other users may pass through the outer folder but not list it; only the records folder is
    // open to them for writing.
    if (!QDir().mkpath(records) || !QFile::setPermissions(dir_.path(), owner | QFile::ExeOther) ||
        !QFile::setPermissions(records, owner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) {
        return false;
    }
    if (tls_ && !writeCertificate()) {
        return false;
    }
    // The free port is only free when it is picked: another program of the machine
    // may take it before nginx binds it, and then nginx exits at once. Pick again.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        port_ = freeLoopbackPort();
        tlsPort_ = tls_ ? freeLoopbackPort() : 0;
        if (port_ == 0 || (tls_ && tlsPort_ == 0) || !writeConfig(records)) {
            return false;
        }
        // The first port is already released when the second is picked, so both can be the same
        // number. nginx could not listen on it twice; this uses up one attempt.
        if (tls_ && tlsPort_ == port_) {
            continue;
        }
        // "daemon off" keeps nginx in the foreground, so that process_ is the server itself and
        // can be terminated later.
        process_.start("nginx", {"-p", dir_.path(), "-e", dir_.filePath("error.log"), "-c", dir_.filePath("nginx.conf"),
                                 "-g", "daemon off;"});
        if (!process_.waitForStarted()) {
            return false;
        }
        for (int poll = 0; poll < kReadyAttempts && process_.state() == QProcess::Running; ++poll) {
            // With TLS both listeners must answer before the server counts as ready.
            if (accepts(port_) && (!tls_ || accepts(tlsPort_))) {
                return true;
            }
        }
        // The old process has to be gone before the next attempt, as a QProcess cannot be started
        // while it is running.
        stop();
    }
    return false;
}

// Called anew for each attempt, since the ports change; Truncate drops the previous text.
bool LocalRtmpServer::writeConfig(const QString& records) const {
    QFile config(dir_.filePath("nginx.conf"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // nginx takes modules only before the first block.
    QString text = QString("load_module %1;\n").arg(kRtmpModule);
    if (tls_) {
        text += QString("load_module %1;\n").arg(kStreamModule);
    }
    // arg() with several strings fills all places in one pass, so a percent sign in a folder name
    // is not taken for another place.
    text += QString("pid %1/nginx.pid;\n"
                    "error_log %1/error.log info;\n"
                    "events {}\n"
                    "rtmp { server { listen 127.0.0.1:%2;\n"
                    "  application live { live on; record all; record_path %3; } } }\n")
                .arg(dir_.path(), QString::number(port_), records);
    if (tls_) {
        text += QString("stream { server { listen 127.0.0.1:%1 ssl;\n"
                        "  ssl_certificate %2/cert.pem; ssl_certificate_key %2/key.pem;\n"
                        "  proxy_pass 127.0.0.1:%3; } }\n")
                    .arg(QString::number(tlsPort_), dir_.path(), QString::number(port_));
    }
    // write() returns bytes, so the length is compared in UTF-8 and not in QString characters.
    return config.write(text.toUtf8()) == text.toUtf8().size();
}

bool LocalRtmpServer::writeCertificate() {
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
                   "-subj", "/CN=127.0.0.1", "-keyout", dir_.filePath("key.pem"), "-out", dir_.filePath("cert.pem")});
    return openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

void LocalRtmpServer::stop() {
    // Makes a second call harmless, such as the destructor's after a test has already stopped the
    // server.
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // A publisher that has just closed its connection may leave data in the socket
    // that nginx has not written into the recording yet: shut nginx down only once
    // it has seen every session end.
    for (int attempt = 0; attempt < kReadyAttempts && !everySessionEnded(dir_.filePath("error.log")); ++attempt)
        QThread::msleep(kReadyPollMs);
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void LocalRtmpServer::abort() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // There is no look at the log here, so a stream still arriving is cut off.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString LocalRtmpServer::recordingOf(const QString& streamName) const {
    // Must agree with record_path in writeConfig(); nginx names the file after the stream.
    return dir_.filePath("records/" + streamName + ".flv");
}

} // namespace lumora::recorder::test
