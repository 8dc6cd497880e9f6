// Pictures and file looks shared by the still-capture tests.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumora::controller::test {

// A BGR picture of four coloured quarters, so a decoded still can be checked by place.
inline cv::Mat quarterPicture(int width, int height) {
    // Scalars are in blue, green, red order: the fill makes the top-left quarter red, then the
    // others become green, blue and light grey. Each second half takes the remainder, so a width
    // of 5 splits into 2 and 3 with no gap.
    cv::Mat picture(height, width, CV_8UC3, cv::Scalar(40, 40, 200));
    picture(cv::Rect(width / 2, 0, width - width / 2, height / 2)).setTo(cv::Scalar(40, 200, 40));
    picture(cv::Rect(0, height / 2, width / 2, height - height / 2)).setTo(cv::Scalar(200, 40, 40));
    picture(cv::Rect(width / 2, height / 2, width - width / 2, height - height / 2)).setTo(cv::Scalar(220, 220, 220));
    return picture;
}

inline FrameData i420Frame(const cv::Mat& bgr) {
    FrameData frame;
    frame.width = bgr.cols;
    frame.height = bgr.rows;
    // I420 puts the chroma planes below the luma in one channel: a 4 by 4 picture gives an image
    // of 6 rows. The frame's height is therefore taken from the source picture. Both sides must be
    // even.
    cv::cvtColor(bgr, frame.image, cv::COLOR_BGR2YUV_I420);
    frame.valid = true;
    return frame;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline QStringList folderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace lumora::controller::test
