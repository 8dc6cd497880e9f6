import QtQuick
import QtTest
import QuickFlux 1.1
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/framingLogic.js" as F

// The output resolution choice: what it shows, what a choice sends and when.
TestCase {
    id: testCase
    name: "OutputResolution"
    when: windowShown
    width: 400
    height: 200
    visible: true

    readonly property var prefs: MainStore.appPrefs
    property var applied: []

    ThemeSkin { id: skin; isLight: true }
    SystemPalette { id: sysPalette }
    QtObject {
        id: mainWindow
        property real syFontScale: 1
        readonly property QtObject theme: skin.current
    }
    FakeClock { id: clock }
    OutputResolution { id: output; timerComponent: clock.timerComponent }

    function initTestCase() {
        AppDispatcher.addListener(function(type, message) {
            if (type === "setCameraResolution")
                testCase.applied = testCase.applied.concat([message])
        })
    }
    function init() {
        prefs.outputResolutions = [{ id: 4, name: "1080p (FHD)", resolution: "1920x1080" },
                                   { id: 3, name: "720p (HD)", resolution: "1280x720" },
                                   { id: 1, name: "Auto", resolution: "1280x720" }]
        var layout = JSON.parse(JSON.stringify(prefs.layoutConfig || C.defLayout))
        layout.resolution = { id: 3, name: "720p (HD)", resolution: "1280x720" }
        prefs.layoutConfig = layout
        clock.advance(1000)
        applied = []
        TQAnalytics.reset()
    }

    function test_labels() {
        compare(output.comboBox.model, ["1080p (FHD)", "720p (HD)", "Auto (720p)"])
        compare(output.comboBox.currentIndex, 1, "the layout's entry is current")
        compare(F.resolutionLabel({ id: 1, name: "Auto", resolution: "3840x2160" }, 1), "Auto (2160p)")
    }

    function test_quickChoicesApplyOnlyTheLastAfter100ms() {
        output.comboBox.currentIndex = 0
        output.choose(0)
        clock.advance(60)
        output.comboBox.currentIndex = 2
        output.choose(2)
        clock.advance(99)
        compare(applied, [])
        clock.advance(1)
        compare(applied.map(function(e) { return e.id }), [1])
        compare(TQAnalytics.eventNames(), ["ResolutionChange", "ResolutionChange"])
        compare(TQAnalytics.events.map(function(e) { return e.EventPar2 }), [2, 1])
    }

    function test_sameChoiceSendsNothingButAutoFollowsANewRecommendation() {
        output.choose(1)
        clock.advance(200)
        compare(applied, [])
        compare(TQAnalytics.eventNames(), [])
        // Auto was chosen when it stood for 720p; the recommendation is now 1080p.
        var layout = JSON.parse(JSON.stringify(prefs.layoutConfig))
        layout.resolution = { id: 1, name: "Auto", resolution: "1280x720" }
        prefs.layoutConfig = layout
        var list = JSON.parse(JSON.stringify(prefs.outputResolutions))
        list[2].resolution = "1920x1080"
        prefs.outputResolutions = list
        output.comboBox.currentIndex = 2
        output.choose(2)
        clock.advance(100)
        compare(applied.length, 1)
        compare(applied[0].resolution, "1920x1080")
    }
}
