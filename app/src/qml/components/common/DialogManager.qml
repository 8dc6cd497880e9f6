import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Qt.labs.platform as Platform
import MultiCamera 1.0
import stores 0.1
import "../../actions"
import "../base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/saveFileLogic.js" as F

// The recording questions and the file dialogs of recordings, stills and background pictures.
Item {
    id: manager

    readonly property var prefs: MainStore.appPrefs
    property bool isCancelRecord: false
    property var chooseFileCallback: null
    property Item pageHolder: null
    property var toast: null
    // The canvas object, told when the user agreed to replace an existing file.
    property var canvasObject: null
    property var pendingReplaceUrl: ""
    // What the replace question is about: "video", "photo", "pdf", or "" when it is answered.
    property string pendingReplaceKind: ""
    property alias confirmDialog: confirmDialog
    property alias saveVideoDialog: saveVideoDialog
    property alias saveStillDialog: saveStillDialog
    property alias chooseFileDialog: chooseFileDialog
    property alias replaceDialog: replaceDialog
    // A question of these is open: notices wait for its answer.
    readonly property bool asking: confirmDialog.visible || replaceDialog.visible

    function folderOf(url) {
        return F.folderOf(url)
    }
    function tell(text) {
        if (toast)
            toast.show(text, null, true)
    }
    // The name field of Qt's Quick file dialog while one is shown; none under a native dialog.
    function shownNameField(item) {
        if (!item || !item.visible)
            return null
        if (item.objectName === "fileNameTextField")
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = shownNameField(item.children[i])
            if (found)
                return found
        }
        return null
    }
    function openFileDialog(dialog) {
        dialog.open()
        dialog.nameField = shownNameField(Overlay.overlay)
    }
    // The file a save dialog was accepted with, the kind's extension added; "" for none.
    function chosenFile(dialog, kind) {
        var typed = dialog.nameField ? dialog.nameField.text : null
        var url = F.chosenFile(dialog.selectedFile, dialog.currentFolder, typed, kind)
        console.log("save dialog answered " + dialog.selectedFile + " in " + dialog.currentFolder + ": "
                    + (url !== "" ? url : "no usable file"))
        return url
    }
    function askReplace(url, kind) {
        pendingReplaceUrl = url
        pendingReplaceKind = kind
        replaceDialog.contentText = T.replaceFileTips + " " + F.displayName(url)
        replaceDialog.modal = true
        replaceDialog.startInParent(pageHolder)
    }
    function replaceAnswered(replace) {
        var kind = pendingReplaceKind
        var url = pendingReplaceUrl
        if (kind === "")
            return
        pendingReplaceKind = ""
        if (kind === "video") {
            // Refused: the stop question stays open and the recording paused.
            if (replace)
                saveVideoAs(url, true)
        } else if (replace) {
            saveStill(url)
        } else {
            reopenStill(url)
        }
    }
    function getVideoFileName() {
        var path = prefs.videoSavePath ? String(prefs.videoSavePath) : ""
        return path.split(/[\\/]/).pop()
    }
    function pauseWhileAsking() {
        if (prefs.recordStatus === C.RECORD_STATUS.RECORDING || prefs.recordStatus === C.RECORD_STATUS.RESUMING)
            AppActions.setRecordStatus(C.RECORD_STATUS.PAUSING)
    }
    function noAccess(folder) {
        if (toast)
            toast.show(T.recordNoAccessTips, null, true)
        console.log("Don't have access to this folder " + folder)
    }

    function stopRecordingClicked() {
        isCancelRecord = false
        pauseWhileAsking()
        confirmDialog.titleText = T.recordStopAndSave
        confirmDialog.tipText2 = T.recordStopAndSaveTips
        confirmDialog.nameText = getVideoFileName()
        confirmDialog.affirmativeText = T.save
        confirmDialog.negativeText = T.cancel
        confirmDialog.negativeButton.visible = true
        confirmDialog.saveAsText = T.saveAs
        confirmDialog.escapeButton = confirmDialog.negativeButton
        confirmDialog.startInParent(pageHolder)
    }
    function cancelRecordingClicked() {
        isCancelRecord = true
        pauseWhileAsking()
        confirmDialog.titleText = T.cancelRecordTitle
        confirmDialog.tipText2 = T.cancelRecordTips
        confirmDialog.nameText = ""
        confirmDialog.affirmativeText = T.goBack
        confirmDialog.negativeButton.visible = false
        confirmDialog.saveAsText = T.deleteStr
        confirmDialog.escapeButton = confirmDialog.affirmativeButton
        confirmDialog.startInParent(pageHolder)
    }
    function thirdButtonClicked() {
        if (isCancelRecord) {
            isCancelRecord = false
            AppActions.setIsStopAndDeleteRecord(true)
            AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
            confirmDialog.close()
            return
        }
        var videos = MultiCamera.videosFolder()
        saveVideoDialog.currentFolder = String(videos) !== ""
                ? videos : Platform.StandardPaths.writableLocation(Platform.StandardPaths.MoviesLocation)
        saveVideoDialog.selectedFile = saveVideoDialog.currentFolder + "/" + getVideoFileName()
        openFileDialog(saveVideoDialog)
    }
    function saveVideoAccepted(url) {
        if (String(url) === "") {
            tell(T.fileNameUnusable)
            return
        }
        var folder = folderOf(url)
        if (!MultiCamera.checkUrl(folder)) {
            noAccess(folder)
            return
        }
        // Another file of that name is replaced only when the user says so.
        if (MultiCamera.fileExists(url)) {
            askReplace(url, "video")
            return
        }
        saveVideoAs(url, false)
    }
    function saveVideoAs(url, replace) {
        confirmDialog.close()
        replaceDialog.close()
        if (canvasObject)
            canvasObject.replaceConfirmedUrl = replace ? String(url) : ""
        AppActions.setVideoSavePath(url)
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
    }
    function closeSaveVideoDialog() {
        saveVideoDialog.close()
        if (pendingReplaceKind === "video")
            pendingReplaceKind = ""
        replaceDialog.close()
        confirmDialog.close()
        isCancelRecord = false
    }

    // The still the save dialog is open for: "photo", "pdf", or "" for none.
    property string pendingStill: ""
    // The file the still's dialog last opened with.
    property string stillProposal: ""

    function picturesFolder() {
        var folder = MultiCamera.picturesFolder()
        return String(folder) !== "" ? folder
                                     : Platform.StandardPaths.writableLocation(Platform.StandardPaths.PicturesLocation)
    }
    function startStill(isPdf) {
        if (!MultiCamera.capture()) {
            tell(T.captureNothing)
            return
        }
        pendingStill = isPdf ? "pdf" : "photo"
        if (isPdf)
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.PREPARE)
        else
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.PREPARE)
        saveStillDialog.nameFilters = [isPdf ? T.pdfFilesFilter : T.imageFilesFilter]
        var name = U.getCurrentFileName(new Date()) + (isPdf ? ".pdf" : ".jpg")
        openStillDialog(String(picturesFolder()) + "/" + encodeURIComponent(name))
    }
    // The still's dialog, in the folder and with the name of `url`.
    function openStillDialog(url) {
        stillProposal = url
        saveStillDialog.currentFolder = folderOf(url)
        saveStillDialog.selectedFile = url
        openFileDialog(saveStillDialog)
    }
    // The still stays pending: its dialog opens again once the answered one has closed.
    function reopenStill(url) {
        var kind = pendingStill
        Qt.callLater(function() {
            if (manager.pendingStill === kind)
                manager.openStillDialog(url)
        })
    }
    function savePDF() { startStill(true) }
    function savePhoto() { startStill(false) }
    // The pending still ends: its status back to NONE and the frozen picture let go.
    function endStill() {
        var kind = pendingStill
        pendingStill = ""
        if (kind === "pdf")
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.NONE)
        else if (kind === "photo")
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.NONE)
        MultiCamera.captureRelease()
    }
    function stillAccepted(url) {
        var kind = pendingStill
        if (kind === "")
            return
        if (String(url) === "") {
            tell(T.fileNameUnusable)
            reopenStill(stillProposal)
            return
        }
        var folder = folderOf(url)
        if (!MultiCamera.checkUrl(folder)) {
            noAccess(folder)
            reopenStill(url)
            return
        }
        if (MultiCamera.fileExists(url)) {
            askReplace(url, kind)
            return
        }
        saveStill(url)
    }
    function saveStill(url) {
        var kind = pendingStill
        if (kind === "")
            return
        pendingStill = ""
        AppActions.setUserSelectFolder(url)
        if (kind === "pdf")
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.SAVING)
        else
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.SNAPPING)
    }
    function stillRejected() { endStill() }
    function openChooseFileDialog(callback) {
        chooseFileCallback = callback
        chooseFileDialog.currentFolder = picturesFolder()
        chooseFileDialog.open()
    }

    VideoConfirmDialog {
        id: confirmDialog
        objectName: "videoConfirmDialog"
        onSaveAsClicked: manager.thirdButtonClicked()
        onAffirmativeClicked: {
            if (manager.isCancelRecord) {
                manager.isCancelRecord = false
                return
            }
            AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        }
    }
    MyAlertPopup {
        id: replaceDialog
        objectName: "replaceDialog"
        modal: true
        titleText: T.replaceFileTitle
        textFormat: Text.PlainText
        affirmativeText: T.replaceStr
        negativeText: T.cancel
        onAffirmativeClicked: manager.replaceAnswered(true)
        // Cancel, Escape and a press beside it all keep the old file.
        onClosed: manager.replaceAnswered(false)
    }
    FileDialog {
        id: saveVideoDialog
        fileMode: FileDialog.SaveFile
        acceptLabel: T.save
        // The replace question is ours, asked once for every kind of dialog.
        options: FileDialog.DontConfirmOverwrite
        nameFilters: [T.videoFilesFilter]
        property Item nameField: null
        onAccepted: manager.saveVideoAccepted(manager.chosenFile(saveVideoDialog, F.KIND.VIDEO))
    }
    FileDialog {
        id: saveStillDialog
        objectName: "saveStillDialog"
        fileMode: FileDialog.SaveFile
        acceptLabel: T.save
        options: FileDialog.DontConfirmOverwrite
        property Item nameField: null
        onAccepted: manager.stillAccepted(manager.chosenFile(saveStillDialog,
                                                             manager.pendingStill === "pdf" ? F.KIND.PDF : F.KIND.PHOTO))
        onRejected: manager.stillRejected()
    }
    FileDialog {
        id: chooseFileDialog
        fileMode: FileDialog.OpenFile
        nameFilters: [T.pictureFileFilter]
        onAccepted: if (typeof manager.chooseFileCallback === "function") manager.chooseFileCallback(selectedFile)
    }
}
