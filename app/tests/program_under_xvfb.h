// What the picture tests add to the shared private home: a run of LumoraVideo with two
// pattern cameras started from initial settings, reading the virtual camera as an
// application does, and measures of screenshots.
#pragma once

#include "program_test_support.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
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

    // The virtual camera's waiting picture: black (luma 16, chroma 128 throughout), what
    // a reader gets until frames of the program reach it. The program sends frames only
    // once it sees a reader, which it looks for a few times a second, so a reader that
    // has just opened the camera meets a few of them first.
    static bool isWaitingPicture(const QByteArray& frame) {
        for (qsizetype i = 0; i < frame.size(); ++i) {
            if (uchar(frame[i]) != (i % 2 == 0 ? 16 : 128))
                return false;
        }
        return !frame.isEmpty();
    }

    // The frames after the waiting pictures a read starts with: the program's.
    std::vector<QByteArray> programFrames() const {
        const auto first = std::find_if_not(frames.begin(), frames.end(), isWaitingPicture);
        return {first, frames.end()};
    }
};

// The luma of one captured frame, as a grey picture.
inline QImage lumaPicture(const Capture& capture, const QByteArray& frame) {
    QImage picture(capture.width, capture.height, QImage::Format_Grayscale8);
    for (int y = 0; y < capture.height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < capture.width; ++x)
            row[x] = uchar(frame[(qsizetype(y) * capture.width + x) * 2]);
    }
    return picture;
}

// A camera picture in both screenshots, and how it changed: the pattern is strongly
// coloured where the interface is grey, dark or one accent blue.
struct PictureChange {
    double pictureShare = 0; // of the screen: strongly coloured in both
    double changedShare = 0; // of those pixels: clearly different
};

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
        if (!home_.prepare(2))
            return false;
        for (const auto& [key, value] : settings) {
            if (!home_.setSetting(key, value))
                return false;
        }
        return true;
    }

    QProcess& program() { return program_; }
    const ProgramHome& home() const { return home_; }
    QString homePath(const QString& relative) const { return home_.filePath(relative); }

    void start(const QString& path) {
        program_.setProcessEnvironment(home_.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(path, {});
    }

    void killIfRunning() { program_test::killIfRunning(program_); }

    // `count` samples of the virtual camera, as an application reads them.
    Capture capture(const QString& tool, int count) {
        QProcess reader;
        reader.setProcessEnvironment(home_.environment());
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

    QString readLog() const { return home_.readLog(); }

private:
    ProgramHome home_;
    QProcess program_;
    int captures_ = 0;
};

} // namespace program_test
