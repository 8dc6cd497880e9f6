/*
 * Finds running programs through /proc and finds, raises and activates this program's own windows.
 * The foreground lookup depends on the platform: X11 is asked for the active window, elsewhere
 * Qt's focus window is used.
 */
#include "lumora/shell/process_helpers.h"

#include "x11_active_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

namespace utils {

namespace {

// The file name of the program a /proc entry runs: argv[0]'s, else the kernel's
// short name (cut at 15 characters).
QString executableOf(const QString& procEntry) {
    QFile cmdline(procEntry + "/cmdline");
    if (cmdline.open(QIODevice::ReadOnly)) {
        // Arguments are separated by null bytes: "/usr/bin/orca", null, "-r" gives "orca". Kernel
        // threads have an empty command line and fall through to comm.
        const QByteArray first = cmdline.readAll().split('\0').value(0);
        if (!first.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    QFile comm(procEntry + "/comm");
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

} // namespace

bool isProcessRunning(const QString& executableName) {
    const QDir proc("/proc");
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        // Skips entries such as "self" or "meminfo"; only numeric names are processes.
        entry.toInt(&isPid);
        if (isPid && executableOf(proc.filePath(entry)).compare(executableName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Returns the top-level window, even if a child window is the active one, and null if the active
// X11 window is not ours.
QWindow* getOwnForegroundWindow() {
    const auto topLevelOf = [](QWindow* window) {
        while (window && window->parent())
            window = window->parent();
        return window;
    };
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return topLevelOf(QGuiApplication::focusWindow());
    const auto active = detail::activeX11Window();
    if (!active)
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // Only windows that already have a native window; winId() would create one.
        if (window->handle() && window->winId() == *active)
            return topLevelOf(window);
    }
    return nullptr;
}

void bringWindowToTop(QWindow* window) {
    if (!window)
        return;
    // Raising changes the stacking order, activation asks for keyboard focus; the window system
    // may decline either.
    window->raise();
    window->requestActivate();
}

} // namespace utils
