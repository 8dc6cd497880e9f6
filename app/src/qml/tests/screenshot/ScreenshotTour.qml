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
                shooter.grab(win, "first_start_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background")
            } else if (tour.step === 2) {
                win.tutorialItem.next()
                shooter.grab(win, "tutorial_page2_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background, page 2")
            } else if (tour.step === 3) {
                win.tutorialItem.next()
                AppActions.setIsShowMask(false)
                MainStore.appPrefs.cameraList = [
                    { id: "camA", camera: { id: "devA", description: "Front camera" }, config: {} },
                    { id: "camB", camera: { id: "devB", description: "Document camera" }, config: {} }
                ]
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
            } else {
                timer.stop()
                shooter.finish()
            }
        }
    }
}
