import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"

// The screenshot tour: first start with the tutorial, the main page with two cameras, an
// alert dialog. Colours are checked where the interface fixes them.
Item {
    id: tour

    readonly property bool dark: themeName === "dark"
    readonly property string windowColour: dark ? "#212121" : "#f9f9f9"
    readonly property string cardColour: dark ? "#404040" : "#ffffff"
    property var win: null
    property int step: 0

    Component.onCompleted: {
        win = Qt.createComponent("qrc:/main.qml").createObject(null)
        shooter.expect(win !== null, "main.qml loads")
        timer.start()
    }

    Timer {
        id: timer
        interval: 700
        repeat: true
        onTriggered: {
            tour.step += 1
            if (tour.step === 1) {
                shooter.expect(win.width === 1024 && win.height === 768, "first start gives 1024x768, not " + win.width + "x" + win.height)
                shooter.expect(win.x === 128 && win.y === 16, "the window is centred, not at " + win.x + "," + win.y)
                shooter.expect(win.tutorialItem.visible, "the tutorial shows on the first start")
                shooter.expect(win.tutorialItem.followSystemStartup.checked, "the start-at-log-on box starts ticked")
                shooter.expect(!win.statusBar.enabled && !win.page.enabled, "page and status bar are disabled behind the tutorial")
                shooter.grab(win, "first_start_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background")
            } else if (tour.step === 2) {
                MainStore.appPrefs.cameraList = [
                    { id: "camA", camera: { id: "devA", description: "Front camera" }, config: {} },
                    { id: "camB", camera: { id: "devB", description: "Document camera" }, config: {} }
                ]
                win.tutorialItem.next()
            } else if (tour.step === 3) {
                shooter.expect(win.tutorialItem.currentIndex === 1, "the second tutorial page shows")
                shooter.grab(win, "tutorial_page2_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background, page 2")
                win.tutorialItem.next()
                shooter.expect(!win.tutorialItem.visible, "the tutorial is finished")
                AppActions.setIsShowMask(false)
                AppActions.setHasBattery(true)
                AppActions.setBatteryUsage(2)
            } else if (tour.step === 4) {
                shooter.grab(win, "main_page_" + themeName)
                shooter.expectPixel(700, 24, tour.windowColour, "navigation bar")
                shooter.expectPixel(8, 300, tour.windowColour, "window beside the card")
                shooter.expectPixel(512, 400, tour.cardColour, "page card")
                shooter.expectPixel(600, 760, tour.windowColour, "status bar")
            } else if (tour.step === 5) {
                AppActions.showDialog({ type: "dialog", titleText: "Attention", contentText: "Stop and save the recording?",
                                        affirmativeText: "Save", negativeText: "Cancel" })
            } else if (tour.step === 6) {
                shooter.grab(win, "dialog_" + themeName)
                win.dialogMiddleware.popup.close()
            } else if (tour.step === 7) {
                win.requestActivate()
                win.focusController.filterEvent.myTab()
                win.page.navbar.helpButton.forceActiveFocus()
            } else if (tour.step === 8) {
                shooter.grab(win, "focus_frame_" + themeName)
                var box = win.focusController.focusBox
                var p = box.mapToItem(null, 1, box.height / 2)
                shooter.expect(box.visible, "Tab shows the focus frame")
                shooter.expectPixel(Math.round(p.x), Math.round(p.y), "#00b1f1", "focus frame")
            } else if (tour.step === 9) {
                MainStore.appPrefs.videoSavePath = "/home/user/Videos/<i>take & 1.mp4"
                win.dialogs.stopRecordingClicked()
            } else if (tour.step === 10) {
                shooter.grab(win, "record_question_" + themeName)
                win.dialogs.closeSaveVideoDialog()
            } else {
                timer.stop()
                shooter.finish()
            }
        }
    }
}
