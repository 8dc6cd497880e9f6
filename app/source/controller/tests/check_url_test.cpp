#include "lumora/controller/still_capture.h"

#include "lumora/cameras/testing/log_capture.h"
#include "still_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::controller::checkUrl;
using namespace lumora::controller::test;

class CheckUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        LogCapture::instance().clear();
    }
    QTemporaryDir dir;
};

TEST_F(CheckUrlTest, AWritableFolderPassesAndKeepsItsEntries) {
    writeFile(dir.filePath("~tmp41"), "kept");
    const QStringList before = folderEntries(dir.path());

    EXPECT_TRUE(checkUrl(QUrl::fromLocalFile(dir.path())));

    EXPECT_EQ(folderEntries(dir.path()), before);
    EXPECT_EQ(readFile(dir.filePath("~tmp41")), QByteArray("kept"));
}

TEST_F(CheckUrlTest, FilesAndMissingPathsPassWithoutTouchingTheDisk) {
    const QString file = dir.filePath("still.jpg");
    writeFile(file, "old picture");

    EXPECT_TRUE(checkUrl(QUrl::fromLocalFile(file)));
    EXPECT_TRUE(checkUrl(QUrl::fromLocalFile(dir.filePath("missing/still.jpg"))));

    EXPECT_EQ(folderEntries(dir.path()), QStringList{"still.jpg"});
    EXPECT_EQ(readFile(file), QByteArray("old picture"));
}

TEST_F(CheckUrlTest, AnInvalidUrlIsRefusedWithItsText) {
    EXPECT_FALSE(checkUrl(QUrl()));
    EXPECT_FALSE(checkUrl(QUrl("http://exa mple.com/")));
    EXPECT_TRUE(LogCapture::instance().contains("Invalid URL: "));
}

TEST_F(CheckUrlTest, AFolderThatTakesNoNewFileIsRefused) {
    // Not even the superuser creates files in the process table's folder.
    const QUrl url = QUrl::fromLocalFile("/proc");
    EXPECT_FALSE(checkUrl(url));
    EXPECT_TRUE(LogCapture::instance().contains("Path: file:///prochas no rights"));
}

TEST_F(CheckUrlTest, AFolderWithoutWriteRightsIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(::chmod(locked.toLocal8Bit().constData(), 0500), 0);

    const QUrl url = QUrl::fromLocalFile(locked);
    EXPECT_FALSE(checkUrl(url));
    EXPECT_TRUE(LogCapture::instance().contains("Path: " + url.toString().toStdString() + "has no rights"));
    ::chmod(locked.toLocal8Bit().constData(), 0700);
}

} // namespace
