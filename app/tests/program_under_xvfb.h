// What the Xvfb program tests share: a private home for one run of LumoraVideo with
// pattern cameras, reading the virtual camera as an application does, the program's
// log, and measures of screenshots.
#pragma once

#include "lumora/base/data_paths.h"
#include "program_output_checks.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace program_test {

// Raw YUY2 frames as vcam_capture writes them.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<QByteArray> frames;

    // Mean absolute difference of the luma of two frames.
    static double lumaDistance(const QByteArray& a, const QByteArray& b) {
        double sum = 0;
        for (qsizetype i = 0; i < a.size(); i += 2)
            sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
        return sum / double(a.size() / 2);
    }
};

// A camera picture in both screenshots, and how it changed: the pattern is strongly
// coloured where the interface is grey, dark or one accent blue.
struct PictureChange {
    double pictureShare = 0; // of the screen: strongly coloured in both
    double changedShare = 0; // of those pixels: clearly different
};

inline bool stronglyColoured(QRgb pixel) {
    return QColor(pixel).hsvSaturation() >= 100;
}

inline PictureChange pictureChange(const QImage& a, const QImage& b) {
    PictureChange change;
    if (a.size() != b.size() || a.isNull())
        return change;
    qint64 picture = 0;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (!stronglyColoured(rowA[x]) || !stronglyColoured(rowB[x]))
                continue;
            ++picture;
            const int d = std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                          std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
            changed += d > 24 ? 1 : 0;
        }
    }
    change.pictureShare = double(picture) / double(qint64(a.width()) * a.height());
    change.changedShare = picture > 0 ? double(changed) / double(picture) : 0;
    return change;
}


// One run of the program in a temporary home, and the virtual camera's reader.
class ProgramRun {
public:
    // `settings` are written into the program's settings file before it starts.
    bool prepare(const std::vector<std::pair<QString, QVariant>>& settings = {}) {
        if (!home_.isValid() || !QDir().mkpath(home_.filePath("tmp")))
            return false;
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "xcb");
        env_.insert("XDG_DATA_HOME", home_.filePath("data"));
        env_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env_.insert("LUMORA_RUNTIME_DIR", home_.filePath("run"));
        env_.insert("LUMORA_REGISTRY_DIR", home_.filePath("registry"));
        env_.insert("TMPDIR", home_.filePath("tmp"));
        // The frame ring of this run only, shared by the program and the reader.
        env_.insert("LUMORA_SHM_NAMESPACE", QString("pattern%1").arg(QCoreApplication::applicationPid()));
        env_.insert("LUMORA_PATTERN_CAMERAS", "2");

        // Not a first start: the tutorial would cover the camera pictures.
        QSettings file(home_.filePath("data/VE Rud/TQ Lumora Video/VE Rud/TQ Lumora Video.ini"), QSettings::IniFormat);
        file.setValue("version", QString(kSettingsVersion));
        file.setValue("appSettings/isFirstStart", false);
        for (const auto& [key, value] : settings)
            file.setValue(key, value);
        file.sync();
        return file.status() == QSettings::NoError;
    }

    QProcess& program() { return program_; }
    QString homePath(const QString& relative) const { return home_.filePath(relative); }
    void setEnvironment(const QString& name, const QString& value) { env_.insert(name, value); }

    void start(const QString& path) {
        program_.setProcessEnvironment(env_);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(path, {});
    }

    void killIfRunning() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

    // `count` samples of the virtual camera, as an application reads them.
    Capture capture(const QString& tool, int count) {
        QProcess reader;
        reader.setProcessEnvironment(env_);
        const QString file = home_.filePath(QString("vcam%1.yuv").arg(++captures_));
        reader.start(tool, {QString::number(count), file});
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
            return {};
        // It names the size it was given in the ffmpeg line it prints.
        static const QRegularExpression size(QStringLiteral(R"(-video_size (\d+)x(\d+))"));
        const QRegularExpressionMatch match = size.match(QString::fromUtf8(reader.readAllStandardOutput()));
        Capture result;
        if (!match.hasMatch())
            return result;
        result.width = match.captured(1).toInt();
        result.height = match.captured(2).toInt();
        QFile raw(file);
        if (!raw.open(QIODevice::ReadOnly))
            return result;
        const qsizetype frameBytes = qsizetype(result.width) * result.height * 2;
        while (frameBytes > 0) {
            QByteArray frame = raw.read(frameBytes);
            if (frame.size() != frameBytes)
                break;
            result.frames.push_back(std::move(frame));
        }
        return result;
    }

    QString readLog() const {
        const QDir logs(home_.filePath("data/TQ/LumoraVideo/logs"));
        const QStringList users = logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (users.isEmpty())
            return {};
        QFile file(logs.filePath(users[0] + "/tqlv.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }


private:
    QTemporaryDir home_;
    QProcessEnvironment env_;
    QProcess program_;
    int captures_ = 0;
};

} // namespace program_test
