import QtQuick
import QtTest
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Translation.js" as T

// Camera views inside the program's window: a taken camera's overlay and its Refresh button,
// and the camera settings page's cards re-flowing without being recreated.
TestCase {
    id: testCase
    name: "CameraViews"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null

    function initTestCase() {
        prefs.isFirstStart = false
        prefs.cameraList = [
            { id: "camA", camera: { id: "devA", description: "Front" }, config: {} },
            { id: "camB", camera: { id: "devB", description: "Side" }, config: {} }
        ]
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        AppActions.setCurCameraId("camA")
        AppActions.setCanOpenCamera(true)
    }

    function test_1_takenCameraShowsRefreshAndRefreshDuringARetryOnlyMarksOpening() {
        var page = win.page.cameraSettingPage
        var views = page.cameraViews
        compare(views.count, 2)
        var view = views.getCameraInstance("camA")
        var other = views.getCameraInstance("camB")
        view.cvcamera.hardwareFunctionSpport({ antifliker: 1 })
        other.cvcamera.hardwareFunctionSpport({})
        compare(view.cameraStatus, "opening")
        // Only the current camera opens on this page.
        compare(other.cameraStatus, "closed")
        compare(other.cvcamera.callsOf("update").length, 0)

        view.cvcamera.cameraOpenFailed()
        compare(view.cameraStatus, "reopening")
        var overlay = page.preview.overlay
        verify(overlay.visible)
        compare(overlay.labelText, T.cameraBeUsed)
        var updates = view.cvcamera.callsOf("update").length
        mouseClick(overlay.refreshButton)
        compare(view.cameraStatus, "opening")
        compare(view.cvcamera.callsOf("update").length, updates)

        view.cvcamera.cameraNotAvailable()
        view.cvcamera.cameraNotAvailable()
        compare(view.cameraStatus, "occupied")
        compare(view.retryCount, 2)
        verify(overlay.refreshButton.visible)
        mouseClick(overlay.refreshButton)
        compare(view.cameraStatus, "opening")
        compare(view.cvcamera.callsOf("update").length, updates + 2)

        // The anti-flicker value that could not be set while opening is applied on the first frame.
        view.setAntiFlicker(2)
        compare(view.cvcamera.callsOf("setKSVideoProAmpValue").length, 0)
        view.cvcamera.videoFrameChanged()
        compare(view.cameraStatus, "opened")
        compare(view.retryCount, 0)
        verify(!overlay.visible)
        compare(view.cvcamera.callsOf("setKSVideoProAmpValue")[0].args, [13, 2])
    }

    function test_2_cardsReflowWithoutBeingRecreated() {
        var page = win.page.cameraSettingPage
        var af = page.autoFrameInstance, en = page.enhanceInstance, bg = page.backgroundInstance
        AppActions.setScreenSize(2)
        compare(af.height, 329)
        AppActions.setAFCompHeight(400)
        compare(af.height, 400)
        compare(en.height, 400)
        compare(bg.y, 416)
        AppActions.setScreenSize(3)
        compare(page.autoFrameInstance, af)
        compare(bg.y, af.y)
        AppActions.setAFCompHeight(254)
        prefs.cameraList = []
        verify(!af.visible && !en.visible && !bg.visible)
        verify(!page.drawerListCard.visible && !page.listCard.visible)
        compare(page.arrangement.restoreY, 0)
    }
}
