// Checks of a program run that the program tests make: a screenshot that shows
// nothing yet, the first QML warning of the program's output, and what the inference
// runtime's telemetry would have left in the run's folders.
#pragma once

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace program_test {

inline bool allBlack(const QImage& image) {
    for (int y = 0; y < image.height(); y += 8) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 8) {
            if (qGray(row[x]) > 16)
                return false;
        }
    }
    return true;
}

// The first QML warning in the program's output (a QML file and line, or a binding loop),
// with some output around it; empty when there is none.
inline QString firstQmlWarning(const QString& output) {
    static const QRegularExpression warning(QStringLiteral(R"(\]:\s+(qrc|file):/\S*:\d+|Binding loop)"));
    const QRegularExpressionMatch found = warning.match(output);
    if (!found.hasMatch())
        return {};
    return output.mid(std::max<qsizetype>(found.capturedStart() - 300, 0), 600);
}

// The files and folders below root that the inference runtime's telemetry makes: its
// folder with a device identifier and an event queue under the cache folder, a session
// file and per-process debug logs in the temporary folder. Paths relative to root.
inline QStringList inferenceTelemetryTraces(const QString& root) {
    QStringList traces;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name == ".onnxruntime" || name.startsWith("deviceid") || name.startsWith("onnxruntime.db") ||
            name == ".ses" || name.startsWith("mat-debug-"))
            traces << QDir(root).relativeFilePath(path);
    }
    return traces;
}

} // namespace program_test
