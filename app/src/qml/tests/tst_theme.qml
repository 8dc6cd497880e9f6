import QtQuick
import QtTest
import Theme 1.0

TestCase {
    name: "AppTheme"

    function cleanup() {
        AppTheme.changeWidthHeight(1280, 720)
        AppTheme.theme = AppTheme.themeType.LIGHT
    }

    function test_scalingFollowsTheSmallerRatio_data() {
        return [
            { tag: "1920x1080", w: 1920, h: 1080, scale: 1.5, fontSizeNormal: 21 },
            { tag: "640x720", w: 640, h: 720, scale: 0.5, fontSizeNormal: 7 },
            { tag: "2560x720", w: 2560, h: 720, scale: 1.0, fontSizeNormal: 14 }
        ]
    }
    function test_scalingFollowsTheSmallerRatio(row) {
        AppTheme.changeWidthHeight(row.w, row.h)
        compare(AppTheme.scale, row.scale)
        compare(AppTheme.wScale, row.w / 1280)
        compare(AppTheme.hScale, row.h / 720)
        compare(AppTheme.fontSizeNormal, row.fontSizeNormal)
    }

    function test_doScaleNeverGoesBelowOne() {
        compare(AppTheme.doScale(1.5, 0.5), 1)
        compare(AppTheme.doScale(10, 0.5), 5)
        compare(AppTheme.doScaleCanZero(-2, 0.5), 0)
        compare(AppTheme.doScaleCanZero(0.5, 0.5), 0.25)
        compare(AppTheme.doScaleCanNeg(-2, 0.5), -1)
    }

    function test_darkThemeSwitchesThemeColours() {
        verify(AppTheme.isLight)
        compare(AppTheme.themeColorText, AppTheme.colorTextBlack)
        AppTheme.theme = AppTheme.themeType.DARK
        verify(!AppTheme.isLight)
        compare(AppTheme.themeColorText, Qt.color("#ffffff"))
        compare(AppTheme.themeColorAppBackground, AppTheme.colorLightBlack)
        compare(AppTheme.themeColorPrimary, Qt.color("#0171ad"))
    }

    function test_brandColoursUsedByThePanels() {
        compare(AppTheme.colorWhite, Qt.color("#ffffff"))
        compare(AppTheme.colorBlack, Qt.color("#000000"))
        compare(AppTheme.colorOstrandBlueTint, Qt.color("#36a4f1"))
        compare(AppTheme.colorTQBlue, AppTheme.colorOstrandBlue)
    }
}
