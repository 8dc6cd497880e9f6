import QtQuick
import QtTest
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Translation.js" as T

// Dialogs asked for by action: presets, captions kept from the previous showing, the timed
// prompt, modality, Escape and the callbacks.
TestCase {
    id: testCase
    name: "Dialogs"
    when: windowShown

    property var win: null
    property var popup: null
    property var called: []

    FakeClock { id: clock }

    function initTestCase() {
        MainStore.appPrefs.isFirstStart = false
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        // The popup is made on the first request; its timer then comes from the fake clock.
        AppActions.showDialog({ type: "dialog", titleText: "First", affirmativeText: "Keep" })
        popup = win.dialogMiddleware.popup
        verify(popup)
        popup.close()
        popup.closeTimer = null
        popup.timerComponent = clock.timerComponent
    }
    function cleanup() {
        popup.close()
        called = []
    }
    function titleItem() { return findChild(popup.contentItem, "alertTitle") }

    function test_aDialogKeepsTheCaptionOfThePreviousShowing() {
        AppActions.showDialog({ type: "dialog", titleText: "Stop?", contentText: "Sure", affirmativeText: "Stop" })
        tryCompare(popup, "opened", true)
        popup.close()
        AppActions.showDialog({ type: "dialog", titleText: "Again" })
        tryCompare(popup, "opened", true)
        compare(popup.affirmativeText, "Stop")
        compare(popup.titleText, "Again")
        verify(popup.affirmativeButton.visible && popup.negativeButton.visible)
        compare(popup.affirmativeButton.width, popup.negativeButton.width)
        compare(popup.parent, findChild(win.contentItem, "qlPageView"))
    }

    function test_aPromptHidesItsTitleAndClosesAfterThreeSeconds() {
        AppActions.showDialog({ type: "dialog", titleText: "Shown", titleShow: true })
        tryCompare(popup, "opened", true)
        AppActions.showDialog({ contentText: "Saved" })
        tryCompare(popup, "opened", true)
        verify(!titleItem().visible, "a prompt shows no title")
        verify(!popup.affirmativeButton.visible && !popup.negativeButton.visible)
        clock.advance(2999)
        verify(popup.opened)
        clock.advance(1)
        tryCompare(popup, "visible", false)
    }

    function test_outsidePresses_data() {
        return [{ tag: "modal", modal: true, closes: false }, { tag: "not modal", modal: false, closes: true }]
    }
    function test_outsidePresses(row) {
        AppActions.showDialog({ type: "icon", titleText: "Note", modal: row.modal })
        tryCompare(popup, "opened", true)
        verify(popup.closeButtonShow && popup.iconShow)
        mouseClick(win.contentItem, 5, 5)
        tryCompare(popup, "visible", !row.closes)
        if (!row.closes) {
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
        }
        verify(!popup.modal, "closing makes the popup non-modal again")
    }

    function test_buttonsCallTheirFunctionsWithTheArgument() {
        AppActions.showDialog({ type: "dialog", arg: 7, affirmativeFunc: function(a) { called.push(["yes", a]) },
                                negativeFunc: function(a) { throw new Error("ignored") } })
        tryCompare(popup, "opened", true)
        mouseClick(popup.affirmativeButton)
        compare(called, [["yes", 7]])
        tryCompare(popup, "visible", false)
        AppActions.showDialog({ type: "dialog" })
        tryCompare(popup, "opened", true)
        mouseClick(popup.negativeButton)
        tryCompare(popup, "visible", false)
        compare(called, [["yes", 7]], "the previous request's function is gone")
    }

    function test_theCloseButtonIsAButtonTabReaches() {
        AppActions.showDialog({ type: "icon", titleText: "Note", contentText: "Text" })
        tryCompare(popup, "opened", true)
        var close = popup.closeButton
        verify(close.visible)
        compare(close.Accessible.role, Accessible.Button)
        compare(close.Accessible.name, T.closeStr)
        var reached = false
        for (var i = 0; i < 6 && !reached; ++i) {
            keyClick(Qt.Key_Tab)
            reached = close.activeFocus
        }
        verify(reached, "Tab reaches the close button")
        keyClick(Qt.Key_Space)
        tryCompare(popup, "visible", false)
        // Enter through the focus controller presses it too.
        AppActions.showDialog({ type: "icon", titleText: "Note" })
        tryCompare(popup, "opened", true)
        close.forceActiveFocus()
        win.focusController.triggerActiveFocusItem()
        tryCompare(popup, "visible", false)
    }
}
