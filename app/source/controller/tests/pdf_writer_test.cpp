/*
 * Writes PDFs with writePdf() and checks them from outside: pdfinfo gives the page size, pdfimages
 * the embedded picture, and the raw file the matrix it is drawn with. The page cases go through
 * these three checks and need both tools installed. The later tests hand writePdf() targets or
 * pictures it has to refuse, then check that the folder and an earlier document are as before.
 */
#include "lumora/controller/pdf_writer.h"

#include "lumora/testing/without_root.h"
#include "still_test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>

namespace {

using namespace lumora::controller;
using namespace lumora::controller::test;

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // EXPECT and not ASSERT, because ASSERT returns no value and cannot be used in a function with
    // a result. A tool that cannot be started fails here as well.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PageSize {
    double width = 0;
    double height = 0;
};

PageSize pdfPageSize(const QString& path) {
    const QString info = runTool("pdfinfo", {path});
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    EXPECT_TRUE(match.hasMatch()) << info.toStdString();
    // Without a match both captures are empty and become 0, so the size checks fail too.
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// Pixel size of the one embedded picture, and that it is a JPEG.
cv::Size pdfImageSize(const QString& path) {
    const QStringList lines = runTool("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    // pdfimages prints two header lines and then a line per picture, so three lines mean one
    // picture.
    EXPECT_EQ(lines.size(), 3) << "one picture expected";
    if (lines.size() < 3) {
        return {};
    }
    // Columns count from 0: 3 is the width, 4 the height and 8 the encoding.
    const QStringList columns = lines[2].split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(columns.value(8), "jpeg");
    return {columns.value(3).toInt(), columns.value(4).toInt()};
}

// The drawing matrix of the picture in the page's content: size and lower-left corner.
struct Drawn {
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
};

Drawn pdfDrawnPicture(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so binary data cannot upset the search. The
    // matrix is found only while the page content is stored uncompressed.
    const QString content = QString::fromLatin1(file.readAll());
    // Matches for example "822 0 0 462 10 66.6 cm": width, height, then x and y. The zeros mean no
    // rotation.
    const auto match = QRegularExpression(R"(([\d.]+) 0 0 ([\d.]+) ([-\d.]+) ([-\d.]+) cm)").match(content);
    EXPECT_TRUE(match.hasMatch());
    return {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
            match.captured(4).toDouble()};
}

struct PageCase {
    const char* name;
    int width;
    int height;
    bool landscape;
    // Expected drawn size; x or y below 0 means centred on that axis.
    int drawnWidth;
    int drawnHeight;
    double x;
    double y;
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class PdfPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PdfPageTest, ThePictureSitsOnAnA4PageAsPlaced) {
    const PageCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("still.pdf");
    ASSERT_TRUE(writePdf({quarterPicture(c.width, c.height)}, path));

    const PageSize page = pdfPageSize(path);
    EXPECT_NEAR(page.width, c.landscape ? 841.89 : 595.276, 0.01);
    EXPECT_NEAR(page.height, c.landscape ? 595.276 : 841.89, 0.01);

    // The picture is scaled before it is embedded: its size in pixels equals its drawn size in
    // points.
    EXPECT_EQ(pdfImageSize(path), cv::Size(c.drawnWidth, c.drawnHeight));
    const Drawn drawn = pdfDrawnPicture(path);
    EXPECT_EQ(drawn.width, c.drawnWidth);
    EXPECT_EQ(drawn.height, c.drawnHeight);
    // 1920 by 1080 is drawn 462 high on a page 595.276 high, so y is (595.276 - 462) / 2 = 66.6.
    // The margin of 0.5 allows for rounding to whole points.
    EXPECT_NEAR(drawn.x, c.x >= 0 ? c.x : (page.width - c.drawnWidth) / 2, 0.5);
    EXPECT_NEAR(drawn.y, c.y >= 0 ? c.y : (page.height - c.drawnHeight) / 2, 0.5);
    // Inside the page on every side.
    EXPECT_GE(drawn.x, 0);
    EXPECT_GE(drawn.y, 0);
    EXPECT_LE(drawn.x + drawn.width, page.width);
    EXPECT_LE(drawn.y + drawn.height, page.height);
}

// 800 by 700 scaled to a width of 821.89 would be 719 high, more than the 575.28 there is, so the
// height decides: 575 high and 800 * 575.28 / 700 = 657 wide. 640 by 360 fits as it is and is not
// enlarged.
INSTANTIATE_TEST_SUITE_P(Pages, PdfPageTest,
                         ::testing::Values(
                             // Scaled to the page width less 20, 10 from the left, centred vertically.
                             PageCase{"FullHdLandscape", 1920, 1080, true, 822, 462, 10, -1},
                             PageCase{"SmallLandscapeUnscaled", 640, 360, true, 640, 360, -1, -1},
                             // Scaled to the page height less 20, 10 above the bottom, centred horizontally.
                             PageCase{"FullHdPortrait", 1080, 1920, false, 462, 822, -1, 10},
                             // Too wide or too tall for the other side: the tighter side decides.
                             PageCase{"NarrowButTallLandscape", 800, 700, true, 657, 575, -1, 10},
                             PageCase{"VeryWideLandscape", 4000, 500, true, 822, 103, 10, -1},
                             PageCase{"AlmostSquarePortrait", 1000, 1001, false, 575, 576, 10, -1},
                             PageCase{"TallerThanThePagePortrait", 500, 1000, false, 411, 822, -1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfWriterTest, AnUnopenableTargetIsAFailureAndLeavesNothing) {
    QTemporaryDir dir;
    EXPECT_FALSE(writePdf({quarterPicture(64, 36)}, dir.filePath("missing/still.pdf")));
    // /proc takes no new files even from root, so this fails in a privileged run too.
    EXPECT_FALSE(writePdf({quarterPicture(64, 36)}, "/proc/still.pdf"));
    EXPECT_FALSE(writePdf({cv::Mat()}, dir.filePath("still.pdf")));
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
}

TEST(PdfWriterTest, AFailedDocumentNeverTouchesTheTarget) {
    QTemporaryDir dir;
    const QString path = dir.filePath("still.pdf");
    writeFile(path, "earlier document");

    // The second picture is the bad one, so a good page comes before the failure.
    EXPECT_FALSE(writePdf({quarterPicture(64, 36), cv::Mat()}, path));
    EXPECT_EQ(readFile(path), QByteArray("earlier document"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"still.pdf"});
}

TEST(PdfWriterTest, AFailedWriteKeepsTheFileThatWasThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("still.pdf");
    writeFile(path, "earlier document");
    for (const QString& entry : {dir.path(), path})
        ASSERT_TRUE(lumora::test::GiveToCheckingUser(entry.toStdString()));
    // Takes away the right to make new files in the folder. It comes back after the check, as
    // QTemporaryDir cannot empty a folder it may not write to.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0500), 0);

    // Root passes over permission bits, so the write is tried without root rights. Both results
    // are printed because the returned bool cannot tell which one failed.
    lumora::test::ExpectWithoutRootRights([&path] {
        const bool failed = !writePdf({quarterPicture(64, 36)}, path);
        const bool kept = readFile(path) == QByteArray("earlier document");
        std::cerr << "failed " << failed << ", earlier document kept " << kept << "\n";
        return failed && kept;
    });
    ::chmod(dir.path().toLocal8Bit().constData(), 0700);
    EXPECT_EQ(readFile(path), QByteArray("earlier document"));
}

} // namespace
