pragma Singleton
import QtQuick

// Brand colours, the scaling rule and scaled font sizes of the user interface.
QtObject {
    id: appTheme

    readonly property real defScreenWidth: 1280
    readonly property real defScreenHeight: 720

    property var wsize
    property real scale: 1.0
    property real hScale: 1.0
    property real wScale: 1.0

    function changeWSize(s) { wsize = s }
    function changeWidthHeight(w, h) {
        hScale = h / defScreenHeight
        wScale = w / defScreenWidth
        scale = Math.min(hScale, wScale)
    }
    function doScale(val, s) { return Math.max(1, val * s) }
    function doScaleCanZero(val, s) { return Math.max(0, val * s) }
    function doScaleCanNeg(val, s) { return val * s }

    readonly property var themeType: ({ SYSTEM: 0, DARK: 1, LIGHT: 2 })
    property int theme: themeType.LIGHT
    readonly property bool isLight: theme === themeType.LIGHT

    readonly property color colorOstrandBlue: "#0096d6"
    readonly property color colorOstrandBlueShade: "#075782"
    readonly property color colorOstrandBlueTint: "#36a4f1"
    readonly property color colorTQBlue: colorOstrandBlue
    readonly property color colorTQBlueWebAcc: "#0171ad"
    readonly property color colorTQBlueWebAccHover: "#8daed8"
    readonly property color colorTQBlueWebAccPress: "#436798"
    readonly property color colorButtonHover: colorTQBlueWebAccHover

    readonly property color colorTextBlack: "#333333"
    readonly property color colorBodyTextBlack: "#6a6a6a"
    readonly property color colorDarkGray: "#999999"
    readonly property color colorLightBlack: "#333333"
    readonly property color colorMediumGray: "#666666"
    readonly property color colorDisabled: "#cccccc"
    readonly property color colorLightestGray: "#f5f5f5"
    readonly property color colorNoAcrylic: "#fafafa"
    readonly property color colorBlack: "#000000"
    readonly property color colorCharcoal: "#191919"
    readonly property color colorShark: "#2c3038"
    readonly property color colorMediumGrey: "#5a5a5a"
    readonly property color colorLightGrey: "#767676"
    readonly property color colorThunderstorm: "#cccccc"
    readonly property color colorConcrete: "#e8e8e8"
    readonly property color colorCloud: "#f3f3f3"
    readonly property color colorPorcelain: "#f7f7f7"
    readonly property color colorFog: "#fafafa"
    readonly property color colorWhite: "#ffffff"
    readonly property color colorNeutralGray: "#eeeeee"

    readonly property color colorPremium: "#c8932b"
    readonly property color colorHeat: "#e88233"
    readonly property color colorOrange: "#f0a83b"
    readonly property color colorYellow: "#fae047"
    readonly property color colorButtermilk: "#fff0b3"
    readonly property color colorOil: "#fffae6"

    readonly property color colorBerry: "#912940"
    readonly property color colorGaming: "#b62237"
    readonly property color colorError: "#bf2026"
    readonly property color colorPunch: "#bf3854"
    readonly property color colorRose: "#eb4563"
    readonly property color colorBlush: "#ffebe6"

    readonly property color colorIndigo: "#4b4096"
    readonly property color colorPurple: "#6b3b96"
    readonly property color colorFlower: "#7d3894"
    readonly property color colorViolet: "#998dd9"
    readonly property color colorPerfume: "#c0b6f2"
    readonly property color colorLavender: "#f1eeff"

    readonly property color colorCyan: "#009b9f"
    readonly property color colorChill: "#21ccd1"
    readonly property color colorTurquoise: "#00e1e6"
    readonly property color colorAqua: "#79e2f2"
    readonly property color colorArctic: "#b3f5ff"
    readonly property color colorSky: "#e6fcff"

    readonly property color colorSuccess: "#00b04f"
    readonly property color colorSpring: "#2dbf6f"
    readonly property color colorSalad: "#5bce8f"
    readonly property color colorAura: "#88deaf"
    readonly property color colorMint: "#b6edcf"
    readonly property color colorSmell: "#e3fcef"
    readonly property color colorActive: "#237b4b"

    readonly property color themeColorAppBackground: isLight ? colorNoAcrylic : colorLightBlack
    readonly property color themeColorBackground: isLight ? colorWhite : colorBlack
    readonly property color themeColorBackgroundShade: isLight ? colorDisabled : colorTextBlack
    readonly property color themeColorDisabled: colorDisabled
    readonly property color themeColorHyperlink: colorTQBlueWebAcc
    readonly property color themeColorNeutral: isLight ? colorMediumGray : colorDisabled
    readonly property color themeColorPrimary: colorTQBlueWebAcc
    readonly property color themeColorPrimaryShade: colorTQBlueWebAccHover
    readonly property color themeColorPrimaryTint: colorTQBlueWebAccPress
    readonly property color themeColorProtectionStatusNeutral: colorNeutralGray
    readonly property color themeColorSecondary: colorMediumGray
    readonly property color themeColorSecondaryShade: colorTextBlack
    readonly property color themeColorSecondaryTint: colorLightestGray
    readonly property color themeColorSeparator: isLight ? colorMediumGray : colorLightBlack
    readonly property color themeColorShadow: colorBlack
    readonly property color themeColorStatusActive: colorActive
    readonly property color themeColorStatusError: colorError
    readonly property color themeColorStatusInfo: colorOstrandBlue
    readonly property color themeColorStatusSuccess: colorSuccess
    readonly property color themeColorStatusWarning: colorOrange
    readonly property color themeColorText: isLight ? colorTextBlack : colorWhite
    readonly property color themeColorBodyText: isLight ? colorBodyTextBlack : colorWhite
    readonly property color themeColorTextOnDisabled: isLight ? colorMediumGray : colorLightBlack
    readonly property color themeColorTextOnPrimary: colorWhite
    readonly property color themeColorTextOnSecondary: colorTextBlack

    readonly property real fontSizeSmall: doScale(12, scale)
    readonly property real fontSizeNormal: doScale(14, scale)
    readonly property real fontSizeMed: doScale(16, scale)
    readonly property real fontSizeLarge: doScale(18, scale)
    readonly property real fontSizeHeader: doScale(20, scale)
    readonly property real fontSizeCardTitle: doScale(24, scale)
}
