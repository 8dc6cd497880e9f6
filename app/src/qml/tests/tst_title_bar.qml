import QtQuick
import QtTest
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/views"

// The right-to-left title bar draws the theme's whole gradient, not only its ends, and its title
// at the desktop's text size.
TestCase {
    id: testCase
    name: "TitleBar"

    ThemeSkin { id: skin; isLight: false }
    QtObject {
        id: mainWindow
        property bool active: true
        property int visibility: 2
        property real x: 0
        property real y: 0
        readonly property QtObject theme: skin.current
        property real syFontScale: 1
        function showMaximized() {}
        function showNormal() {}
        function showMinimized() {}
        function close() {}
    }
    TitleBar { id: bar; width: 400; height: 32 }

    function stopsOf(gradient) {
        var out = []
        for (var i = 0; i < gradient.stops.length; ++i)
            out.push([gradient.stops[i].position, String(gradient.stops[i].color)])
        return out
    }

    function test_darkActiveBarHasTheMiddleBand() {
        var stops = stopsOf(bar.gradient)
        var band = stops.filter(function(s) { return Qt.colorEqual(s[1], "#1A2030") }).map(function(s) { return s[0] })
        compare(band, [0.65, 0.95])
        mainWindow.active = false
        verify(stopsOf(bar.gradient).every(function(s) { return Qt.colorEqual(s[1], "#202020") }), "inactive is flat")
        mainWindow.active = true
    }

    function titleText(item) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.lineCount !== undefined && child.text === bar.title)
                return child
            var found = titleText(child)
            if (found)
                return found
        }
        return null
    }
    function test_titleFollowsTheWindowFontScale() {
        bar.title = "TQ Lumora Video"
        var text = titleText(bar)
        verify(text)
        compare(text.font.pixelSize, 13)
        mainWindow.syFontScale = 2
        compare(text.font.pixelSize, 26)
        mainWindow.syFontScale = 1
    }
}
