import QtQuick
import QtTest
import EnvManager 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/components"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/util/uiLogic.js" as L

// Toast timing, tooltips by uid, the focus frame, texts shown as rich text, the switch,
// the combo box, the buttons' high-contrast colours, text sizes at the desktop's font scale
// and tips that keep their words whole.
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
    SystemPalette { id: sysPalette }
    EventManager { id: sysEvent }
    QtObject {
        id: mainWindow
        property real syFontScale: 1
        readonly property QtObject theme: skin.current
        readonly property bool isHighContrast: sysEvent.isHighContrast
    }
    QtObject {
        id: narrator
        property var spoken: []
        function speak(text) { spoken = spoken.concat([text]) }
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

    // Eight cameras in a card that shows about four: the list scrolls. Below the window's
    // area, clear of the items the other tests click.
    Item {
        id: longPickerHolder
        y: 320
        width: 280
        height: 200
        DataPicker {
            id: longPicker
            label: "Cameras"
            list: [1, 2, 3, 4, 5, 6, 7, 8].map(function(n) { return { id: "cam" + n, label: "Pattern Camera " + n } })
            selectedID: "cam1"
        }
    }

    MyToast { id: toast; timerComponent: clock.timerComponent }
    Column {
        y: 210
        spacing: 4
        MySwitch {
            id: toggle
            Accessible.name: "Enhance"
            narrator: narrator
            timerComponent: clock.timerComponent
        }
        MyButton { id: primaryButton; type: "primary"; text: "OK" }
    }
    Item {
        id: groupHolder
        width: 300
        height: 200
        visible: false
        DataPicker {
            id: groupedPicker
            list: [{ id: 1, label: "Front", group: "usb" }, { id: 2, label: "Virtual", group: "virtual" },
                   { id: 3, label: "Side", group: "usb" }]
        }
    }
    Item {
        id: boundary
        x: 50
        width: 150
        height: 100
        Item {
            x: 100
            width: 20
            height: 20
            MyToolTip { id: boundedTip; globalTip: globalTip; boundaryInstance: boundary; text: "Bounded tip text"; leftOffset: 4 }
        }
        Item {
            width: 20
            height: 20
            MyToolTip { id: ownTip; globalTip: globalTip; notEnableGlobalTips: true; text: "Own"; direction: "bottom" }
        }
    }
    Component {
        id: comboComponent
        MyComboBox {}
    }
    ListModel {
        id: roleModel
        ListElement { name: "Low"; level: 1 }
        ListElement { name: "High"; level: 2 }
    }
    GlobalToolTip { id: globalTip }
    // The busy veil takes the root window as a property of its own.
    readonly property QtObject rootWindow: mainWindow
    BusyLoading { id: busy; mainWindow: testCase.rootWindow }
    Item {
        width: 20
        height: 20
        MyToolTip { id: sizedTip; globalTip: globalTip; direction: "bottom" }
    }
    TextMetrics { id: metrics }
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

    function sceneRect(item) {
        var p = item.mapToItem(testCase, 0, 0)
        return Qt.rect(p.x, p.y, item.width, item.height)
    }
    function checkmarkOf(row) { return findChild(row, "pickerCheckmark") }

    // A scroll bar beside the rows never covers the chosen row's checkmark, wherever the
    // chosen row is; without one, the checkmark keeps the list's right edge.
    function test_dataPickerCheckmarkStaysBesideTheScrollBar_data() {
        return [{ tag: "first camera", selected: "cam1", index: 0 }, { tag: "last camera", selected: "cam8", index: 7 }]
    }
    function test_dataPickerCheckmarkStaysBesideTheScrollBar(data) {
        var rows = longPicker.rows
        longPicker.selectedID = data.selected
        rows.positionViewAtIndex(data.index, ListView.Contain)
        var bar = findChild(rows, "pickerScrollBar")
        verify(bar.visible, "eight rows do not fit")
        tryVerify(function() { return rows.itemAtIndex(data.index) !== null })
        var mark = checkmarkOf(rows.itemAtIndex(data.index))
        verify(mark.visible)
        var m = sceneRect(mark)
        var b = sceneRect(bar)
        verify(b.width > 0 && b.height > 0)
        verify(m.x + m.width <= b.x, "checkmark ends at " + (m.x + m.width) + ", scroll bar starts at " + b.x)
        verify(m.x + m.width > b.x - 12, "and stays near the edge")
        var rowsRect = sceneRect(rows)
        verify(m.y >= rowsRect.y && m.y + m.height <= rowsRect.y + rowsRect.height, "in view")

        var shortMark = checkmarkOf(picker.rows.itemAtIndex(0))
        verify(!findChild(picker.rows, "pickerScrollBar").visible)
        compare(sceneRect(shortMark).x + shortMark.width, sceneRect(picker.rows).x + picker.rows.width)
    }

    function test_switchNameStateAndNarrator() {
        narrator.spoken = []
        toggle.checked = false
        compare(toggle.focusOverlay.Accessible.name, "Enhance,toggle switch,Off")
        verify(!toggle.activeFocusOnTab, "Tab reaches the overlay, not the switch")
        verify(toggle.focusOverlay.activeFocusOnTab)
        toggle.focusOverlay.customClicked()
        verify(toggle.checked)
        compare(toggle.focusOverlay.Accessible.name, "Enhance,toggle switch,On")
        compare(narrator.spoken, [], "a change without focus on the switch is not spoken")

        toggle.focusOverlay.forceActiveFocus()
        toggle.focusOverlay.customClicked()
        clock.advance(299)
        compare(narrator.spoken, [])
        clock.advance(1)
        compare(narrator.spoken, ["Enhance,toggle switch,Off"])
    }

    function test_switchColoursFollowItsState_data() {
        return [
            { tag: "on", enabled: true, checked: true, track: skin.current.themeColor, knob: skin.current.windowBackgroundColor },
            { tag: "off", enabled: true, checked: false, track: skin.current.cardBackgroundColor, knob: skin.current.manTextColor },
            { tag: "disabled", enabled: false, checked: true, track: skin.current.disabledSwitchBgColor }
        ]
    }
    function test_switchColoursFollowItsState(data) {
        toggle.enabled = data.enabled
        toggle.checked = data.checked
        verify(Qt.colorEqual(toggle.indicator.color, data.track), String(toggle.indicator.color))
        if (data.knob !== undefined)
            verify(Qt.colorEqual(toggle.indicator.children[0].color, data.knob), String(toggle.indicator.children[0].color))
        toggle.enabled = true
    }

    function test_comboBoxShowsRowsOfEveryModelKind_data() {
        return [
            { tag: "strings", model: ["720p", "1080p"], textRole: "", texts: ["720p", "1080p"] },
            { tag: "objects", model: [{ displayName: "50 Hz" }, { displayName: "60 Hz" }], textRole: "displayName",
              texts: ["50 Hz", "60 Hz"] },
            { tag: "list model", model: roleModel, textRole: "name", texts: ["Low", "High"] }
        ]
    }
    function test_comboBoxShowsRowsOfEveryModelKind(data) {
        var box = createTemporaryObject(comboComponent, testCase, { model: data.model, textRole: data.textRole })
        box.customClicked()
        tryVerify(function() { return box.popup.opened })
        var list = box.popup.contentItem
        compare(list.count, data.texts.length)
        tryVerify(function() { return list.itemAtIndex(data.texts.length - 1) !== null })
        for (var i = 0; i < data.texts.length; ++i)
            compare(list.itemAtIndex(i).rowText, data.texts[i])
        box.customClicked()
        tryVerify(function() { return !box.popup.visible })
    }

    function test_comboBoxRowsTakeFocusAndMoveItByArrows() {
        var box = createTemporaryObject(comboComponent, testCase, { model: ["a", "b", "c"], currentIndex: 1 })
        box.customClicked()
        tryVerify(function() { return box.popup.opened })
        var list = box.popup.contentItem
        tryVerify(function() { return list.itemAtIndex(1) !== null && list.itemAtIndex(1).activeFocus },
                  1000, "the current row takes focus when the list opens")
        keyClick(Qt.Key_Down)
        verify(list.itemAtIndex(2).activeFocus)
        keyClick(Qt.Key_Down)
        verify(list.itemAtIndex(2).activeFocus, "the last row keeps the focus")
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        verify(list.itemAtIndex(0).activeFocus)
        box.popup.close()
    }

    function test_comboBoxAccessibleNameIsPlainText() {
        var box = createTemporaryObject(comboComponent, testCase, {
            model: ["a"], getText: function(i) { return "<b>Auto</b>&nbsp;(1080p)" }
        })
        compare(box.Accessible.name, "Auto(1080p)")
        compare(box.contentItem.textFormat, Text.RichText)
        verify(box.width >= 180)
    }

    function test_highContrastButtonsUseTheSystemColours() {
        verify(Qt.colorEqual(primaryButton.background.color, skin.current.themeColor))
        EnvManager.highContrastChanged(true)
        verify(Qt.colorEqual(primaryButton.background.color, sysPalette.button))
        verify(Qt.colorEqual(primaryButton.contentItem.color, sysPalette.buttonText))
        compare(primaryButton.background.border.width, 1)
        EnvManager.highContrastChanged(false)
        compare(primaryButton.background.border.width, 0)
    }

    function test_dataPickerKeepsGroupsTogether() {
        var rows = groupedPicker.rows
        compare(rows.count, 3)
        var ids = [0, 1, 2].map(function(i) { return rows.itemAtIndex(i).modelData.id })
        compare(ids, [1, 3, 2], "groups in order of first appearance")
        compare([0, 1, 2].map(function(i) { return rows.itemAtIndex(i).startsGroup }), [false, false, true])
    }

    function test_tipStaysInsideItsBoundary() {
        boundedTip.showTips()
        compare(globalTip.unitID, boundedTip.uid)
        verify(globalTip.x + globalTip.width <= boundary.x + boundary.width, globalTip.x + "+" + globalTip.width)
        verify(globalTip.x >= boundary.x)
        boundedTip.hiddenTips()
        compare(globalTip.text, "")
    }

    function test_tipShownWithoutTheWindowTooltip() {
        ownTip.showTips()
        verify(ownTip.shown)
        compare(globalTip.text, "", "the window tooltip stays free")
        ownTip.hiddenTips()
        verify(!ownTip.shown)
    }

    // The first text item under the item whose text passes the test.
    function textUnder(item, test) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.lineCount !== undefined && test(child.text))
                return child
            var found = textUnder(child, test)
            if (found)
                return found
        }
        return null
    }
    function test_textSizesFollowTheWindowFontScale() {
        toast.show("Saved", null, false)
        var texts = [
            ["picker label", textUnder(picker, function(t) { return t === "Cameras" }), 16],
            ["picker row", textUnder(picker.rows.itemAtIndex(0), function(t) { return t === "Front" }), 14],
            ["toast", textUnder(toast, function(t) { return t === "Saved" }), 13],
            ["window tooltip", globalTip, 12],
            ["busy text", textUnder(busy, function() { return true }), 24]
        ]
        var base = boundedTip.tipTextWidth
        try {
            mainWindow.syFontScale = 2
            texts.forEach(function(t) {
                verify(t[1], t[0] + " found")
                compare(t[1].font.pixelSize, t[2] * 2, t[0])
            })
            compare(boundedTip.fontSize, 24)
            // Twice the text is twice as wide on one line, give or take the rounding.
            verify(Math.abs((boundedTip.tipTextWidth - 20) - 2 * (base - 20)) <= 2, base + " -> " + boundedTip.tipTextWidth)
        } finally {
            mainWindow.syFontScale = 1
        }
        compare(texts[2][1].font.pixelSize, 13, "back at the desktop's normal size")
    }

    function test_tipsKeepTheirWordsWhole_data() {
        return [
            { tag: "one short word", text: "Rotate", maxWidth: 250, wraps: false, withinMax: true },
            // Rather wider than the maximum than a word split in two.
            { tag: "a word wider than the tip may be", text: "Trapezkorrektur", maxWidth: 60, wraps: false,
              withinMax: false },
            { tag: "a sentence that wraps", text: "Die Steuerelemente sind im Modus „Bin gleich zurück“ deaktiviert.",
              maxWidth: 180, wraps: true, withinMax: true }
        ]
    }
    function test_tipsKeepTheirWordsWhole(data) {
        sizedTip.maxWidth = data.maxWidth
        sizedTip.text = data.text
        sizedTip.showTips()
        compare(globalTip.text, data.text)
        var inner = globalTip.width - globalTip.leftPadding - globalTip.rightPadding
        metrics.font = globalTip.font
        data.text.split(" ").forEach(function(word) {
            metrics.text = word
            verify(metrics.advanceWidth <= inner, "\"" + word + "\" fits in " + inner + " pixels")
        })
        compare(globalTip.lineCount > 1, data.wraps, globalTip.lineCount + " lines")
        compare(globalTip.width <= data.maxWidth, data.withinMax, "tip " + globalTip.width + " wide")
        verify(globalTip.contentHeight <= globalTip.height - globalTip.topPadding - globalTip.bottomPadding + 1,
               "the box holds every line")
        sizedTip.hiddenTips()
    }
}
