/*
 * Copies a chosen picture into the store folder under a fresh name, adds a thumbnail, and later
 * deletes such files again. A save goes from cheap checks on name and size to creating the folder,
 * decoding and writing both files; a failure at any step gives the same refusal map. Removal
 * accepts either form a save returns, the thumbnail's URL or the picture's plain path.
 */
#include "lumora/background/background_image_tool.h"

#include "lumora/base/data_paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <QUuid>

namespace {

constexpr qint64 kMaxPictureBytes = 5242880;
const QSize kThumbnailSize(127, 64);

QVariantMap refusal() {
    return {{"error", 1}};
}

bool isAllowedExtension(const QString& extension) {
    const QString lower = extension.toLower();
    return lower == ".jpg" || lower == ".jpeg" || lower == ".png";
}

} // namespace

BackgroundImageTool::BackgroundImageTool(QObject* parent) : QObject(parent), urlPrefix("file:///") {}

QString BackgroundImageTool::storeFolder() {
    return QDir(utils::getProgramDataPath()).absoluteFilePath("backgroundimage");
}

QVariantMap BackgroundImageTool::saveBackgroundImage(QString imgPath) {
    const QUrl url(imgPath, QUrl::TolerantMode);
    const QFileInfo chosen(url.toLocalFile());
    qDebug() << "size=" << chosen.size();
    const QString fileName = url.fileName();
    // Only the last dot splits the name: "Beach.day.jpg" gives "Beach.day" and ".jpg", the dot
    // staying with the extension.
    const qsizetype dot = fileName.lastIndexOf('.');
    const QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    qDebug() << "extension=" << extension;
    // A file of exactly the limit passes. A missing file has size 0 and passes too; it is refused
    // later, when decoding yields a null image.
    if (dot < 0 || chosen.size() > kMaxPictureBytes || !isAllowedExtension(extension)) {
        return refusal();
    }

    // Owner-only, and never a folder another user made.
    if (utils::createProgramDataPath().isEmpty() || !QDir().mkpath(storeFolder())) {
        return refusal();
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces);
    const QDir store(storeFolder());
    // The extension is kept as chosen because QImage::save picks the output format from it.
    const QString imagePath = store.absoluteFilePath(id + extension);
    const QString thumbnailPath = store.absoluteFilePath("thumbnail_" + id + extension);

    const QImage picture(chosen.filePath());
    const bool stored =
        !picture.isNull() && picture.save(imagePath) &&
        picture.scaled(kThumbnailSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).save(thumbnailPath);
    // Either write may have failed, so both names are removed and no half pair stays behind.
    // Removing a file that was never written does nothing.
    if (!stored) {
        QFile::remove(imagePath);
        QFile::remove(thumbnailPath);
        return refusal();
    }
    // The prefix stands for the root folder; the absolute path brings its own slash.
    return {{"name", name},
            {"icon", urlPrefix + QDir::fromNativeSeparators(thumbnailPath).mid(1)},
            {"image", imagePath},
            {"system", 0}};
}

void BackgroundImageTool::removeBackgroundImage(QString imgPath) {
    // A URL (as the interface holds thumbnails) is decoded by Qt, escapes included.
    const QString path =
        imgPath.startsWith("file:", Qt::CaseInsensitive) ? QUrl(imgPath, QUrl::TolerantMode).toLocalFile() : imgPath;
    // Resolved through every link and "..": only a file inside the store goes.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString store = QFileInfo(storeFolder()).canonicalFilePath();
    // The added slash keeps out the store folder itself and siblings whose names merely begin with
    // its name. canonicalFilePath() is empty for a path that does not exist, so a second removal
    // ends here.
    if (canonical.isEmpty() || store.isEmpty() || !canonical.startsWith(store + "/") ||
        !QFileInfo(canonical).isFile()) {
        return;
    }
    QFile::remove(canonical);
}
