// The notification-area icon: brings the window back and offers the exit, while
// the program runs hidden after a passive or log-on start or a closed window.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

class QWindow;

class SystemTray : public QSystemTrayIcon {
    Q_OBJECT
public:
    // What bringing the window back does beyond the window itself: the cameras that
    // stopped when it was hidden start again, then the interface shows the window in
    // its stored mode. The constructor without hooks reaches the program's camera singleton.
    struct Hooks {
        std::function<void()> startCameras;
        std::function<void()> showWindow;
    };

    explicit SystemTray(QWindow* window);
    SystemTray(QWindow* window, Hooks hooks);
    ~SystemTray() override;

    QMenu* menu() const { return menu_; }

signals:
    // Any emitter asks for the window to come forward.
    void showActiveWindow();
    // "Exit" was chosen; the program decides how to end.
    void quitRequest();

public slots:
    void onIconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void initMenu();
    void activateWindow();
    void showAfterCamerasStarted();

    QPointer<QWindow> window_;
    Hooks hooks_;
    QPointer<QMenu> menu_;
    QPointer<QAction> showAction_;
    QPointer<QAction> exitAction_;
};
