import QtQuick
import QtQuick.Dialogs
import Qt.labs.platform as Platform
import MultiCamera 1.0
import stores 0.1
import "../../actions"
import "../base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U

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
    property alias confirmDialog: confirmDialog
    property alias saveVideoDialog: saveVideoDialog
    property alias saveStillDialog: saveStillDialog
    property alias chooseFileDialog: chooseFileDialog
    property alias replaceDialog: replaceDialog

    function folderOf(url) {
        var text = String(url)
        return text.substring(0, text.lastIndexOf("/"))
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
        saveVideoDialog.currentFolder = Platform.StandardPaths.writableLocation(Platform.StandardPaths.MoviesLocation)
        saveVideoDialog.selectedFile = saveVideoDialog.currentFolder + "/" + getVideoFileName()
        saveVideoDialog.open()
    }
    function saveVideoAccepted(url) {
        var folder = folderOf(url)
        if (!MultiCamera.checkUrl(folder)) {
            noAccess(folder)
            return
        }
        // Another file of that name is replaced only when the user says so.
        if (MultiCamera.fileExists(url)) {
            pendingReplaceUrl = url
            replaceDialog.contentText = T.replaceFileTips + " " + String(url).split("/").pop()
            replaceDialog.startInParent(pageHolder)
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
        replaceDialog.close()
        confirmDialog.close()
        isCancelRecord = false
    }

    // The still the save dialog is open for: "photo", "pdf", or "" for none.
    property string pendingStill: ""

    function picturesFolder() {
        var folder = MultiCamera.picturesFolder()
        return String(folder) !== "" ? folder
                                     : Platform.StandardPaths.writableLocation(Platform.StandardPaths.PicturesLocation)
    }
    function startStill(isPdf) {
        if (!MultiCamera.capture())
            return
        pendingStill = isPdf ? "pdf" : "photo"
        if (isPdf)
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.PREPARE)
        else
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.PREPARE)
        saveStillDialog.nameFilters = [isPdf ? "Adobe PDF files(*.pdf)" : "Image files(*.jpg *.jpeg)"]
        saveStillDialog.currentFolder = picturesFolder()
        saveStillDialog.selectedFile = saveStillDialog.currentFolder + "/" + U.getCurrentFileName(new Date())
                                       + (isPdf ? ".pdf" : ".jpg")
        saveStillDialog.open()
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
        var folder = folderOf(url)
        if (!MultiCamera.checkUrl(folder)) {
            noAccess(folder)
            endStill()
            return
        }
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
        onAffirmativeClicked: manager.saveVideoAs(manager.pendingReplaceUrl, true)
    }
    FileDialog {
        id: saveVideoDialog
        fileMode: FileDialog.SaveFile
        acceptLabel: T.save
        // The replace question is ours, asked once for every kind of dialog.
        options: FileDialog.DontConfirmOverwrite
        nameFilters: ["Video files(*.mp4)"]
        onAccepted: manager.saveVideoAccepted(selectedFile)
    }
    FileDialog {
        id: saveStillDialog
        objectName: "saveStillDialog"
        fileMode: FileDialog.SaveFile
        acceptLabel: T.save
        onAccepted: manager.stillAccepted(selectedFile)
        onRejected: manager.stillRejected()
    }
    FileDialog {
        id: chooseFileDialog
        fileMode: FileDialog.OpenFile
        nameFilters: ["Image file(*.jpg *.jpeg *.png)"]
        onAccepted: if (typeof manager.chooseFileCallback === "function") manager.chooseFileCallback(selectedFile)
    }
}
