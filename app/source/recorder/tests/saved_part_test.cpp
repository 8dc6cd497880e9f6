// What a recording cut off by a failed write keeps: the file as a full disk leaves it,
// cut at every kind of place a write can stop.
#include "lumora/recorder/saved_part.h"

#include "media_probe.h"
#include "simulated_recording.h"
#include "synthetic_media.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lumora::recorder {
namespace {

// Where each top-level fragment index of the file begins (its size field), found by its
// type, which no H.264 picture of the test's happens to spell out.
std::vector<qsizetype> fragmentStarts(const QByteArray& bytes) {
    std::vector<qsizetype> starts;
    // The condition at >= 4 ends the loop on the -1 of a search without a match, and also keeps
    // the start from becoming negative, as four size bytes must come before the type.
    for (qsizetype at = bytes.indexOf("moof"); at >= 4; at = bytes.indexOf("moof", at + 4)) {
        starts.push_back(at - 4);
    }
    return starts;
}

double probedSeconds(const QString& file) {
    // A file ffprobe cannot read yields an empty object and so a duration of 0.
    return test::probeStreams(file)["format"].toObject()["duration"].toString().toDouble();
}

// Records one file, then writes its first cutAt bytes to a new file for each case and compares
// what is kept with the fragment starts of the whole.
TEST(SavedPart, AFileCutAnywhereKeepsItsWholeFragmentsAndOnlyWhatPlays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath("whole.mp4");
    test::RecordingPlan plan;
    plan.width = 320;
    plan.height = 240;
    plan.durationMs = 2000;
    plan.withAudio = true;
    plan.canvas = [](int64_t ms) { return test::makeI420(320, 240, static_cast<int>(ms / 33)); };
    ASSERT_TRUE(test::recordSimulated(whole.toStdString(), plan).closed);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const std::vector<qsizetype> fragments = fragmentStarts(bytes);
    // The cases below use fragments[0] to fragments[3], so a shorter list has to end the test
    // here.
    ASSERT_GE(fragments.size(), 4u);
    const double wholeSeconds = probedSeconds(whole);

    // What must remain after the call: nothing playable, the cut file at its unchanged size, or
    // the file shortened to the start of a fragment.
    enum class Left { Nothing, AsItIs, CutToFragment };
    struct Case {
        const char* what;
        qsizetype cutAt;
        Left left;
        // Where the cut file must end: at the fragment that begins there.
        size_t endsBeforeFragment = 0;
    };
    // Twenty bytes past a start lie within the index, the middle between two starts within the
    // pictures. A broken first fragment stays if some of its pictures are there, since nothing
    // whole comes before it. Later a broken fragment is dropped entirely, even when a single byte
    // is missing, as in the cut at fragments[3] - 1.
    const Case cases[] = {
        {"an empty file", 0, Left::Nothing},
        {"part of the file type", 10, Left::Nothing},
        {"a header without a picture", fragments[0], Left::Nothing},
        {"the first fragment's index cut short", fragments[0] + 20, Left::Nothing},
        {"the first fragment's pictures cut short", (fragments[0] + fragments[1]) / 2, Left::AsItIs},
        {"inside the third fragment's index", fragments[2] + 20, Left::CutToFragment, 2},
        {"inside the third fragment's pictures", (fragments[2] + fragments[3]) / 2, Left::CutToFragment, 2},
        {"just before the fourth fragment", fragments[3] - 1, Left::CutToFragment, 2},
        {"the whole file", bytes.size(), Left::AsItIs},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString cut = dir.filePath(QString("cut%1.mp4").arg(n++));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(c.cutAt));
        out.close();

        const SavedPart part = keepWholeFragments(cut);
        EXPECT_EQ(part.playable, c.left != Left::Nothing) << c.what;
        if (c.left == Left::Nothing) {
            EXPECT_EQ(part.milliseconds, 0) << c.what;
            continue;
        }
        // A cut at fragments[2] + 20 must leave exactly fragments[2] bytes, that is the header and
        // the first two fragments.
        const qint64 expectedSize = c.left == Left::AsItIs ? c.cutAt : fragments[c.endsBeforeFragment];
        EXPECT_EQ(QFileInfo(cut).size(), expectedSize) << c.what;
        EXPECT_GT(part.milliseconds, 0) << c.what;
        // The half first fragment is left out of these checks: it is kept with its picture data
        // ending early, so ffprobe may well complain about it.
        if (c.left == Left::CutToFragment || c.cutAt == bytes.size()) {
            EXPECT_EQ(test::probeComplaints(cut), QString()) << c.what;
            EXPECT_NEAR(probedSeconds(cut), part.milliseconds / 1000.0, 0.05) << c.what;
        }
    }
    EXPECT_NEAR(wholeSeconds, 2.0, 0.1);
}

TEST(SavedPart, AFileThatIsNoRecordingPlaysNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("notes.mp4");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all, only some text of the user's\n");
    file.close();
    EXPECT_FALSE(keepWholeFragments(text).playable);
    // The text written above is 51 bytes long, so this size means that the file was left as it
    // was.
    EXPECT_EQ(QFileInfo(text).size(), 51) << "a file it cannot read is never cut";
    // A missing file gives the same answer as an unreadable one: not playable.
    EXPECT_FALSE(keepWholeFragments(dir.filePath("missing.mp4")).playable);
}

} // namespace
} // namespace lumora::recorder
