// Whether the be-right-back mode is on. The multi-camera controller switches it on
// the GUI thread; camera items read it on their processing and timer threads, and
// their processing objects hear of every change through the switch's signals.
#pragma once

#include <QObject>

#include <atomic>

namespace lumora::items {

std::atomic<bool>& brbModeFlag();

inline bool brbModeOn() {
    return brbModeFlag().load();
}

class BrbModeSwitch : public QObject {
    Q_OBJECT
public:
    static BrbModeSwitch& instance();

    // Sets the flag first, so that a camera hearing the signal reads the new value.
    void set(bool on);

signals:
    void started();
    void stopped();
};

} // namespace lumora::items
