// Watches key presses on the root window and reports Tab, Shift+Tab, Return and
// Enter before the controls consume them; it never blocks an event.
#pragma once

#include <QObject>

class FilterEvent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void myTab();
    void myBackTab();
    void myReturn();
    void myEnter();
};
