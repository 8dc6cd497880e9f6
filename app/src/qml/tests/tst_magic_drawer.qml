import QtQuick
import QtTest
import QuickFlux 1.1
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/views"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/drawerLogic.js" as D

// The page drawer: the preview's height after the first layout and on resizes, scrolling when
// the window is low, and scrolling a newly focused card into view.
TestCase {
    id: testCase
    name: "MagicDrawer"
    when: windowShown
    width: 1000
    height: 800
    visible: true

    readonly property var prefs: MainStore.appPrefs

    FakeClock { id: clock }
    QtObject { id: focusBox; property bool showAccessibleFocusBox: false }

    Component {
        id: drawerComponent
        Item {
            id: holder
            width: 1000
            height: 800
            property alias drawer: drawer
            property alias cards: cards
            MagicDrawer {
                id: drawer
                anchors.fill: parent
                isCameraSettingsPage: true
                videoPreviewComp: preview
                drawerContentComp: cards
                timerComponent: clock.timerComponent
                focusController: focusBox
            }
            Item {
                id: preview
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                readonly property real mftW: 300
                readonly property real mftX: 20
                readonly property real mftY: height
            }
            Column {
                id: cards
                width: parent ? parent.width : 0
                spacing: 16
                Repeater {
                    model: 4
                    delegate: Rectangle {
                        required property int index
                        objectName: "card" + index
                        width: cards.width
                        height: 300
                        activeFocusOnTab: true
                    }
                }
            }
        }
    }

    function test_previewHeight_data() {
        var wide = 270 / 748, small = 9 / 16
        return [
            { tag: "normal window", width: 952, height: 900, scale: wide, want: 952 * wide },
            { tag: "small window", width: 800, height: 1000, scale: small, want: 450 },
            { tag: "preferred below the floor", width: 500, height: 900, scale: wide, want: 270 },
            { tag: "low window keeps the floor", width: 1552, height: 500, scale: wide, want: 270 },
            { tag: "cards take what they need", width: 1552, height: 700, scale: wide, want: 700 - 260 - 56 }
        ]
    }
    function test_previewHeight(data) {
        fuzzyCompare(D.previewHeight(data.width, data.height, data.scale), data.want, 1e-9)
    }

    function test_firstLayoutWaitsHalfASecondAndRemovesTheStartMask() {
        var masks = []
        var listener = AppDispatcher.addListener(function(type, message) {
            if (type === "setIsShowMask")
                masks.push(message)
        })
        AppActions.setScreenSize(C.SCREEN_SIZE.NORMAL)
        var h = createTemporaryObject(drawerComponent, testCase)
        var d = h.drawer
        compare(d.previewWidth, 1000 - 48)
        clock.advance(499)
        verify(!d.laidOut)
        compare(d.previewHeight, 270)
        compare(masks, [])
        clock.advance(1)
        verify(d.laidOut)
        fuzzyCompare(d.previewHeight, 952 * 270 / 748, 1e-9)
        compare(masks, [false])
        // Later sizes follow at once; the mask is removed only once.
        h.width = 1400
        fuzzyCompare(d.previewHeight, Math.min(1352 * 270 / 748, 800 - 316), 1e-9)
        AppActions.setScreenSize(C.SCREEN_SIZE.SMALL)
        fuzzyCompare(d.previewHeight, 800 - 316, 1e-9)
        compare(masks, [false])
        AppDispatcher.removeListener(listener)
        AppActions.setScreenSize(C.SCREEN_SIZE.NORMAL)
    }

    function test_lowWindowKeepsThePreviewAndScrolls() {
        var h = createTemporaryObject(drawerComponent, testCase, { height: 500 })
        var d = h.drawer
        clock.advance(500)
        compare(d.previewHeight, 270)
        compare(d.previewArea.y, 16)
        compare(d.contentArea.y, 16 + 270 + 40)
        compare(d.contentHeight, 16 + 270 + 40 + h.cards.height + 10)
        verify(d.contentHeight > d.height)
        compare(d.scrollBar.policy, 2 /* AlwaysOn */)
        var handle = d.scrollBar.contentItem
        compare(handle.width, 6)
        compare(d.scrollBar.x + handle.x + handle.width, d.width - 2)
        compare(d.scrollBar.y + handle.y, 10)
        // The manual-keystone tip sits under the preview's picture.
        compare([d.keystoneTipArea.x, d.keystoneTipArea.y, d.keystoneTipArea.width], [24 + 20, 16 + 270, 300])
        d.moveTo(100000)
        compare(d.contentY, d.contentHeight - d.height)
    }

    function test_focusPosition_data() {
        return [
            { tag: "item near the top", y: 100, h: 300, content: 2000, drawer: 800, want: 0 },
            { tag: "item in the middle", y: 1000, h: 300, content: 2000, drawer: 800, want: 0.35 },
            { tag: "item at the end stops at the last page", y: 1950, h: 50, content: 2000, drawer: 800, want: 0.6 },
            { tag: "content shorter than the drawer", y: 500, h: 100, content: 600, drawer: 800, want: 0 }
        ]
    }
    function test_focusPosition(data) {
        fuzzyCompare(D.focusPosition(data.y, data.h, data.content, data.drawer), data.want, 1e-9)
    }

    function cardAt(h, i) {
        return Array.prototype.filter.call(h.cards.children, function(c) { return c.objectName === "card" + i })[0]
    }
    function test_newlyFocusedCardIsScrolledIntoViewOnlyWithTheFocusBox() {
        var h = createTemporaryObject(drawerComponent, testCase)
        var d = h.drawer
        clock.advance(500)
        cardAt(h, 2).forceActiveFocus()
        compare(d.contentY, 0, "pointer focus does not scroll")
        focusBox.showAccessibleFocusBox = true
        cardAt(h, 3).forceActiveFocus()
        var y = cardAt(h, 3).mapToItem(d.contentItem, 0, 0).y
        var pos = D.focusPosition(y, 300, d.contentHeight, d.height)
        verify(pos > 0)
        fuzzyCompare(d.contentY, pos * d.contentHeight, 1e-6)
        focusBox.showAccessibleFocusBox = false
    }
}
