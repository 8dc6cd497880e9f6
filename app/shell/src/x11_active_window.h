// The desktop's active window as the X server knows it, asked through Qt's own
// connection to the server.
#pragma once

#include <cstdint>
#include <optional>

namespace utils::detail {

// The X id of the active window: _NET_ACTIVE_WINDOW of the root window where a
// window manager keeps it, else the window holding the input focus. No value when
// the program does not run on X11 or no window is active.
std::optional<std::uint32_t> activeX11Window();

} // namespace utils::detail
