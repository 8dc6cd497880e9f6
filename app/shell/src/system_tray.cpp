#include "lumora/shell/system_tray.h"

#include "lumora/shell/process_helpers.h"

#include "lumora/controller/multi_camera.h"

#include <plog/Log.h>

#include <QTimer>
#include <QWindow>

namespace {

// The cameras' restart is announced first; the window follows a moment later so that
// it does not show the stopped pictures.
constexpr int kShowAfterStartMs = 100;

SystemTray::Hooks programHooks() {
    SystemTray::Hooks hooks;
    hooks.startCameras = [] { MultiCamera::getInstance()->startMultiCamera(true); };
    hooks.showWindow = [] { emit MultiCamera::getInstance()->showWindow(); };
    return hooks;
}

} // namespace

SystemTray::SystemTray(QWindow* window) : SystemTray(window, programHooks()) {}

SystemTray::SystemTray(QWindow* window, Hooks hooks)
    : QSystemTrayIcon(window), window_(window), hooks_(std::move(hooks)) {
    setIcon(QIcon(":/src/resources/app_icon_df.ico"));
    connect(this, &QSystemTrayIcon::activated, this, &SystemTray::onIconActivated);
    initMenu();
    connect(this, &SystemTray::showActiveWindow, this, &SystemTray::activateWindow);
    setVisible(true);
    setToolTip(tr("TQ Lumora Video"));
}

SystemTray::~SystemTray() {
    hide();
    // The menu and its actions have no Qt parent.
    delete showAction_;
    delete exitAction_;
    delete menu_;
}

void SystemTray::initMenu() {
    menu_ = new QMenu();
    showAction_ = new QAction(tr("Show"));
    exitAction_ = new QAction(tr("Exit"));
    menu_->addAction(showAction_);
    menu_->addSeparator();
    menu_->addAction(exitAction_);
    setContextMenu(menu_);
    connect(showAction_, &QAction::triggered, this, &SystemTray::activateWindow);
    connect(exitAction_, &QAction::triggered, this, &SystemTray::quitRequest);
}

void SystemTray::onIconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger)
        activateWindow();
}

void SystemTray::activateWindow() {
    if (!window_)
        return;
    PLOGI << "show active window";
    if (hooks_.startCameras)
        hooks_.startCameras();
    // A timer, not a sleep: the GUI thread keeps drawing and taking events meanwhile.
    QTimer::singleShot(kShowAfterStartMs, this, &SystemTray::showAfterCamerasStarted);
}

void SystemTray::showAfterCamerasStarted() {
    if (!window_)
        return;
    if (hooks_.showWindow)
        hooks_.showWindow();
    // Once the window system has made the window the foreground one, it also goes
    // on top of the others.
    if (QWindow* own = utils::getOwnForegroundWindow())
        utils::bringWindowToTop(own);
}
