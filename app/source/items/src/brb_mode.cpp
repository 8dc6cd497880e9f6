#include "lumora/items/brb_mode.h"

namespace lumora::items {

std::atomic<bool>& brbModeFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

} // namespace lumora::items
