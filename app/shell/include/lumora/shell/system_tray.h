// The notification-area icon: brings the window back and offers the exit, while
// the program runs hidden after a passive or log-on start or a closed window.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

class QWindow;

class SystemTray : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit SystemTray(QWindow* window);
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

    QPointer<QWindow> window_;
    QPointer<QMenu> menu_;
    QPointer<QAction> showAction_;
    QPointer<QAction> exitAction_;
};
