import QtQuick
import EnvManager 1.0
import "qrc:/src/qml/util/uiLogic.js" as L

// Follows the desktop's appearance: text size, light or dark theme, and high contrast.
QtObject {
    id: sysEvent

    property bool isLightTheme: true
    property bool isHighContrast: false
    property real fontScale: 1

    function applyAppearance(highContrast, lightTheme) {
        var look = L.desktopAppearance(highContrast, lightTheme)
        isHighContrast = look.isHighContrast
        if (look.isLightTheme !== undefined)
            isLightTheme = look.isLightTheme
        EnvManager.changeTheme(look.themeId)
    }
    function readFontScale() { fontScale = EnvManager.getFontSize() / 100 }

    property Connections envConnections: Connections {
        target: EnvManager
        function onFontChanged() { sysEvent.readFontScale() }
        function onThemeChanged() {
            if (!sysEvent.isHighContrast)
                sysEvent.applyAppearance(false, EnvManager.isUseLightTheme())
        }
        function onHighContrastChanged(highContrast) {
            sysEvent.applyAppearance(highContrast, highContrast ? sysEvent.isLightTheme : EnvManager.isUseLightTheme())
        }
    }

    // The first theme is the one the program started with (isLightTheme's initial value).
    Component.onCompleted: {
        readFontScale()
        applyAppearance(false, isLightTheme)
    }
}
