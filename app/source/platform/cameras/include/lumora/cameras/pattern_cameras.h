// Cameras without hardware for demos and end-to-end runs: the start option
// LUMORA_PATTERN_CAMERAS=N puts N pattern cameras into the camera list, beside the
// real devices. The camera items open them through the ordinary capture road.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace lumora::camera {

inline constexpr const char* kPatternCamerasVariable = "LUMORA_PATTERN_CAMERAS";
// More would only be a typo; each one costs a capture and a processing thread.
inline constexpr int kMaxPatternCameras = 8;

struct PatternCamera {
    QString id;          // stable across starts: "lumora-pattern-camera-<n>"
    QString description; // "Pattern Camera <n>"
    QSize size;
    int fps = 0;
};

// The count a value of the option asks for: a whole number from 0 to the cap. Anything
// else is refused (nullopt).
std::optional<int> parsePatternCameraCount(const QString& value);

// The pattern cameras the environment asks for; an unset option means none, and a bad
// value is refused with one error line in the log and none.
QList<PatternCamera> patternCamerasFromEnvironment();

// Pattern camera `number` (1-based) of the list.
PatternCamera patternCamera(int number);

// The pattern camera an id names, whether or not the option is set.
std::optional<PatternCamera> findPatternCamera(const QString& id);

} // namespace lumora::camera
