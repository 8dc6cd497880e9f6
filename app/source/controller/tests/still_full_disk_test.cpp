// Photos and PDFs on a disk that fills up while they are written: nothing of them is
// left, a file already at the name stays as it was, and the failure carries the
// system's own reason.
#include "lumora/controller/pdf_writer.h"
#include "lumora/controller/still_capture.h"

#include "lumora/testing/small_file_system.h"
#include "still_test_support.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

using namespace lumora::controller;
using namespace lumora::controller::test;
using lumora::test::SmallFileSystem;

// Noise compresses badly: its JPEG is far larger than the room left, so the disk fills
// in the middle of the file.
cv::Mat noisePicture() {
    // Rows come first: 360 by 640 pixels of 3 bytes are 691200 bytes raw, against the 16 KiB left
    // free in the test below.
    cv::Mat picture(360, 640, CV_8UC3);
    // The upper bound is exclusive, so values run from 0 to 255.
    cv::randu(picture, 0, 256);
    return picture;
}

QString inside(const SmallFileSystem& disk, const char* name) {
    return QString::fromStdString((disk.path() / name).string());
}

std::string entries(const SmallFileSystem& disk) {
    return folderEntries(QString::fromStdString(disk.path().string())).join(", ").toStdString();
}

TEST(StillFullDiskTest, AWriteThatRunsOutOfRoomLeavesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        bool pdf;
        StillEncoding encoding;
        SmallFileSystem::Kind kind;
    };
    const cv::Mat picture = noisePicture();
    for (const Case& c : {Case{"still.jpg", false, StillEncoding::Jpeg, SmallFileSystem::Kind::Tmpfs},
                          Case{"still.pdf", true, StillEncoding::Jpeg, SmallFileSystem::Kind::Tmpfs},
                          Case{"still.png", false, StillEncoding::Png, SmallFileSystem::Kind::FileSizeLimit},
                          Case{"still.pdf", true, StillEncoding::Jpeg, SmallFileSystem::Kind::FileSizeLimit}}) {
        SmallFileSystem disk(512 * 1024, c.kind);
        SCOPED_TRACE(std::string(c.name) +
                     (disk.kind() == SmallFileSystem::Kind::Tmpfs ? " on a tmpfs" : " under a limit"));
        const QString path = inside(disk, c.name);
        // Written before the disk is filled, while there is still room for it.
        writeFile(path, "earlier");
        disk.fillLeaving(16 * 1024);

        const SaveResult result = c.pdf ? writePdf({picture}, path) : writeStill(picture, path, c.encoding);
        EXPECT_FALSE(result);
        // The expected code comes from the disk because a full tmpfs and a size limit fail with
        // different errors.
        EXPECT_EQ(result.error, disk.fullError());
        EXPECT_EQ(result.reason(), QString::fromLocal8Bit(std::strerror(disk.fullError())));
        EXPECT_EQ(readFile(path), QByteArray("earlier"));
        // The target is the one name in the folder: a temporary file left beside it would show
        // here.
        EXPECT_EQ(entries(disk), c.name);
    }
}

// The reason is the C library's text in the user's language, not a fixed English one.
TEST(StillFullDiskTest, TheReasonReadsInTheUsersLanguage) {
    // Copied into a string, as a later setlocale() may overwrite the text behind the returned
    // pointer.
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    const std::string characters = std::setlocale(LC_CTYPE, nullptr);
    const std::string english = std::strerror(ENOSPC);
    // A locale can be installed without the C library's translations; strerror() then still gives
    // the text from before, and the test is skipped. LC_CTYPE is set too, since it decides the
    // encoding of the text.
    if (std::setlocale(LC_MESSAGES, "de_DE.UTF-8") == nullptr || std::setlocale(LC_CTYPE, "de_DE.UTF-8") == nullptr ||
        std::strerror(ENOSPC) == english) {
        // GTEST_SKIP() returns from the test, so the locale goes back first.
        std::setlocale(LC_MESSAGES, messages.c_str());
        std::setlocale(LC_CTYPE, characters.c_str());
        GTEST_SKIP() << "no German locale with the C library's German messages";
    }
    SaveResult result;
    // Kept outside the block, as the disk is gone when the text is compared.
    bool tmpfs = false;
    {
        SmallFileSystem disk(256 * 1024);
        tmpfs = disk.kind() == SmallFileSystem::Kind::Tmpfs;
        disk.fill();
        result = writeStill(noisePicture(), inside(disk, "still.jpg"), StillEncoding::Jpeg);
    }
    // Asked for while the German locale is still set; the locale goes back before the check.
    const QString reason = result.reason();
    std::setlocale(LC_MESSAGES, messages.c_str());
    std::setlocale(LC_CTYPE, characters.c_str());
    EXPECT_EQ(reason, tmpfs ? QString::fromUtf8("Auf dem Gerät ist kein Speicherplatz mehr verfügbar")
                            : QString::fromUtf8("Die Datei ist zu groß"));
}

TEST(StillFullDiskTest, WithRoomEnoughTheFileIsWholeAndKeepsItsRights) {
    // Room for the old photo, its replacement and the PDF together; the raw picture is about 0.7
    // MB.
    SmallFileSystem disk(2 * 1024 * 1024);
    const cv::Mat picture = noisePicture();
    const QString photo = inside(disk, "still.png");
    writeFile(photo, "earlier");
    // The new photo has to take over this mode from the file it replaces.
    ASSERT_EQ(::chmod(photo.toLocal8Bit().constData(), 0640), 0);

    const SaveResult saved = writeStill(picture, photo, StillEncoding::Png);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.reason().isEmpty());
    cv::Mat diff;
    cv::absdiff(cv::imread(photo.toStdString()), picture, diff);
    // countNonZero() takes a single channel, so reshape(1) lays the three colours side by side. 0
    // means no value changed.
    EXPECT_EQ(cv::countNonZero(diff.reshape(1)), 0);
    struct stat info {};
    ASSERT_EQ(::stat(photo.toLocal8Bit().constData(), &info), 0);
    // 07777 also takes in the set-id and sticky bits, so none of them may have appeared.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    ASSERT_TRUE(writePdf({picture}, inside(disk, "still.pdf")));
    EXPECT_TRUE(readFile(inside(disk, "still.pdf")).startsWith("%PDF-"));
    // Listed in name order, with no temporary file left from either write.
    EXPECT_EQ(entries(disk), "still.pdf, still.png");
}

} // namespace
