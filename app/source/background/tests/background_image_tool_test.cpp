/*
 * Runs real saves and removals against a temporary home folder and checks the files left on disk.
 * Helpers place source files in "chosen" and return them as file URLs, while the tool writes below
 * "data", so sources and stored files never mix. The tests cover names and sizes of saved
 * pictures, the refusals, the size limit, and which paths removal accepts or ignores.
 */
#include "lumora/background/background_image_tool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own empty home and
// no store folder.
class BackgroundImageToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Moves the program data folder into the temporary home. The tool member is already
        // constructed by now, which works because its constructor does not look at the folder.
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        ASSERT_TRUE(QDir().mkpath(home.filePath("chosen")));
    }

    // A picture the user picked, as the file dialog hands it over.
    QString chosenPicture(const QString& fileName, const char* format, QSize size = QSize(320, 180)) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = home.filePath("chosen/" + fileName);
        // The format is given explicitly, so the content can differ from what the file name
        // claims, as with a PNG called "moving.gif".
        EXPECT_TRUE(picture.save(path, format));
        return QUrl::fromLocalFile(path).toString();
    }

    QString chosenBytes(const QString& fileName, const QByteArray& bytes) {
        const QString path = home.filePath("chosen/" + fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path).toString();
    }

    // Lists pictures, thumbnails and links to files alike. A store folder that was never created
    // gives an empty list.
    QStringList stored() const {
        return QDir(BackgroundImageTool::storeFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    // Compares the whole map, so a result with further keys beside the error is not taken for a
    // refusal.
    static bool refused(const QVariantMap& result) { return result == QVariantMap{{"error", 1}}; }

    QTemporaryDir home;
    BackgroundImageTool tool;
};

TEST_F(BackgroundImageToolTest, ASavedPictureGetsACopyAndAThumbnailUnderAFreshName) {
    const QVariantMap result = tool.saveBackgroundImage(chosenPicture("Beach.day.jpg", "JPG"));
    ASSERT_FALSE(refused(result)) << "saving failed";
    EXPECT_EQ(result.value("name").toString(), "Beach.day");
    EXPECT_EQ(result.value("system").toInt(), 0);

    const QString image = result.value("image").toString();
    EXPECT_TRUE(QFileInfo(image).isAbsolute());
    EXPECT_EQ(QFileInfo(image).absolutePath(), home.filePath("data/TQ/LumoraVideo/backgroundimage"));
    EXPECT_TRUE(QFileInfo(image).fileName().startsWith('{'));
    EXPECT_TRUE(image.endsWith("}.jpg"));
    EXPECT_EQ(QImage(image).size(), QSize(320, 180));

    const QString icon = result.value("icon").toString();
    ASSERT_TRUE(icon.startsWith("file:///"));
    const QString thumbnail = QUrl(icon).toLocalFile();
    // Picture and thumbnail share one id and extension; only the prefix tells them apart.
    EXPECT_EQ(QFileInfo(thumbnail).fileName(), "thumbnail_" + QFileInfo(image).fileName());
    // Covers 127 x 64 with the picture's own aspect.
    EXPECT_EQ(QImage(thumbnail).size(), QSize(127, 71));
}

TEST_F(BackgroundImageToolTest, TwoSavesOfOneFileGiveTwoPictures) {
    const QString chosen = chosenPicture("same.png", "PNG");
    const QString first = tool.saveBackgroundImage(chosen).value("image").toString();
    const QString second = tool.saveBackgroundImage(chosen).value("image").toString();
    EXPECT_NE(first, second);
    // Two saves with a picture and a thumbnail each.
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(BackgroundImageToolTest, TheExtensionKeepsItsCase) {
    const QVariantMap result = tool.saveBackgroundImage(chosenPicture("Photo.PNG", "PNG"));
    ASSERT_FALSE(refused(result));
    EXPECT_TRUE(result.value("image").toString().endsWith(".PNG"));
    EXPECT_FALSE(QImage(result.value("image").toString()).isNull());
}

TEST_F(BackgroundImageToolTest, OtherTypesMissingDotsAndUndecodablePicturesAreRefused) {
    // The content is a valid PNG here and in the next line, so the refusal comes from the name
    // alone.
    EXPECT_TRUE(refused(tool.saveBackgroundImage(chosenPicture("moving.gif", "PNG"))));
    EXPECT_TRUE(refused(tool.saveBackgroundImage(chosenPicture("nodot", "PNG"))));
    EXPECT_TRUE(refused(tool.saveBackgroundImage(chosenBytes("broken.jpg", "not a picture at all"))));
    // This file does not exist, yet its name and its size of 0 pass the first checks; decoding is
    // what refuses it.
    EXPECT_TRUE(refused(tool.saveBackgroundImage(QUrl::fromLocalFile(home.filePath("gone.png")).toString())));
    // The last two attempts got past the name check, and they must leave no files either.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(BackgroundImageToolTest, FiveMebibytesAreTheLimit) {
    // A real JPEG padded after its end marker, which decoders ignore.
    const QString small = QUrl(chosenPicture("seed.jpg", "JPG", QSize(64, 36))).toLocalFile();
    QFile seed(small);
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray jpeg = seed.readAll();
    // Repeats the limit from the implementation; the two numbers have to change together.
    const qint64 limit = 5242880;

    // The padding fills the seed up to exactly 5242880 bytes, which is still accepted. One more
    // byte makes 5242881 and is refused.
    const QByteArray exact = jpeg + QByteArray(limit - jpeg.size(), '\0');
    EXPECT_FALSE(refused(tool.saveBackgroundImage(chosenBytes("exact.jpg", exact))));
    EXPECT_TRUE(refused(tool.saveBackgroundImage(chosenBytes("over.jpg", exact + '\0'))));
}

TEST_F(BackgroundImageToolTest, RemovalDeletesStoredFilesByPathOrUrl) {
    const QVariantMap result = tool.saveBackgroundImage(chosenPicture("a.jpg", "JPG"));
    // The icon is a URL and the image a plain path, so these two calls take both ways through the
    // removal.
    tool.removeBackgroundImage(result.value("icon").toString());
    tool.removeBackgroundImage(result.value("image").toString());
    EXPECT_TRUE(stored().isEmpty());
    // Nothing there any more: nothing happens.
    tool.removeBackgroundImage(result.value("image").toString());
}

TEST_F(BackgroundImageToolTest, RemovalTakesEscapedUrls) {
    const QVariantMap result = tool.saveBackgroundImage(chosenPicture("a.jpg", "JPG"));
    ASSERT_FALSE(refused(result));
    // The stored names hold braces, which a URL from the interface carries escaped.
    for (const char* key : {"icon", "image"}) {
        // Brings both values to a plain path: the icon is converted from its URL, the image has no
        // scheme and is used as it is.
        const QString path = QUrl(result.value(key).toString()).isLocalFile()
                                 ? QUrl(result.value(key).toString()).toLocalFile()
                                 : result.value(key).toString();
        const QString escaped = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        // Makes sure the URL really carries an escaped brace, since the test would prove nothing
        // without one.
        ASSERT_TRUE(escaped.contains("%7B")) << escaped.toStdString();
        tool.removeBackgroundImage(escaped);
    }
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(BackgroundImageToolTest, RemovalNeverReachesOutsideTheStore) {
    const QVariantMap result = tool.saveBackgroundImage(chosenPicture("a.jpg", "JPG"));
    ASSERT_FALSE(refused(result));
    const QString outside = QUrl(chosenPicture("outside.png", "PNG")).toLocalFile();
    const QString store = BackgroundImageTool::storeFolder();
    // The link lies in the store but its target does not, so a check on the unresolved path would
    // let it through.
    ASSERT_TRUE(QFile::link(outside, store + "/link.png"));

    tool.removeBackgroundImage(outside);
    // mid(1) drops the leading slash that the prefix already supplies.
    tool.removeBackgroundImage("file:///" + outside.mid(1));
    // The path begins inside the store; four steps up from data/TQ/LumoraVideo/backgroundimage
    // lead to the home folder and from there to the outside file.
    tool.removeBackgroundImage(store + "/../../../../chosen/outside.png");
    tool.removeBackgroundImage(store + "/link.png");
    tool.removeBackgroundImage(store);

    EXPECT_TRUE(QFile::exists(outside));
    // isSymLink() looks at the link itself, whereas exists() would follow it to the target.
    EXPECT_TRUE(QFileInfo(store + "/link.png").isSymLink());
    EXPECT_TRUE(QFileInfo(store).isDir());
    // The saved picture, its thumbnail and the link.
    EXPECT_EQ(stored().size(), 3);
}

} // namespace
