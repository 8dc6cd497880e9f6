// Looks for running processes by executable name, and finds and raises the
// program's own window at the front of the desktop.
#pragma once

#include <QString>

class QWindow;

namespace utils {

// True when a process of this user or another runs an executable of that file name,
// compared without regard to case.
bool isProcessRunning(const QString& executableName);

// The foreground window when it is one of this program's windows (its top-level
// window), else null. On X11 the desktop's active window is read from the window
// manager (_NET_ACTIVE_WINDOW; without one, the X input focus); elsewhere the window
// system only tells a program about its own windows, so the focus window Qt was
// given is the answer.
QWindow* getOwnForegroundWindow();

// Puts the window on top of the other windows without moving or resizing it and
// asks for it to become active. The window manager may refuse either request.
void bringWindowToTop(QWindow* window);

} // namespace utils
