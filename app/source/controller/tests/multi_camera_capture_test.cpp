/*
 * Drives the controller from a delivered camera frame to a saved photo or PDF. A frame goes
 * through the canvas, capture() freezes it into a buffer, and an export writes that buffer to the
 * chosen URL. The tests follow the buffer closely: an export that gets as far as writing empties
 * it, whether or not it succeeds, while a target refused beforehand leaves it for another try.
 * Each test has its own controller and temporary folder but shares the log capture, which is
 * cleared first.
 */
#include "multi_camera_fixture.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/controller/still_capture.h"
#include "lumora/testing/small_file_system.h"
#include "still_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>

#include <cstring>

namespace {

using lumora::cameras::test::LogCapture;
using namespace lumora::controller::test;

class MultiCameraCaptureTest : public MultiCameraFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        LogCapture::instance().clear();
        controller.setCanvasResolution(QSize(320, 180));
        // The camera fills the whole canvas, so the saved picture can be compared with the
        // delivered one pixel by pixel.
        controller.addCamera(&camera, QRectF(0, 0, 320, 180), 0);
    }
    void TearDown() override {
        // A test that stops early may leave the mode on, so it is ended here in any case.
        controller.stopBRBmode();
        // Members are destroyed in reverse order, the camera before the controller, so the
        // controller has to let go of it first.
        controller.removeCamera(&camera);
    }

    // One frame through the canvas, frozen by capture().
    void freeze() {
        camera.deliver(i420Frame(picture));
        // Waits until the canvas has handled the events queued for it; without this capture()
        // could run before the frame is there.
        catchUp(controller.videoComposite());
        ASSERT_TRUE(controller.capture());
        ASSERT_TRUE(controller.captureBuffer().valid);
    }

    QUrl target(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }

    QTemporaryDir dir;
    MultiCamera controller{seams(true)};
    TestCamera camera;
    cv::Mat picture = quarterPicture(320, 180);
};

TEST_F(MultiCameraCaptureTest, AFrozenCanvasBecomesAPictureFileOnce) {
    freeze();
    ASSERT_TRUE(controller.captureToPNG(target("still.jpg")));
    // The save has used up the frozen frame, which is why the two exports further down must fail.
    EXPECT_FALSE(controller.captureBuffer().valid);
    EXPECT_TRUE(
        LogCapture::instance().contains("snapshot saved to JPEG file " + dir.filePath("still.jpg").toStdString()));

    const cv::Mat decoded = cv::imread(dir.filePath("still.jpg").toStdString());
    ASSERT_EQ(decoded.size(), picture.size());
    cv::Mat diff;
    cv::absdiff(decoded, picture, diff);
    // Only the blue channel's mean is compared here; the bound leaves room for the losses of JPEG.
    EXPECT_LT(cv::mean(diff)[0], 8.0);

    // Nothing frozen any more.
    EXPECT_FALSE(controller.captureToPNG(target("again.jpg")));
    EXPECT_FALSE(controller.captureToPDF(target("again.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("again.jpg")));
}

TEST_F(MultiCameraCaptureTest, AFrozenCanvasBecomesAOnePagePdf) {
    freeze();
    ASSERT_TRUE(controller.captureToPDF(target("still.pdf")));
    EXPECT_FALSE(controller.captureBuffer().valid);
    QFile file(dir.filePath("still.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

// The name the user chose decides the file's extension and what it holds.
TEST_F(MultiCameraCaptureTest, EachKindIsWrittenUnderItsExtensionWithItsContent) {
    struct Case {
        QString chosen;
        bool pdf;
        QString written;
        QByteArray firstBytes;
    };
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    const QByteArray png("\x89PNG", 4);
    // The rows cover a name without extension, which gets one, a known extension kept as spelled,
    // and a PDF asked for under a photo's name, where "sheet.jpg" becomes "sheet.jpg.pdf".
    for (const Case& c : {Case{"2026-12-31 19-37-44", false, "2026-12-31 19-37-44.jpg", jpeg},
                          Case{"2026-12-31 19-37-57", true, "2026-12-31 19-37-57.pdf", "%PDF-"},
                          Case{"photo.PNG", false, "photo.PNG", png}, Case{"photo.jpeg", false, "photo.jpeg", jpeg},
                          Case{"sheet.jpg", true, "sheet.jpg.pdf", "%PDF-"}}) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Each export empties the buffer, so every row needs a frame of its own.
        freeze();
        ASSERT_TRUE(c.pdf ? controller.captureToPDF(target(c.chosen)) : controller.captureToPNG(target(c.chosen)));
        // Fails only if a file stands under the chosen name when another name was due, such as
        // "sheet.jpg" beside "sheet.jpg.pdf".
        EXPECT_FALSE(QFile::exists(dir.filePath(c.chosen)) && c.chosen != c.written);
        EXPECT_TRUE(readFile(dir.filePath(c.written)).startsWith(c.firstBytes));
    }
    EXPECT_TRUE(
        LogCapture::instance().contains("snapshot saved to PNG file " + dir.filePath("photo.PNG").toStdString()));
}

TEST_F(MultiCameraCaptureTest, AFailedExportIsReportedAndStillEmptiesTheBuffer) {
    freeze();
    // A writable folder, but a name longer than any file system takes.
    EXPECT_FALSE(controller.captureToPDF(target(QString(300, 'x') + ".pdf")));
    // The name is refused only once the writing starts, so unlike an unusable target this failure
    // costs the frozen frame.
    EXPECT_TRUE(LogCapture::instance().contains("snapshot saved to PDF file failed "));
    EXPECT_FALSE(controller.captureBuffer().valid);
}

// What the user meets on a full disk: nothing saved and nothing left, and the system's
// reason for the message, until a save that has room clears it.
TEST_F(MultiCameraCaptureTest, AFullDiskSavesNothingAndGivesTheSystemsReason) {
    using lumora::test::SmallFileSystem;
    for (const SmallFileSystem::Kind kind : {SmallFileSystem::Kind::Tmpfs, SmallFileSystem::Kind::FileSizeLimit}) {
        for (const bool pdf : {false, true}) {
            {
                // The inner block ends the small disk's life before the last save of the round,
                // which goes to the ordinary temporary folder.
                SmallFileSystem disk(256 * 1024, kind);
                SCOPED_TRACE(std::string(pdf ? "PDF" : "photo") +
                             (disk.kind() == SmallFileSystem::Kind::Tmpfs ? " on a full tmpfs" : " under a limit"));
                const QString folder = QString::fromStdString(disk.path().string());
                // The name has no extension, so the export adds ".jpg" or ".pdf"; the removal
                // below has to use the completed name.
                const QUrl url = QUrl::fromLocalFile(folder + "/2026-12-31 19-37-44");
                freeze();
                ASSERT_TRUE(pdf ? controller.captureToPDF(url) : controller.captureToPNG(url)) << "room enough";
                EXPECT_EQ(controller.lastStillFailure(), QString());
                // The folder must be empty again, or the listing after the failed save could not
                // show that nothing was left behind.
                ASSERT_TRUE(QFile::remove(folder + (pdf ? "/2026-12-31 19-37-44.pdf" : "/2026-12-31 19-37-44.jpg")));

                disk.fill();
                freeze();
                EXPECT_FALSE(pdf ? controller.captureToPDF(url) : controller.captureToPNG(url));
                // The expected text is built as SaveResult::reason() builds it, from strerror in
                // the local encoding, so both sides agree in any language.
                EXPECT_EQ(controller.lastStillFailure(), QString::fromLocal8Bit(std::strerror(disk.fullError())));
                EXPECT_FALSE(controller.lastStillFailure().isEmpty());
                EXPECT_TRUE(folderEntries(folder).isEmpty()) << folderEntries(folder).join(", ").toStdString();
                EXPECT_FALSE(controller.captureBuffer().valid);
                EXPECT_TRUE(LogCapture::instance().contains(controller.lastStillFailure().toStdString()));
            }
            freeze();
            // This save has room and must clear the reason kept from the failure. "after.pdf.jpg"
            // already ends in a photo extension and is written under that very name.
            EXPECT_TRUE(controller.captureToPNG(target(pdf ? "after.pdf.jpg" : "after.jpg")));
            EXPECT_EQ(controller.lastStillFailure(), QString());
        }
    }
}

// Nothing is written where the user did not look: relative names (what Qt 6.4's file dialog
// hands over for a typed name) would land in the program's working folder.
TEST_F(MultiCameraCaptureTest, AnUnusableTargetKeepsTheFrozenFrame) {
    freeze();
    const QString previous = QDir::currentPath();
    // With the working folder moved here, a relative name that was wrongly accepted would leave a
    // file that the listing below finds.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QUrl targets[] = {QUrl(),
                            QUrl::fromLocalFile("/proc"),
                            QUrl::fromLocalFile(dir.path()),
                            QUrl(dir.filePath("typed name")),
                            QUrl("shot"),
                            QUrl::fromLocalFile("shot.jpg"),
                            QUrl::fromLocalFile(dir.filePath("missing/still.jpg"))};
    // One frozen frame serves all fourteen attempts, because a refused target does not use it up.
    for (const QUrl& url : targets) {
        EXPECT_FALSE(controller.captureToPNG(url)) << url.toString().toStdString();
        EXPECT_FALSE(controller.captureToPDF(url)) << url.toString().toStdString();
    }
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(controller.captureBuffer().valid);
    controller.captureRelease();
    EXPECT_FALSE(controller.captureBuffer().valid);
    // Releasing brings back a width of 1280, not the 320 of this test's canvas.
    EXPECT_EQ(controller.captureBuffer().width, 1280);
}

TEST_F(MultiCameraCaptureTest, TheBeRightBackModeFreezesTheCanvasUntilItEnds) {
    // Takes a new still and returns its pixel at row 10, column 10, in the upper left quarter.
    // EXPECT is used because ASSERT returns without a value and would not compile in a lambda that
    // returns a colour. The conversion makes its own matrix, so the buffer can be released before
    // the pixel is read.
    const auto stillColour = [this] {
        EXPECT_TRUE(controller.capture());
        const cv::Mat bgr = lumora::controller::stillToBgr(controller.captureBuffer());
        controller.captureRelease();
        return bgr.empty() ? cv::Vec3b() : bgr.at<cv::Vec3b>(10, 10);
    };
    // Yellow in BGR order: green and red are full. The first picture has little green at the
    // sampled place, so the green value tells which picture the canvas holds.
    const cv::Mat other(180, 320, CV_8UC3, cv::Scalar(0, 255, 255));

    freeze();
    controller.captureRelease();
    controller.startBRBmode();
    // The mode has to reach the canvas before the yellow frame is sent, or that frame could still
    // be drawn.
    catchUp(controller.videoComposite());
    camera.deliver(i420Frame(other));
    catchUp(controller.videoComposite());
    EXPECT_LT(stillColour()[1], 100) << "the frozen canvas keeps the first picture";

    controller.stopBRBmode();
    catchUp(controller.videoComposite());
    // The frame is delivered again after the mode has ended, so the canvas has a fresh one to
    // draw.
    camera.deliver(i420Frame(other));
    catchUp(controller.videoComposite());
    const cv::Vec3b after = stillColour();
    EXPECT_GT(after[1], 200);
    EXPECT_GT(after[2], 200);
}

TEST_F(MultiCameraCaptureTest, CaptureWithoutAFrameSaysSoAndKeepsTheBufferAsItWas) {
    // The camera was added but has delivered nothing, so there is no canvas picture to freeze.
    EXPECT_FALSE(controller.capture());
    EXPECT_FALSE(controller.captureBuffer().valid);
}

} // namespace
