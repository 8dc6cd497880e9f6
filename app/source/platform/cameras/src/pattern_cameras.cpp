#include "lumora/cameras/pattern_cameras.h"

#include <plog/Log.h>

#include <QRegularExpression>

#include <cstdlib>

namespace lumora::camera {

namespace {

const QString kIdPrefix = QStringLiteral("lumora-pattern-camera-");
constexpr QSize kPatternSize(1280, 720);
constexpr int kPatternFps = 30;

} // namespace

std::optional<int> parsePatternCameraCount(const QString& value) {
    // Digits only: no sign, no blanks, no fraction, so that a typo is never read as a count.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(value).hasMatch())
        return std::nullopt;
    const int count = value.toInt();
    if (count > kMaxPatternCameras)
        return std::nullopt;
    return count;
}

QList<PatternCamera> patternCamerasFromEnvironment() {
    const char* raw = std::getenv(kPatternCamerasVariable);
    if (!raw)
        return {};
    const QString value = QString::fromLocal8Bit(raw);
    const std::optional<int> count = parsePatternCameraCount(value);
    if (!count) {
        PLOGE << kPatternCamerasVariable << "=\"" << value.toStdString()
              << "\" refused: expected a whole number from 0 to " << kMaxPatternCameras << "; no pattern cameras";
        return {};
    }
    QList<PatternCamera> cameras;
    for (int number = 1; number <= *count; ++number)
        cameras.append(patternCamera(number));
    return cameras;
}

PatternCamera patternCamera(int number) {
    const QString text = QString::number(number);
    return {kIdPrefix + text, QStringLiteral("Pattern Camera ") + text, kPatternSize, kPatternFps};
}

std::optional<PatternCamera> findPatternCamera(const QString& id) {
    if (!id.startsWith(kIdPrefix))
        return std::nullopt;
    const QString number = id.mid(kIdPrefix.size());
    const std::optional<int> parsed = parsePatternCameraCount(number);
    if (!parsed || *parsed < 1 || QString::number(*parsed) != number)
        return std::nullopt;
    return patternCamera(*parsed);
}

} // namespace lumora::camera
