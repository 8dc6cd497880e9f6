/*
 * Pins down which URLs checkUrl accepts as a place to save to, and what it logs when it refuses
 * one. Folders are tested for taking a new file, while file paths and missing paths pass. The
 * tests compare folder listings and file contents around the call, so a trace left by the check
 * would be noticed. The refusals are also matched against the captured log.
 */
#include "lumora/controller/still_capture.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/testing/without_root.h"
#include "still_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::controller::checkUrl;
using namespace lumora::controller::test;

class CheckUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The log capture is one object shared by all tests; a message left by an earlier one
        // could satisfy a later contains().
        LogCapture::instance().clear();
    }
    QTemporaryDir dir;
};

TEST_F(CheckUrlTest, AWritableFolderPassesAndKeepsItsEntries) {
    // A file that is already there must survive the check with its name and content.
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
    // Passing is no promise that a save will work: here even the parent folder is missing.
    EXPECT_TRUE(checkUrl(QUrl::fromLocalFile(dir.filePath("missing/still.jpg"))));

    EXPECT_EQ(folderEntries(dir.path()), QStringList{"still.jpg"});
    EXPECT_EQ(readFile(file), QByteArray("old picture"));
}

TEST_F(CheckUrlTest, AnInvalidUrlIsRefusedWithItsText) {
    EXPECT_FALSE(checkUrl(QUrl()));
    // A space is not allowed in a host name, so QUrl holds this one as invalid though text was
    // given.
    EXPECT_FALSE(checkUrl(QUrl("http://exa mple.com/")));
    EXPECT_TRUE(LogCapture::instance().contains("Invalid URL: "));
}

TEST_F(CheckUrlTest, AFolderThatTakesNoNewFileIsRefused) {
    // Not even the superuser creates files in the process table's folder.
    const QUrl url = QUrl::fromLocalFile("/proc");
    EXPECT_FALSE(checkUrl(url));
    // The logged text has no space between the URL and "has", so the match is written the same
    // way.
    EXPECT_TRUE(LogCapture::instance().contains("Path: file:///prochas no rights"));
}

TEST_F(CheckUrlTest, AFolderWithoutWriteRightsIsRefused) {
    const QString locked = dir.filePath("locked");
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QDir().mkdir(open));
    // The parent is handed over too: a temporary folder is open to its owner alone, and another
    // user could not reach the two folders inside it.
    for (const QString& folder : {dir.path(), locked, open})
        ASSERT_TRUE(lumora::test::GiveToCheckingUser(folder.toStdString()));
    // 0500 leaves listing and entering but takes away writing, so only the creation of a file can
    // fail.
    ASSERT_EQ(::chmod(locked.toLocal8Bit().constData(), 0500), 0);

    lumora::test::ExpectWithoutRootRights([&] {
        LogCapture::instance().clear();
        const QUrl url = QUrl::fromLocalFile(locked);
        const bool refused = !checkUrl(url);
        const bool logged = LogCapture::instance().contains("Path: " + url.toString().toStdString() + "has no rights");
        // The same user may write next door: the refusal is the folder's rights.
        const bool openPasses = checkUrl(QUrl::fromLocalFile(open));
        // The three results leave the lambda as a single bool, so this line shows which of them
        // was wrong.
        std::cerr << "refused " << refused << ", logged " << logged << ", open folder passes " << openPasses << "\n";
        return refused && logged && openPasses;
    });
    ::chmod(locked.toLocal8Bit().constData(), 0700);
}

} // namespace
