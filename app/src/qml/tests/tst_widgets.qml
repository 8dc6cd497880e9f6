import QtQuick
import QtTest
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/util/uiLogic.js" as L

// Toast timing, tooltips by uid, the focus frame, and texts shown as rich text.
TestCase {
    id: testCase
    name: "Widgets"
    when: windowShown
    width: 400
    height: 300
    // Shown, so that taps reach the picker.
    visible: true

    FakeClock { id: clock }
    ThemeSkin { id: skin; isLight: true }
    QtObject {
        id: mainWindow
        property real syFontScale: 1
        readonly property QtObject theme: skin.current
    }
    Item {
        id: pickerHolder
        width: 300
        height: 200
        property var picked: []
        DataPicker {
            id: picker
            label: "Cameras"
            list: [{ id: "a", label: "Front" }, { id: "b", label: "Side", disable: true }, { id: "c", label: "Back" }]
            selectedID: "a"
            disableIdList: ["c"]
            onSelect: function(item) { pickerHolder.picked = pickerHolder.picked.concat([item.id]) }
        }
    }

    MyToast { id: toast; timerComponent: clock.timerComponent }
    GlobalToolTip { id: globalTip }
    Item {
        id: nearRightEdge
        x: testCase.width - 30
        width: 20
        height: 20
        MyToolTip { id: edgeTip; globalTip: globalTip; text: "A tip long enough to pass the right edge"; direction: "right" }
    }

    function test_aSecondToastKeepsTheTextFourSecondsLonger() {
        toast.show("first", null, false)
        verify(toast.shown)
        clock.advance(3000)
        toast.show("second", null, false)
        clock.advance(3999)
        verify(toast.shown)
        compare(toast.text, "second")
        clock.advance(1)
        verify(!toast.shown)
    }

    function test_hidingOneTooltipByItsUidLeavesTheOther() {
        globalTip.show("one", 0, 0, 100, 30, 1)
        globalTip.hide(2)
        compare(globalTip.text, "one", "another tip's uid hides nothing")
        compare(globalTip.opacity, 1)
        globalTip.show("two", 0, 0, 100, 30, 2)
        globalTip.hide(1)
        compare(globalTip.text, "two")
        globalTip.hide(2)
        compare(globalTip.text, "")
        compare(globalTip.opacity, 0)
        globalTip.show("three", 0, 0, 100, 30, 3)
        globalTip.hide()
        compare(globalTip.unitID, "")
    }

    function test_aTipNearTheRightEdgeIsShiftedInside() {
        edgeTip.showTips()
        compare(globalTip.text, edgeTip.text)
        compare(globalTip.unitID, edgeTip.uid)
        verify(globalTip.x + globalTip.width <= testCase.Window.window.width, globalTip.x + "+" + globalTip.width)
        verify(globalTip.x >= 0)
        edgeTip.hiddenTips()
        compare(globalTip.text, "")
    }

    function test_richTextIsEscaped() {
        compare(L.escapeRichText("<b>a&b</b>.mp4"), "&lt;b&gt;a&amp;b&lt;/b&gt;.mp4")
    }

    function test_focusBoxGeometry() {
        var g = L.focusBoxGeometry({ width: 40, height: 20, focusBoxPadding: 6, positionCorrection: [2] })
        compare(g, { width: 46, height: 26, dx: -1, dy: -3 })
        compare(L.focusBoxGeometry({ width: 40, height: 20 }), { width: 50, height: 30, dx: -5, dy: -5 })
    }

    function test_dataPickerIgnoresDisabledRowsAndMarksTheSelectedOne() {
        TQAnalytics.reset()
        var rows = picker.rows
        compare(rows.count, 3)
        verify(rows.itemAtIndex(0).selected)
        verify(rows.itemAtIndex(1).disabled, "disabled by its own field")
        verify(rows.itemAtIndex(2).disabled, "disabled by the list")
        mouseClick(rows.itemAtIndex(1))
        mouseClick(rows.itemAtIndex(2))
        compare(pickerHolder.picked, [])
        compare(TQAnalytics.eventNames(), [])
        mouseClick(rows.itemAtIndex(0))
        compare(pickerHolder.picked, ["a"])
        compare(TQAnalytics.events[0].EventName, "CameraChange")
        compare(TQAnalytics.events[0].EventPar2, 0)
        picker.enabled = false
        compare(picker.opacity, 0.6)
        picker.enabled = true
    }
}
