// Whether the picture a background replacement asks for can be read, decided once per
// picture: an unreadable one is refused until a new attempt, so that it costs one report
// and a few log lines instead of a failed read on every frame.
#pragma once

#include <string>

namespace tqlu::qlm {

class BackgroundPictureCheck {
public:
    // True when the picture at path (UTF-8) can be used. A file that is not there is
    // noticed on every call; one that is there is decoded once, when the path changes.
    bool usable(const std::string& path);
    // The picture refused since the last call, once.
    bool takeRefusal(std::string& path);
    // A new attempt: the refused picture is checked again.
    void retry();

private:
    std::string accepted;
    std::string refused;
    bool refusing = false;
    bool refusalPending = false;
};

} // namespace tqlu::qlm
