#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// For end-to-end tests, which drive the real window with the X server's own input: writes
// the screen rectangle, enabled state and text of every visible named item of the
// program's windows into a file, a few times a second, so a test can find what to click.
class ItemGeometryReport : public QObject {
    Q_OBJECT
public:
    explicit ItemGeometryReport(QString path, QObject* parent = nullptr);

    // The report asked for by LUMORA_TEST_GEOMETRY_FILE, or none.
    static std::unique_ptr<ItemGeometryReport> fromEnvironment();

private:
    void write();

    QString path_;
    QTimer timer_;
};
