/*
 * Keeps one process-wide atomic flag; BrbModeSwitch sets it before emitting its signal, so
 * receivers already read the new mode.
 */
#include "lumora/items/brb_mode.h"

namespace lumora::items {

std::atomic<bool>& brbModeFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

BrbModeSwitch& BrbModeSwitch::instance() {
    static BrbModeSwitch instance;
    return instance;
}

void BrbModeSwitch::set(bool on) {
    brbModeFlag() = on;
    if (on)
        emit started();
    else
        emit stopped();
}

} // namespace lumora::items
