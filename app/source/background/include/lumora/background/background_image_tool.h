// The user's own background pictures: a checked copy and a thumbnail of each in the
// program data folder, and their removal.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class BackgroundImageTool : public QObject {
    Q_OBJECT
public:
    explicit BackgroundImageTool(QObject* parent = nullptr);

    // `imgPath` is the file URL the file dialog gave. Success: {"name", "icon", "image",
    // "system"}; a file that is too large, of another type or not a decodable picture:
    // {"error": 1}.
    Q_INVOKABLE QVariantMap saveBackgroundImage(QString imgPath);
    // `imgPath` is an "icon" or "image" value of a save. Only files inside the store
    // folder are deleted.
    Q_INVOKABLE void removeBackgroundImage(QString imgPath);

    // The folder "backgroundimage" of the program data folder.
    static QString storeFolder();

private:
    QString urlPrefix;
};
