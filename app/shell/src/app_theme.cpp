/*
 * Switches the whole application to the Fusion style with a palette for the light, dark or
 * high-contrast theme.
 */
#include "lumora/shell/app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

AppTheme& AppTheme::getInstance() {
    static AppTheme instance;
    return instance;
}

void AppTheme::themeChange(int type) {
    if (type != Light && type != Dark && type != HighContrast)
        return;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Starting from the style's own palette drops the previous theme's colours; HighContrast
    // matches neither branch below and keeps this palette unchanged.
    QPalette palette = QApplication::style()->standardPalette();
    if (type == Light) {
        palette.setBrush(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
        palette.setBrush(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    } else if (type == Dark) {
        palette.setBrush(QPalette::Window, QColor(0x00, 0x00, 0x00));
        palette.setBrush(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
    }
    QApplication::setPalette(palette);
}
