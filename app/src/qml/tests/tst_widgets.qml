import QtQuick
import QtTest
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

    FakeClock { id: clock }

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
}
