import QtQuick
import QtTest
import EnvManager 1.0
import "qrc:/src/qml/components"

// The desktop's theme, contrast and text size as the interface follows them.
TestCase {
    name: "Appearance"

    Component { id: managerComponent; EventManager {} }

    function themeRequests() {
        return EnvManager.calls.filter(function(call) { return call.name === "changeTheme" })
                               .map(function(call) { return call.args[0] })
    }
    function makeManager(startLight) {
        EnvManager.calls = []
        EnvManager.lightTheme = startLight
        EnvManager.fontSize = 125
        return createTemporaryObject(managerComponent, this, { isLightTheme: startLight })
    }

    function test_startsWithTheProgramsThemeAndTextSize() {
        var manager = makeManager(false)
        compare(manager.isLightTheme, false)
        compare(manager.fontScale, 1.25)
        compare(themeRequests(), [2])
        EnvManager.fontSize = 150
        EnvManager.fontChanged()
        compare(manager.fontScale, 1.5)
    }

    function test_themeChangeFollowsTheDesktop() {
        var manager = makeManager(true)
        EnvManager.lightTheme = false
        EnvManager.themeChanged()
        compare(manager.isLightTheme, false)
        EnvManager.lightTheme = true
        EnvManager.themeChanged()
        compare(manager.isLightTheme, true)
        compare(themeRequests(), [1, 2, 1])
    }

    // While high contrast is on, a theme change waits until it is off again.
    function test_highContrastWinsUntilItEnds() {
        var manager = makeManager(true)
        EnvManager.highContrastChanged(true)
        verify(manager.isHighContrast)
        EnvManager.lightTheme = false
        EnvManager.themeChanged()
        compare(manager.isLightTheme, true)
        EnvManager.highContrastChanged(false)
        verify(!manager.isHighContrast)
        compare(manager.isLightTheme, false)
        compare(themeRequests(), [1, 3, 2])
    }
}
