/*
 * Takes test pictures through the steps of a photo: a frame becomes a BGR picture, stillTarget()
 * settles name and encoding, writeStill() writes the file, and OpenCV reads it back. JPEG results
 * are compared within a bound, the PNG result exactly. Failures show in the return value and must
 * leave the folder empty.
 */
#include "lumora/controller/still_capture.h"

#include "still_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

namespace {

using namespace lumora::controller;
using namespace lumora::controller::test;

// Mean colour difference per channel, so JPEG losses stay below a small bound.
double meanDifference(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat diff;
    // Both pictures must have the same size and type, or OpenCV throws.
    cv::absdiff(a, b, diff);
    const cv::Scalar mean = cv::mean(diff);
    // Mean differences of 3, 6 and 9 in blue, green and red give 6.
    return (mean[0] + mean[1] + mean[2]) / 3;
}

TEST(StillFileTest, TheFrozenFrameDecodesBackWithItsSizeAndColours) {
    QTemporaryDir dir;
    const cv::Mat picture = quarterPicture(320, 180);
    const cv::Mat bgr = stillToBgr(i420Frame(picture));
    ASSERT_EQ(bgr.size(), picture.size());

    const QString path = dir.filePath("still.jpg");
    ASSERT_TRUE(writeStill(bgr, path, StillEncoding::Jpeg));

    const cv::Mat decoded = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
    ASSERT_EQ(decoded.size(), picture.size());
    // The bound covers two losses: the coarser colour of I420 and the JPEG compression.
    EXPECT_LT(meanDifference(decoded, picture), 6.0);
    // The quarters stay in their places.
    EXPECT_GT(decoded.at<cv::Vec3b>(150, 60)[0], 150);
    // at() takes the row first: row 30, column 260 lies in the upper right quarter and is checked
    // for green. The line above checks blue at row 150, column 60, in the lower left. A mirrored
    // picture or swapped channels would show here.
    EXPECT_GT(decoded.at<cv::Vec3b>(30, 260)[1], 150);
}

TEST(StillFileTest, AnExistingFileIsReplacedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("still.jpeg");
    // 1 MiB, far more than the new JPEG needs, so old bytes left behind it would show in the size.
    writeFile(path, QByteArray(1 << 20, 'x'));

    ASSERT_TRUE(writeStill(stillToBgr(i420Frame(quarterPicture(64, 36))), path, StillEncoding::Jpeg));
    EXPECT_LT(QFile(path).size(), 1 << 20);
    EXPECT_EQ(cv::imread(path.toStdString()).size(), cv::Size(64, 36));
}

TEST(StillFileTest, AnUnwritableTargetOrNoPictureIsAFailure) {
    QTemporaryDir dir;
    EXPECT_FALSE(writeStill(quarterPicture(64, 36), dir.filePath("missing/still.jpg"), StillEncoding::Jpeg));
    EXPECT_FALSE(writeStill(cv::Mat(), dir.filePath("still.png"), StillEncoding::Png));
    // A frame without data gives an empty picture, which writeStill() refuses as above.
    EXPECT_TRUE(stillToBgr(FrameData()).empty());
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
}

TEST(StillFileTest, APngPhotoKeepsItsPixels) {
    QTemporaryDir dir;
    const cv::Mat picture = quarterPicture(64, 36);
    const QString path = dir.filePath("still.png");
    // Written straight from the picture, without the lossy way through I420, so the difference can
    // be exactly 0.
    ASSERT_TRUE(writeStill(picture, path, StillEncoding::Png));
    EXPECT_EQ(meanDifference(cv::imread(path.toStdString(), cv::IMREAD_COLOR), picture), 0.0);
}

TEST(StillFileTest, TheChosenNameGetsTheExtensionOfItsKind) {
    struct Case {
        const char* chosen;
        bool pdf;
        const char* path;
        StillEncoding encoding;
    };
    // A known extension is kept in the case it was typed; other names get .jpg or .pdf appended,
    // so the .2 of v1.2 survives. With pdf set, .png no longer counts and the encoding is Jpeg.
    for (const Case& c : {Case{"/p/2026-12-31 19-37-44", false, "/p/2026-12-31 19-37-44.jpg", StillEncoding::Jpeg},
                          Case{"/p/a.jpg", false, "/p/a.jpg", StillEncoding::Jpeg},
                          Case{"/p/a.JPEG", false, "/p/a.JPEG", StillEncoding::Jpeg},
                          Case{"/p/a.png", false, "/p/a.png", StillEncoding::Png},
                          Case{"/p/a.pdf", false, "/p/a.pdf.jpg", StillEncoding::Jpeg},
                          Case{"/p/v1.2", false, "/p/v1.2.jpg", StillEncoding::Jpeg},
                          Case{"/p/2026-12-31 19-37-57", true, "/p/2026-12-31 19-37-57.pdf", StillEncoding::Jpeg},
                          Case{"/p/a.PDF", true, "/p/a.PDF", StillEncoding::Jpeg},
                          Case{"/p/a.png", true, "/p/a.png.pdf", StillEncoding::Jpeg}}) {
        const StillTarget target = stillTarget(c.chosen, c.pdf);
        EXPECT_EQ(target.path, QString(c.path)) << c.chosen;
        EXPECT_EQ(target.encoding, c.encoding) << c.chosen;
    }
}

TEST(StillFileTest, ThePicturesFolderIsCreatedWhereTheUserDirectoriesSay) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    const QString folder = picturesFolder();
    // The folder has been asked for by now, so the variables go back before later tests read them.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(folder, home.filePath("Pictures"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
