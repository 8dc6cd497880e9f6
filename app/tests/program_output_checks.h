// Checks of a program run that every program test makes: a screenshot that shows
// nothing yet, and the first QML warning of the program's output.
#pragma once

#include <QImage>
#include <QRegularExpression>
#include <QString>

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

} // namespace program_test
