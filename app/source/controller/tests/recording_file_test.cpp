/*
 * Checks where a recording is put while it runs and where it is kept: the per-user folder, the
 * name in the videos folder and the creation of the file itself. The refusal tests plant something
 * at the expected name first and then look for an empty path or false. Files are made inside
 * temporary folders, and the videos test points HOME at one for the length of the call.
 */
#include "lumora/controller/recording_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using lumora::controller::createRecordingFile;
using lumora::controller::keptRecordingPath;
using lumora::controller::recordingFolder;

QString ownFolderName(const QTemporaryDir& dir) {
    // For user id 1000 this is LumoraVideo-1000 inside the folder.
    return dir.filePath("LumoraVideo-" + QString::number(::getuid()));
}

TEST(RecordingFolder, IsMadeForTheOwnerAloneAndReused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = recordingFolder(dir.path());
    ASSERT_EQ(folder, ownFolderName(dir));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(recordingFolder(dir.path()), folder);
}

TEST(RecordingFolder, WhatOthersCouldReachIsRefused) {
    struct Case {
        const char* what;
        bool needsRoot;
        // Puts something at name, the path recordingFolder() would use; dir gives room for helpers
        // beside it.
        std::function<void(const QString& name, const QTemporaryDir& dir)> plant;
    };
    // mkdir() cuts its mode by the umask, so the open folder gets its 0777 from a chmod()
    // afterwards.
    const Case cases[] = {
        {"folder open to others", false,
         [](const QString& name, const QTemporaryDir&) {
             ::mkdir(QFile::encodeName(name).constData(), 0700);
             ::chmod(QFile::encodeName(name).constData(), 0777);
         }},
        {"link to another folder", false,
         [](const QString& name, const QTemporaryDir& dir) {
             // The target is the user's own folder with mode 0700, so the link alone is the reason
             // for the refusal.
             QDir(dir.path()).mkdir("elsewhere");
             ::chmod(QFile::encodeName(dir.filePath("elsewhere")).constData(), 0700);
             QFile::link(dir.filePath("elsewhere"), name);
         }},
        {"plain file", false,
         [](const QString& name, const QTemporaryDir&) {
             QFile file(name);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"another user's folder", true,
         [](const QString& name, const QTemporaryDir&) {
             ::mkdir(QFile::encodeName(name).constData(), 0700);
             ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 54321, 54321), 0);
         }},
    };
    for (const Case& c : cases) {
        // Only a privileged run can give a folder away.
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // A new folder for each case, so nothing planted earlier is still at the name.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        c.plant(ownFolderName(dir), dir);
        EXPECT_TRUE(recordingFolder(dir.path()).isEmpty()) << c.what;
    }
}

TEST(KeptRecordingPath, IsTheProposedNameInTheVideosFolder) {
    EXPECT_EQ(keptRecordingPath("/tmp/LumoraVideo-0/2027-01-01 11-45-29_temp.mp4", "/home/u/Videos"),
              "/home/u/Videos/2027-01-01 11-45-29.mp4");
    // The ending _temp goes but the dot inside a.b stays. A name without _temp is kept, and an
    // empty videos folder gives an empty path.
    EXPECT_EQ(keptRecordingPath("/tmp/a.b_temp.mp4", "/home/u/Videos"), "/home/u/Videos/a.b.mp4");
    EXPECT_EQ(keptRecordingPath("/tmp/other.mp4", "/v"), "/v/other.mp4");
    EXPECT_EQ(keptRecordingPath("/tmp/x_temp.mp4", ""), "");
}

// Made before the save dialog opens in it: Qt's own dialog lists the working folder for a
// folder that does not exist, under that folder's name.
TEST(VideosFolder, IsCreatedWhereTheUserDirectoriesSay) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // No config folder exists in the new home, so no user directory settings are found and the
    // default name Videos applies.
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    const QString folder = lumora::controller::videosFolder();
    // Put back before the checks, because the environment belongs to the whole process.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(folder, home.filePath("Videos"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(RecordingFile, IsCreatedOnlyWhereNothingIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(createRecordingFile(dir.filePath("new.mp4")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("new.mp4")));

    QFile existing(dir.filePath("existing.mp4"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    EXPECT_FALSE(createRecordingFile(existing.fileName()));
    // Still the 4 bytes of "keep": the file was refused without being truncated.
    EXPECT_EQ(QFileInfo(existing.fileName()).size(), 4);

    // A planted link is never followed, so its target is never created or truncated.
    ASSERT_TRUE(QFile::link(dir.filePath("victim"), dir.filePath("planted.mp4")));
    // The target does not exist, so a check that follows links would find the name free and a
    // plain create would make the target.
    EXPECT_FALSE(createRecordingFile(dir.filePath("planted.mp4")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("victim")));
}

} // namespace
