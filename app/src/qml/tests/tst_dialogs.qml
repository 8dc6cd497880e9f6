import QtQuick
import QtTest
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/noticeQueueLogic.js" as Q

// Dialogs asked for by action: presets, captions kept from the previous showing, the timed
// prompt, modality, Escape, the callbacks, and notices that wait for a question's answer.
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
        win.dialogMiddleware.waiting = []
        win.dialogs.closeSaveVideoDialog()
        popup.close()
        tryCompare(popup, "visible", false)
        MultiCamera.results = {}
        MainStore.appPrefs.recordStatus = C.RECORD_STATUS.NONE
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
        AppActions.showDialog({ type: "icon", titleText: "Shown", titleShow: true })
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
        // Hidden, Tab passes it by.
        AppActions.showDialog({ type: "dialog", titleText: "Ask" })
        tryCompare(popup, "opened", true)
        verify(!close.visible)
        for (i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab)
            verify(!close.activeFocus, "Tab " + (i + 1))
        }
    }

    // The rule of the queue: a question shows at once; a notice waits while a question is open
    // anywhere, and waiting notices show one at a time in the order they came.
    function test_whenARequestShows_data() {
        var question = { name: "question", type: "dialog" }
        var notice = { name: "notice", type: "icon" }
        var prompt = { name: "prompt" }
        var n1 = { name: "n1", type: "icon" }
        var n2 = { name: "n2", type: "icon" }
        return [
            { tag: "a notice with nothing open", shown: {}, request: notice, show: "notice", waiting: [] },
            { tag: "a notice over a notice replaces it", shown: { notice: true }, request: notice, show: "notice", waiting: [] },
            { tag: "a notice while a question is open", shown: { question: true }, waiting0: [n1], request: notice,
              show: null, waiting: ["n1", "notice"] },
            { tag: "a prompt while a question is open", shown: { question: true }, request: prompt, show: null,
              waiting: ["prompt"] },
            { tag: "a question over a question", shown: { question: true }, waiting0: [n1], request: question,
              show: "question", waiting: ["n1"] },
            { tag: "a question over a notice", shown: { notice: true }, request: question, show: "question", waiting: [] },
            { tag: "an icon request with a button asks", shown: { question: true },
              request: { name: "asks", type: "icon", affirmativeButtonShow: true }, show: "asks", waiting: [] },
            { tag: "a dialog request without buttons tells", shown: { question: true },
              request: { name: "tells", type: "dialog", affirmativeButtonShow: false, negativeButtonShow: false },
              show: null, waiting: ["tells"] },
            { tag: "the answer shows the oldest waiting notice", shown: {}, waiting0: [n1, n2], request: null,
              show: "n1", waiting: ["n2"] },
            { tag: "one question answered, another still open", shown: { question: true }, waiting0: [n1],
              request: null, show: null, waiting: ["n1"] },
            { tag: "a waiting notice's turn after the one shown", shown: { notice: true }, waiting0: [n2],
              request: null, show: null, waiting: ["n2"] },
            { tag: "a new notice queues behind the waiting ones", shown: { notice: true }, waiting0: [n1],
              request: notice, show: null, waiting: ["n1", "notice"] }
        ]
    }
    function test_whenARequestShows(data) {
        var shown = { question: !!data.shown.question, notice: !!data.shown.notice }
        var step = Q.nextStep(data.waiting0 || [], shown, data.request)
        compare(step.show ? step.show.name : null, data.show)
        compare(step.waiting.map(function(r) { return r.name }), data.waiting)
    }

    // A notice that comes while a question is open waits: the question keeps its words and
    // buttons, and once the user has answered it, the notice shows.
    function test_aNoticeWaitsForTheAnswerToAQuestion_data() {
        return [
            { tag: "a question of the popup, its button", ask: "popup", answers: [["popup", "affirmativeButton"]] },
            { tag: "a question of the popup, its close button", ask: "popup", answers: [["popup", "closeButton"]] },
            { tag: "the stop question, Cancel", ask: "stop", answers: [["confirm", "negativeButton"]] },
            { tag: "the stop question, Escape", ask: "stop", answers: [["confirm", "escape"]] },
            { tag: "the cancel question, Go back", ask: "cancel", answers: [["confirm", "affirmativeButton"]] },
            { tag: "the replace question, Replace", ask: "replace", answers: [["replace", "affirmativeButton"]] },
            { tag: "the replace question refused, then the stop question's Cancel", ask: "replace",
              answers: [["replace", "negativeButton"], ["confirm", "negativeButton"]] }
        ]
    }
    function dialogOf(which) {
        return which === "popup" ? popup : which === "confirm" ? win.dialogs.confirmDialog : win.dialogs.replaceDialog
    }
    // Open, with its buttons where they will stay: a press is aimed at where they are.
    function settledQuestion(which) {
        var dialog = dialogOf(which)
        tryCompare(dialog, "opened", true)
        tryVerify(function() { return !isPolishScheduled(dialog.affirmativeButton.parent) })
        return dialog
    }
    function test_aNoticeWaitsForTheAnswerToAQuestion(data) {
        MainStore.appPrefs.videoSavePath = "/home/user/Videos/take.mp4"
        if (data.ask === "popup") {
            AppActions.showDialog({ type: "dialog", titleShow: false, contentText: "Delete <b>beach</b> ?",
                                    negativeButtonShow: false, affirmativeText: T.deleteStr, closeButtonShow: true,
                                    affirmativeFunc: function() { called.push("deleted") } })
        } else if (data.ask === "cancel") {
            win.dialogs.cancelRecordingClicked()
        } else {
            win.dialogs.stopRecordingClicked()
        }
        if (data.ask === "replace") {
            settledQuestion("confirm")
            MultiCamera.results = { fileExists: true }
            win.dialogs.saveVideoAccepted("file:///home/user/Videos/old.mp4")
        }
        var question = settledQuestion(data.answers[0][0])
        var words = question.contentText

        AppActions.showDialog({ type: "icon", titleText: T.effectCannotRunTitle, contentText: "Told after the answer" })
        for (var i = 0; i < data.answers.length; ++i) {
            question = settledQuestion(data.answers[i][0])
            wait(50)
            compare(popup.contentText === "Told after the answer" && popup.visible, false, "the notice waits")
            if (question === popup) {
                compare(popup.contentText, words, "the question keeps its words")
                verify(popup.affirmativeButton.visible)
            }
            if (data.answers[i][1] === "escape") {
                win.requestActivate()
                tryCompare(win, "active", true)
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(question[data.answers[i][1]])
            }
            tryCompare(question, "visible", false)
        }
        tryCompare(popup, "opened", true)
        compare(popup.contentText, "Told after the answer")
        compare(popup.titleText, T.effectCannotRunTitle)
        verify(popup.iconShow && !popup.affirmativeButton.visible)
        if (data.answers[0][1] === "affirmativeButton" && data.ask === "popup")
            compare(called, ["deleted"], "the answer was the user's")
    }
}
