// Whether the be-right-back mode is on. The multi-camera controller switches it on
// the GUI thread; camera items read it on their processing and timer threads.
#pragma once

#include <atomic>

namespace lumora::items {

std::atomic<bool>& brbModeFlag();

inline bool brbModeOn() {
    return brbModeFlag().load();
}

} // namespace lumora::items
