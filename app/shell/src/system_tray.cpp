#include "lumora/shell/system_tray.h"

#include "lumora/shell/process_helpers.h"

#include <plog/Log.h>

#include <QWindow>

SystemTray::SystemTray(QWindow* window) : QSystemTrayIcon(window), window_(window) {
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
    window_->show();
    window_->raise();
    window_->requestActivate();
    // Once the window system has made the window the foreground one, it also goes
    // on top of the others.
    if (QWindow* own = utils::getOwnForegroundWindow())
        utils::bringWindowToTop(own);
}
