#include "lumora/shell/app_theme.h"

#include <QtTest>

#include <QApplication>
#include <QStyle>

class AppThemeTest : public QObject {
    Q_OBJECT
private slots:
    void themesSetWindowColoursOnly_data() {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << 1 << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << 2 << QColor(Qt::black) << QColor(Qt::white);
    }
    void themesSetWindowColoursOnly() {
        QFETCH(int, theme);
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        AppTheme::getInstance().themeChange(theme);
        const QPalette palette = QApplication::palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(palette.color(group, QPalette::Window), window);
            QCOMPARE(palette.color(group, QPalette::WindowText), text);
        }
        const QPalette standard = QApplication::style()->standardPalette();
        QCOMPARE(palette.color(QPalette::Button), standard.color(QPalette::Button));
        QCOMPARE(palette.color(QPalette::Highlight), standard.color(QPalette::Highlight));
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));
    }

    void highContrastTakesTheStylesColours() {
        AppTheme::getInstance().themeChange(2);
        AppTheme::getInstance().themeChange(3);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 QApplication::style()->standardPalette().color(QPalette::Window));
    }

    void unknownThemesChangeNothing() {
        AppTheme::getInstance().themeChange(2);
        for (const int theme : {0, 4, -1}) {
            AppTheme::getInstance().themeChange(theme);
            QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::black));
        }
    }
};

QTEST_MAIN(AppThemeTest)
#include "app_theme_test.moc"
