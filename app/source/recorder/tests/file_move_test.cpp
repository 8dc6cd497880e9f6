/*
 * Checks that moving a file replaces an existing target only with consent, and that a refused or
 * failed move leaves the source in place. One table of cases runs twice, within one file system
 * and across two, since a plain rename cannot cross that border and the content has to be copied.
 * The second run is skipped where no other file system is at hand.
 */
#include "lumora/recorder/file_move.h"

#include "lumora/testing/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

using lumora::recorder::moveFile;
using lumora::test::ReadText;
using lumora::test::TempDir;
using lumora::test::WriteText;

namespace {

QString q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A folder on another file system than the test's temporary folder, when the machine has one.
std::optional<QTemporaryDir> otherFileSystemFolder(const std::filesystem::path& near) {
    struct stat here {
    }, there{};
    // Differing device numbers prove that the two folders lie on different file systems; equal
    // ones would only repeat the first test.
    if (::stat("/dev/shm", &there) != 0 || ::stat(near.c_str(), &here) != 0 || here.st_dev == there.st_dev) {
        return std::nullopt;
    }
    // The folder is removed together with this object, so the caller must keep it for as long as
    // it uses the path.
    std::optional<QTemporaryDir> folder(std::in_place, "/dev/shm/lumora-move-test-XXXXXX");
    if (!folder->isValid()) {
        return std::nullopt;
    }
    return folder;
}

struct MoveCase {
    const char* what;
    bool occupied;
    bool replace;
    bool moved;
};
const MoveCase moveCases[] = {
    {"free target", false, false, true},
    {"existing target kept without consent", true, false, false},
    {"existing target replaced with consent", true, true, true},
};

void checkMoves(const std::filesystem::path& sourceFolder, const QString& targetFolder) {
    for (const MoveCase& c : moveCases) {
        const auto source = sourceFolder / (std::string(c.what) + ".mp4");
        const QString target = targetFolder + "/" + c.what + " final.mp4";
        WriteText(source, "recording");
        // Clears the target first, so that a case decides alone whether one exists.
        QFile::remove(target);
        if (c.occupied) {
            WriteText(target.toStdString(), "older");
        }
        const QString failure = moveFile(q(source), target, c.replace);
        EXPECT_EQ(failure.isEmpty(), c.moved) << c.what << ": " << failure.toStdString();
        // The source must vanish exactly when the move succeeds; a refusal keeps both files, the
        // target still reading "older".
        EXPECT_EQ(std::filesystem::exists(source), !c.moved) << c.what;
        EXPECT_EQ(ReadText(target.toStdString()), c.moved ? "recording" : "older") << c.what;
        // Nothing half-copied is left beside the target.
        const QStringList left = QDir(targetFolder).entryList({".lumora-move-*"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << c.what;
    }
}

} // namespace

TEST(FileMove, OnOneFileSystemReplacesOnlyWithConsent) {
    TempDir dir;
    std::filesystem::create_directory(dir / "Videos");
    checkMoves(dir.path(), q(dir / "Videos"));
}

TEST(FileMove, AcrossFileSystemsReplacesOnlyWithConsent) {
    TempDir dir;
    auto other = otherFileSystemFolder(dir.path());
    if (!other) {
        GTEST_SKIP() << "no second file system here";
    }
    checkMoves(dir.path(), other->path());
}

TEST(FileMove, AMissingFolderFailsAndKeepsTheSource) {
    TempDir dir;
    WriteText(dir / "take.mp4", "recording");
    // Consent to replace is given, so only the missing folder can be the reason for the failure.
    const QString failure = moveFile(q(dir / "take.mp4"), q(dir / "missing" / "take.mp4"), true);
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(ReadText(dir / "take.mp4"), "recording");
}
