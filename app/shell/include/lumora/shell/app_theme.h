// Keeps the widget palette (the tray menu, for instance) in step with the theme
// the user interface has chosen.
#pragma once

#include <QObject>

class AppTheme : public QObject {
    Q_OBJECT
public:
    enum Theme { Light = 1, Dark = 2, HighContrast = 3 };

    static AppTheme& getInstance();
    using QObject::QObject;

public slots:
    // Other values leave style and palette as they are.
    void themeChange(int type);
};
