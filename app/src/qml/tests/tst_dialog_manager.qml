import QtQuick
import QtTest
import QuickFlux 1.1
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// The recording questions and the still-capture dialogs.
TestCase {
    id: testCase
    name: "DialogManager"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null
    property var manager: null
    property var dispatched: []

    FakeClock { id: clock }

    function initTestCase() {
        prefs.isFirstStart = false
        AppDispatcher.addListener(function(type, message) { dispatched.push({ type: type, message: message }) })
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        manager = win.dialogs
    }
    function init() {
        MultiCamera.reset()
        prefs.recordStatus = C.RECORD_STATUS.RECORDING
        prefs.videoSavePath = "/home/user/Videos/<i>take & 1.mp4"
        dispatched = []
    }
    function cleanup() {
        manager.closeSaveVideoDialog()
        manager.replaceDialog.close()
        manager.stillRejected()
        manager.saveStillDialog.close()
        prefs.recordStatus = C.RECORD_STATUS.NONE
        prefs.savePDFStatus = C.SAVE_PDF_STATUS.NONE
        prefs.isStopAndDeleteRecord = false
    }
    function types() { return dispatched.map(function(a) { return a.type + ":" + a.message }) }
    function thirdButton() { return manager.confirmDialog.saveAsButton }
    // Open, with its buttons where they will stay: a press is aimed at where they are.
    function questionShown() {
        tryCompare(manager.confirmDialog, "opened", true)
        tryVerify(function() { return !isPolishScheduled(manager.confirmDialog.saveAsButton.parent) })
    }

    function test_stopQuestionPausesAndShowsTheNameEscaped() {
        manager.stopRecordingClicked()
        questionShown()
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        compare(manager.confirmDialog.titleText, T.recordStopAndSave)
        compare(manager.confirmDialog.contentText,
                T.recordStopAndSaveTips + " \"&lt;i&gt;take &amp; 1.mp4\".")
        compare(thirdButton().text, T.saveAs)
        mouseClick(manager.confirmDialog.negativeButton)
        tryCompare(manager.confirmDialog, "visible", false)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "Cancel leaves the recording paused")
        manager.stopRecordingClicked()
        questionShown()
        mouseClick(manager.confirmDialog.affirmativeButton)
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
        verify(!prefs.isStopAndDeleteRecord)
    }

    function test_saveAsIntoAFolderWithoutAccessKeepsTheQuestion() {
        manager.stopRecordingClicked()
        questionShown()
        MultiCamera.results = { checkUrl: false }
        manager.saveVideoAccepted("file:///locked/clip.mp4")
        verify(manager.confirmDialog.opened)
        verify(win.toast.shown)
        compare(win.toast.text, T.recordNoAccessTips)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        MultiCamera.results = {}
        manager.saveVideoAccepted("file:///home/user/Videos/new.mp4")
        tryCompare(manager.confirmDialog, "visible", false)
        compare(String(prefs.videoSavePath), "file:///home/user/Videos/new.mp4")
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
    }

    function test_cancelQuestion() {
        manager.cancelRecordingClicked()
        questionShown()
        verify(manager.isCancelRecord)
        verify(!manager.confirmDialog.negativeButton.visible)
        compare(manager.confirmDialog.affirmativeText, T.goBack)
        mouseClick(manager.confirmDialog.affirmativeButton)
        verify(!manager.isCancelRecord)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "Go back keeps the recording paused")
        manager.cancelRecordingClicked()
        questionShown()
        mouseClick(thirdButton())
        verify(prefs.isStopAndDeleteRecord)
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
        tryCompare(manager.confirmDialog, "visible", false)
    }

    function test_stills() {
        MultiCamera.results = { capture: false }
        manager.savePDF()
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE, "a failed capture opens no dialog")
        verify(!manager.saveStillDialog.visible)
        verify(win.toast.shown)
        compare(win.toast.text, T.captureNothing)
        MultiCamera.results = {}
        manager.savePDF()
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.PREPARE)
        compare(manager.saveStillDialog.nameFilters, ["Adobe PDF files(*.pdf)"])
        manager.stillRejected()
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
        compare(MultiCamera.callsOf("captureRelease").length, 1)
        manager.savePDF()
        manager.stillAccepted("file:///home/user/Pictures/a.pdf")
        compare(String(prefs.userSelectFolder), "file:///home/user/Pictures/a.pdf")
        // The canvas object writes the chosen file and ends the capture.
        compare(String(MultiCamera.callsOf("captureToPDF")[0].args[0]), "file:///home/user/Pictures/a.pdf")
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
    }

    // A still's dialog closed without a file: its status returns to NONE and the frozen
    // picture is let go; the next still of the other kind is written as that kind.
    function test_aStillThatEndsWithoutAFileLeavesNothingPending_data() {
        return [
            { tag: "PDF rejected", pdf: true, noAccess: false },
            { tag: "photo rejected", pdf: false, noAccess: false }
        ]
    }
    function test_aStillThatEndsWithoutAFileLeavesNothingPending(data) {
        prefs.snapPhotoStatus = C.SNAP_PHOTO_STATUS.NONE
        if (data.pdf)
            manager.savePDF()
        else
            manager.savePhoto()
        verify(String(manager.saveStillDialog.selectedFile).endsWith(data.pdf ? ".pdf" : ".jpg"))
        compare(String(manager.saveStillDialog.currentFolder), "file:///home/user/Pictures")
        compare(manager.saveStillDialog.acceptLabel, T.save)
        if (data.noAccess) {
            MultiCamera.results = { checkUrl: false }
            manager.stillAccepted("file:///locked/a" + (data.pdf ? ".pdf" : ".jpg"))
            MultiCamera.results = {}
        } else {
            manager.stillRejected()
        }
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
        compare(prefs.snapPhotoStatus, C.SNAP_PHOTO_STATUS.NONE)
        compare(MultiCamera.callsOf("captureRelease").length, 1)
        compare(MultiCamera.callsOf("captureToPDF").length + MultiCamera.callsOf("captureToPNG").length, 0)

        var other = data.pdf ? "file:///home/user/Pictures/b.jpg" : "file:///home/user/Pictures/b.pdf"
        if (data.pdf)
            manager.savePhoto()
        else
            manager.savePDF()
        manager.stillAccepted(other)
        var written = MultiCamera.callsOf(data.pdf ? "captureToPNG" : "captureToPDF")
        compare(written.length, 1)
        compare(String(written[0].args[0]), other)
        compare(MultiCamera.callsOf(data.pdf ? "captureToPDF" : "captureToPNG").length, 0)
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
        compare(prefs.snapPhotoStatus, C.SNAP_PHOTO_STATUS.NONE)
    }

    // A still the dialog gave no usable target for stays pending: the user is told, nothing is
    // written, the picture is kept and the dialog opens again in that folder with that name.
    function test_aStillWithoutAUsableTargetStaysPending_data() {
        return [
            { tag: "folder without access", results: { checkUrl: false }, told: T.recordNoAccessTips },
            { tag: "replace refused", results: { fileExists: true }, answer: "negativeButton" },
            { tag: "replace question closed by Escape", results: { fileExists: true }, answer: "escape" }
        ]
    }
    function test_aStillWithoutAUsableTargetStaysPending(data) {
        manager.savePhoto()
        MultiCamera.results = data.results
        typeIntoDialog(manager.saveStillDialog, "old")
        if (data.answer) {
            tryCompare(manager.replaceDialog, "opened", true)
            verify(manager.replaceDialog.modal)
            compare(findChild(manager.replaceDialog.contentItem, "alertContent").text,
                    T.replaceFileTips + " old.jpg")
            if (data.answer === "escape") {
                manager.replaceDialog.forceActiveFocus()
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(manager.replaceDialog[data.answer])
            }
            tryCompare(manager.replaceDialog, "visible", false)
        } else {
            compare(win.toast.text, data.told)
        }
        tryCompare(manager.saveStillDialog, "visible", true)
        compare(String(manager.saveStillDialog.selectedFile), "file:///home/user/Pictures/old.jpg")
        compare(manager.saveStillDialog.nameField.text, "old.jpg")
        compare(prefs.snapPhotoStatus, C.SNAP_PHOTO_STATUS.PREPARE)
        compare(MultiCamera.callsOf("captureRelease").length, 0)
        compare(MultiCamera.callsOf("captureToPNG").length, 0)
    }

    // A notice over the window never takes the presses meant for a question under it.
    function test_aShownNoticeLeavesTheQuestionAnswerable() {
        manager.savePhoto()
        MultiCamera.results = { fileExists: true }
        typeIntoDialog(manager.saveStillDialog, "old")
        tryCompare(manager.replaceDialog, "opened", true)
        // Right over the button, as a notice of the step before can lie.
        win.toast.show("a notice", manager.replaceDialog.negativeButton, true)
        verify(win.toast.shown)
        mouseClick(manager.replaceDialog.negativeButton)
        tryCompare(manager.replaceDialog, "visible", false)
        tryCompare(manager.saveStillDialog, "visible", true)
    }

    function test_aStillOverAnExistingFileIsWrittenOnceTheUserAgrees() {
        manager.savePDF()
        MultiCamera.results = { fileExists: true }
        typeIntoDialog(manager.saveStillDialog, "Urlaub 2024")
        tryCompare(manager.replaceDialog, "opened", true)
        compare(findChild(manager.replaceDialog.contentItem, "alertContent").text, T.replaceFileTips + " Urlaub 2024.pdf")
        compare(MultiCamera.callsOf("captureToPDF").length, 0, "nothing is written before the answer")
        mouseClick(manager.replaceDialog.affirmativeButton)
        tryCompare(manager.replaceDialog, "visible", false)
        var written = MultiCamera.callsOf("captureToPDF")
        compare(written.length, 1)
        compare(String(written[0].args[0]), "file:///home/user/Pictures/Urlaub%202024.pdf")
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
        wait(50)
        verify(!manager.saveStillDialog.visible)
    }

    // Qt 6.4's own dialog, as a user meets it: a name typed into its field and Save pressed.
    function dialogRootOf(item) {
        while (item.parent && String(item.parent).indexOf("QQuickOverlay") !== 0)
            item = item.parent
        return item
    }
    function findButton(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text && item.clicked !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findButton(item.children[i], text)
            if (found)
                return found
        }
        return null
    }
    function typeIntoDialog(dialog, name) {
        tryCompare(dialog, "visible", true)
        var field = dialog.nameField
        verify(field, "the name field of Qt's own dialog is found")
        mouseClick(field)
        for (var n = field.text.length; n > 0; --n) {
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Delete)
        }
        for (var i = 0; i < name.length; ++i)
            keyClick(name.charAt(i))
        compare(field.text, name)
        var save = findButton(dialogRootOf(field), T.save)
        verify(save, "the dialog's Save button")
        mouseClick(save)
        tryCompare(dialog, "visible", false)
    }
    // Only ASCII is typed here (the test's key events know no umlaut); the program test types
    // one through the X server.
    function test_aNameTypedIntoQtsDialogIsTheFileWritten_data() {
        return [
            { tag: "photo", pdf: false, typed: "Urlaub 2024", file: "Urlaub%202024.jpg" },
            { tag: "photo as png", pdf: false, typed: "a.png", file: "a.png" },
            { tag: "a character a URL reads as its own", pdf: false, typed: "50% off", file: "50%25%20off.jpg" },
            { tag: "pdf with dots", pdf: true, typed: "v1.2 final", file: "v1.2%20final.pdf" }
        ]
    }
    function test_aNameTypedIntoQtsDialogIsTheFileWritten(data) {
        if (data.pdf)
            manager.savePDF()
        else
            manager.savePhoto()
        typeIntoDialog(manager.saveStillDialog, data.typed)
        var written = MultiCamera.callsOf(data.pdf ? "captureToPDF" : "captureToPNG")
        compare(written.length, 1)
        compare(String(written[0].args[0]), "file:///home/user/Pictures/" + data.file)
    }
    function test_aNameTypedForTheRecordingIsWhereItIsSaved() {
        manager.stopRecordingClicked()
        tryCompare(manager.confirmDialog, "opened", true)
        mouseClick(thirdButton())
        typeIntoDialog(manager.saveVideoDialog, "my clip")
        compare(String(prefs.videoSavePath), String(manager.saveVideoDialog.currentFolder) + "/my%20clip.mp4")
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
    }
    function test_anEmptyNameForTheRecordingKeepsTheQuestion() {
        manager.stopRecordingClicked()
        questionShown()
        mouseClick(thirdButton())
        // The proposed name wiped out with the keyboard, and Save pressed.
        typeIntoDialog(manager.saveVideoDialog, "")
        compare(win.toast.text, T.fileNameUnusable)
        verify(manager.confirmDialog.opened)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
    }

    function test_saveAsOverAnExistingFileAsksFirst() {
        manager.stopRecordingClicked()
        questionShown()
        MultiCamera.results = { fileExists: true }
        manager.saveVideoAccepted("file:///home/user/Videos/old.mp4")
        tryCompare(manager.replaceDialog, "opened", true)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "nothing stops before the answer")
        verify(manager.replaceDialog.contentText.indexOf("old.mp4") >= 0)
        mouseClick(manager.replaceDialog.negativeButton)
        tryCompare(manager.replaceDialog, "visible", false)
        verify(manager.confirmDialog.opened, "refusing returns to the stop question")
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)

        manager.saveVideoAccepted("file:///home/user/Videos/old.mp4")
        tryCompare(manager.replaceDialog, "opened", true)
        mouseClick(manager.replaceDialog.affirmativeButton)
        tryCompare(manager.confirmDialog, "visible", false)
        compare(String(prefs.videoSavePath), "file:///home/user/Videos/old.mp4")
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
        compare(win.multiCameraObject.replaceConfirmedUrl, "file:///home/user/Videos/old.mp4")
    }

    // The question itself decides what may close it: a press beside it does not, and
    // "Save as..." leaves it open behind the file dialog.
    function test_theRecordingQuestionClosesOnlyByItsButtons() {
        var dialog = manager.confirmDialog
        manager.stopRecordingClicked()
        questionShown()
        compare(dialog.width, 480)
        compare([dialog.topPadding, dialog.bottomPadding, dialog.leftPadding, dialog.rightPadding], [32, 32, 40, 40])
        compare(dialog.x, (dialog.parent.width - dialog.width) / 2)
        verify(dialog.modal)
        mouseClick(win.contentItem, 2, 2)
        wait(50)
        verify(dialog.opened, "a press outside leaves the question open")
        compare(findChild(dialog.contentItem, "videoConfirmText").textFormat, Text.RichText)
        mouseClick(dialog.saveAsButton)
        wait(50)
        verify(dialog.opened, "Save as keeps the question behind the file dialog")
        verify(manager.saveVideoDialog.visible)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        manager.saveVideoDialog.close()
    }

    // Escape answers each question with its button that changes nothing: "Cancel" of the stop
    // question, "Go back" of the cancel question. Either way the recording stays paused and
    // is neither saved nor deleted, wherever the focus was inside the question.
    function test_escapeAnswersAsTheButtonThatChangesNothing_data() {
        return [
            { tag: "stop question", cancel: false, tabs: 0 },
            { tag: "stop question, focus on a button", cancel: false, tabs: 2 },
            { tag: "cancel question", cancel: true, tabs: 0 },
            { tag: "cancel question, focus on a button", cancel: true, tabs: 1 }
        ]
    }
    function test_escapeAnswersAsTheButtonThatChangesNothing(data) {
        var dialog = manager.confirmDialog
        if (data.cancel)
            manager.cancelRecordingClicked()
        else
            manager.stopRecordingClicked()
        questionShown()
        // Keys go to the window that has the focus: the program's.
        win.requestActivate()
        tryCompare(win, "active", true)
        for (var i = 0; i < data.tabs; ++i)
            keyClick(Qt.Key_Tab)
        dispatched = []
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        verify(!prefs.isStopAndDeleteRecord)
        verify(!manager.isCancelRecord)
        compare(types(), [], "nothing dispatched")
    }

    // Over the stop question the replace question takes Escape for itself: it closes and the
    // stop question stays for another answer.
    function test_escapeInTheReplaceQuestionLeavesTheStopQuestion() {
        manager.stopRecordingClicked()
        questionShown()
        MultiCamera.results = { fileExists: true }
        manager.saveVideoAccepted("file:///home/user/Videos/old.mp4")
        tryCompare(manager.replaceDialog, "opened", true)
        win.requestActivate()
        tryCompare(win, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(manager.replaceDialog, "visible", false)
        verify(manager.confirmDialog.opened)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        keyClick(Qt.Key_Escape)
        tryCompare(manager.confirmDialog, "visible", false)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
    }

    function test_theQuestionsParagraph_data() {
        return [
            { tag: "name", tip: "Saved as", name: "a.mp4", text: "Saved as \"a.mp4\"." },
            { tag: "no name", tip: "Deleted forever.", name: "", text: "Deleted forever." },
            { tag: "markup in the name", tip: "As", name: "<b>x</b>", text: "As \"&lt;b&gt;x&lt;/b&gt;\"." },
        ]
    }
    function test_theQuestionsParagraph(data) {
        var dialog = manager.confirmDialog
        dialog.tipText2 = data.tip
        dialog.nameText = data.name
        compare(dialog.contentText, data.text)
    }

    function test_aTimedQuestionClosesAfterThreeSeconds() {
        var dialog = manager.confirmDialog
        dialog.closeTimer = null
        dialog.timerComponent = clock.timerComponent
        dialog.startInParentWithTimer(win.contentItem)
        questionShown()
        clock.advance(2999)
        verify(dialog.opened)
        clock.advance(1)
        tryCompare(dialog, "visible", false)
        dialog.startWithTimer()
        questionShown()
        clock.advance(3000)
        tryCompare(dialog, "visible", false)
    }
}
