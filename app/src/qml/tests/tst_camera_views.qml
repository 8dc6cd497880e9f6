import QtQuick
import QtTest
import QuickFlux 1.1
import stores 0.1
import "qrc:/src/qml/actions"
import MultiCamera 1.0
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/effectFailureLogic.js" as EF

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
        prefs.cameraNames = [{ id: "camA", label: "Front", group: "camera" }, { id: "camB", label: "Side", group: "camera" }]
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
        // The preview's tile takes the current camera shortly after start.
        tryVerify(function() { return overlay.visible })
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

    function test_2_restoreResetsOnlyTheCurrentCameraAndEndsBeRightBack() {
        var page = win.page.cameraSettingPage
        var strip = page.restoreView
        var view = page.cameraViews.getCameraInstance("camA")
        ;["camA", "camB"].forEach(function(id) {
            var record = U.clone(U.getCameraConfig(id))
            record.config = U.clone(C.defCameraConfig)
            record.config.ZoomMultiple = 2
            AppActions.updateCameraConfig(record)
        })
        view.setAntiFlicker(2)
        AppActions.setIsBRB(true)
        MultiCamera.reset()
        prefs.outputResolutions = [{ id: 3, name: "720p", resolution: "1280x720" },
                                   { id: 1, name: "Auto", resolution: "1920x1080" }]
        var asked = []
        AppDispatcher.addListener(function(type, message) {
            if (type === "setCameraResolution")
                asked.push(message.id)
        })
        verify(strip.restoreButton.visible && strip.restoreButton.enabled)
        page.flickable.contentY = page.flickable.contentHeight - page.flickable.height
        mouseClick(strip.restoreButton)
        compare(U.getCameraConfig("camA").config.ZoomMultiple, 1)
        compare(U.getCameraConfig("camB").config.ZoomMultiple, 2)
        compare(view.antiFlickerValue, 1)
        verify(!prefs.isBRB)
        compare(MultiCamera.callsOf("stopBRBmode").length, 1)
        compare(asked, [1])
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        verify(!strip.restoreButton.enabled)
        compare(strip.restoreButton.opacity, 0.3)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setLiveStatus(C.LIVE_STATUS.LIVING)
        verify(!strip.restoreButton.enabled)
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
    }

    function test_3_sameCountOtherOrderGivesEachViewTheConfigAtItsPosition() {
        var views = win.page.cameraSettingPage.cameraViews
        var first = views.getCameraInstance("camA")
        var list = prefs.cameraList
        prefs.cameraList = [list[1], list[0]]
        compare(views.count, 2)
        // The same view object now carries the other config.
        compare(first.configId, "camB")
        compare(views.getCameraInstance("camA").configId, "camA")
        verify(views.getCameraInstance("camA") !== first)
        compare(views.getCameraInstance("none"), null)
        prefs.cameraList = list
    }

    // A camera joining or leaving the list leaves the other cameras' views (and their open
    // cameras) alone.
    function test_3b_aCameraThatJoinsOrLeavesKeepsTheOtherViews() {
        var views = win.page.cameraSettingPage.cameraViews
        var list = prefs.cameraList
        var a = views.getCameraInstance("camA")
        var b = views.getCameraInstance("camB")
        var camC = { id: "camC", camera: { id: "devC", description: "Top" }, config: {} }
        prefs.cameraList = list.concat([camC])
        compare(views.count, 3)
        verify(views.getCameraInstance("camA") === a)
        verify(views.getCameraInstance("camB") === b)
        compare(views.getCameraInstance("camC").configId, "camC")

        // The first camera leaves: the others keep their views and configs.
        var c = views.getCameraInstance("camC")
        prefs.cameraList = [list[1], camC]
        compare(views.count, 2)
        compare(views.getCameraInstance("camA"), null)
        verify(views.getCameraInstance("camB") === b)
        verify(views.getCameraInstance("camC") === c)
        compare(b.configId, "camB")
        compare(c.configId, "camC")

        prefs.cameraList = list
        compare(views.count, 2)
        verify(views.getCameraInstance("camB") !== null)
        compare(views.getCameraInstance("camA").configId, "camA")
    }

    function test_4_cardsReflowWithoutBeingRecreated() {
        var page = win.page.cameraSettingPage
        var af = page.autoFrameInstance, en = page.enhanceInstance, bg = page.backgroundInstance
        AppActions.setScreenSize(2)
        // Side by side, both cards take the taller panel's height.
        compare(af.height, Math.max(prefs.afCompHeight, prefs.enhanceCompHeight))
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
        compare(page.restoreView.y, 0)
    }

    // Two probed cameras again (the card test above empties the list), camA running.
    function twoRunningCameras() {
        prefs.cameraList = [
            { id: "camA", camera: { id: "devA", description: "Front" }, config: {} },
            { id: "camB", camera: { id: "devB", description: "Side" }, config: {} }
        ]
        var layout = U.clone(prefs.layoutConfig || C.defLayout)
        layout.resolution = { id: 3, name: "720p (HD)", resolution: "1280x720" }
        prefs.layoutConfig = layout
        var views = win.page.cameraSettingPage.cameraViews
        views.getCameraInstance("camA").cvcamera.hardwareFunctionSpport({ antifliker: 1 })
        views.getCameraInstance("camB").cvcamera.hardwareFunctionSpport({})
        views.getCameraInstance("camA").cvcamera.videoFrameChanged()
    }

    function test_5_previewTileShowsTheCurrentCameraWithItsControlBar() {
        var page = win.page.cameraSettingPage
        twoRunningCameras()
        var tile = page.preview.tile
        var viewA = page.cameraViews.getCameraInstance("camA")
        var viewB = page.cameraViews.getCameraInstance("camB")
        tryCompare(tile, "configId", "camA")
        var sink = tile.videoOutput.videoOutputInstance.videoSink
        compare(viewA.cvcamera.videoSinks, [sink])
        compare(viewA.cameraStatus, "opened")
        verify(tile.controlBar.visible)
        compare(tile.controlBar.buttons.map(function(b) { return b.name }), ["Rotate", "AutoKeystone", "ManualKeystone"])
        // The tile keeps the 16:9 box's camera area, and the drawer's tip sits under it.
        compare(tile.width, page.preview.area.width)
        compare(page.previewRow.mftW, page.row.previewWidth)

        // The tile puts its 16:9 camera on the canvas, filling it.
        tryVerify(function() {
            return MultiCamera.callsOf("updateCamera").some(function(c) { return c.args[0] === viewA.cvcamera })
        })
        var placed = MultiCamera.callsOf("updateCamera").filter(function(c) { return c.args[0] === viewA.cvcamera })[0]
        compare([placed.args[1].x, placed.args[1].y, placed.args[1].width, placed.args[1].height],
                [0, 0, Number(prefs.layoutConfig.width), Number(prefs.layoutConfig.height)])

        // Picking the other camera in the list card moves the picture's sink to it.
        var card = page.listCard
        verify(card.visible)
        var rows = card.picker.rows
        compare(rows.count, 2)
        mouseClick(rows.itemAtIndex(1))
        compare(prefs.curCameraId, "camB")
        tryCompare(tile, "configId", "camB")
        compare(viewA.cvcamera.videoSinks, [])
        compare(viewB.cvcamera.videoSinks, [sink])
        verify(MultiCamera.callsOf("removeCamera").some(function(c) { return c.args[0] === viewA.cvcamera }),
               "the old camera leaves the canvas")
        AppActions.setCurCameraId("camA")
        tryCompare(tile, "configId", "camA")
    }

    function test_6_listCardControlsFollowTheCameraAndTheRecording() {
        var page = win.page.cameraSettingPage
        var card = page.listCard
        // camA reported anti-flicker support, camB none.
        var viewA = page.cameraViews.getCameraInstance("camA")
        verify(page.antiFlicker.visible)
        viewA.setAntiFlicker(2)
        compare(page.antiFlicker.combo.currentIndex, 1, "the 60 Hz entry")
        viewA.setAntiFlicker(1)
        compare(page.antiFlicker.combo.currentIndex, 0)
        verify(card.outputResolution.visible && card.separator.visible)
        AppActions.setCurCameraId("camB")
        verify(!page.antiFlicker.visible)
        verify(card.separator.visible, "the resolution still shows")
        AppActions.setCurCameraId("camA")
        verify(card.outputResolution.enabled && page.antiFlicker.enabled)
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        verify(!card.outputResolution.enabled && !page.antiFlicker.enabled)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setIsBRB(true)
        verify(!card.picker.enabled && !page.antiFlicker.enabled)
        // The be-right-back picture: a seventh of the preview, centred near the picture's bottom.
        var brb = page.preview.brbPicture
        var area = page.preview.area
        verify(brb.visible && brb.status === Image.Ready)
        fuzzyCompare(brb.width, page.preview.box.width / 7, 1e-6)
        fuzzyCompare(brb.height, brb.width / 2, 1e-6)
        fuzzyCompare(brb.y, area.y + 0.95 * (area.height - brb.height), 1e-6)
        fuzzyCompare(brb.x + brb.width / 2, page.preview.box.width / 2, 1e-6)
        AppActions.setIsBRB(false)
    }

    // A fresh settings file's layout has a resolution record without its text; the preview
    // must take that as "no resolution yet" (the runner fails on the warning it used to give).
    function test_7_layoutWithoutAResolutionTextIsTakenAsNone() {
        var preview = win.page.cameraSettingPage.preview
        var kept = prefs.layoutConfig
        var fresh = JSON.parse(JSON.stringify(kept))
        fresh.resolution = { id: 0 }
        prefs.layoutConfig = fresh
        compare(preview.placedResolution, "")
        prefs.layoutConfig = kept
        compare(preview.placedResolution, kept.resolution.resolution)
    }

    // The settings preview carries the studio's recording pill in its top-right corner and the
    // share sidebar on its right edge, the sidebar only while a camera may be shown.
    function test_8_previewCarriesTheRecordingPillAndTheShareSidebar() {
        var preview = win.page.cameraSettingPage.preview
        var pill = preview.recordControl
        var sidebar = preview.shareSidebar
        var box = preview.box
        verify(sidebar.visible, "cameras may open and exist")
        fuzzyCompare(sidebar.x + sidebar.width, box.width + 6, 1e-6)
        fuzzyCompare(sidebar.y + sidebar.height / 2, box.height / 2, 1e-6)
        verify(pill.visible)
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        tryVerify(function() { return pill.width > 0 })
        fuzzyCompare(pill.x + pill.width, box.width - 12, 1e-6)
        compare(pill.y, 12)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setCanOpenCamera(false)
        verify(!sidebar.visible, "no sharing before the cameras may open")
        AppActions.setCanOpenCamera(true)
        verify(sidebar.visible)
        preview.isOutPutVideo = true
        verify(!sidebar.visible && !pill.visible, "the output picture carries neither")
        preview.isOutPutVideo = false
    }

    // An effect whose model cannot start: its switches go off, the user reads once, in one
    // message, which effects cannot run and which files are missing; other switches stay.
    function test_9_effectsThatCannotStartAreSwitchedOffAndNamed() {
        var view = win.page.cameraSettingPage.cameraViews.getCameraInstance("camA")
        var record = U.clone(U.getCameraConfig("camA"))
        record.config.AutoFrameSwitch = 1
        record.config.BGReplaceSwitch = 1
        record.config.BGReplaceType = 1
        record.config.AutoSceneSwitch = 1
        AppActions.updateCameraConfig(record)
        var shown = 0
        var popup = null

        view.cvcamera.effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat", "models/fa/TQFaceAlign.edat"], "")
        view.cvcamera.effectStartFailed("BackgroudBlur", [], "")
        // A failure of a feature that is off already says nothing.
        view.cvcamera.effectStartFailed("Keystone", ["models/kst/TQKeystone.edat"], "")
        var config = U.getCameraConfig("camA").config
        compare(config.AutoFrameSwitch, 0)
        compare(config.BGReplaceSwitch, 0)
        compare(config.AutoSceneSwitch, 1)
        compare(view.cvcamera.switches.AutoFrameSwitch, 0)
        tryVerify(function() { return win.dialogMiddleware.popup && win.dialogMiddleware.popup.visible })
        popup = win.dialogMiddleware.popup
        popup.aboutToShow.connect(function() { shown += 1 })
        compare(popup.titleText, T.effectCannotRunTitle)
        compare(popup.contentText, T.effectModelsMissing.arg(T.autoFrame).arg("TQFaceDet.edat, TQFaceAlign.edat")
                                   + "\n" + T.effectModelNotLoaded.arg(T.blur))
        wait(500)
        compare(shown, 0, "one message for failures that came together")
        popup.close()
    }

    // Each failed attempt is told and takes its switch away: a background picture that
    // cannot be read, a background whose model cannot start (the second choice as the first),
    // natural tone without its model while the rest of the enhancement stays on.
    function test_9a_eachFailedAttemptIsToldAndSwitchedOff_data() {
        return [
            { tag: "unreadable picture", transform: "BackgroudBlur", missing: [],
              picture: "/app/office2.jpg", on: { BGReplaceSwitch: 1, BGReplaceType: 3, BGReplaceImage: "office2.jpg" }, off: "BGReplaceSwitch",
              text: function() { return T.effectPictureUnreadable.arg(T.background).arg("office2.jpg") } },
            { tag: "background model", transform: "BackgroudBlur", missing: ["models/bkg/TQBkgSeg.edat"],
              picture: "", on: { BGReplaceSwitch: 1, BGReplaceType: 1 }, off: "BGReplaceSwitch",
              text: function() { return T.effectModelMissing.arg(T.blur).arg("TQBkgSeg.edat") } },
            { tag: "natural tone", transform: "AutoScene", missing: ["models/fs/TQFaceSeg.edat"],
              picture: "", on: { AutoSceneSwitch: 1, AutoSceneColorCorrection: 1 }, off: "AutoSceneColorCorrection",
              text: function() { return T.effectModelMissing.arg(T.skinCorrection).arg("TQFaceSeg.edat") } }
        ]
    }
    function test_9a_eachFailedAttemptIsToldAndSwitchedOff(data) {
        var view = win.page.cameraSettingPage.cameraViews.getCameraInstance("camA")
        // The built-in picture the tile names, which is not there.
        var savedBgData = U.clone(MainStore.appPrefs.bgData)
        AppActions.setBgData([{ id: 4, name: "Office 2", icon: "", image: "office2.jpg", system: 1 }])
        for (var attempt = 1; attempt <= 2; ++attempt) {
            win.execLayer.atom.exec("camA", data.on) // the user switches it on
            compare(U.getCameraConfig("camA").config[data.off], 1)
            if (win.dialogMiddleware.popup)
                win.dialogMiddleware.popup.close()
            view.cvcamera.effectStartFailed(data.transform, data.missing, data.picture)
            compare(U.getCameraConfig("camA").config[data.off], 0, "attempt " + attempt)
            compare(view.cvcamera.switches[data.off], 0)
            if (data.off === "AutoSceneColorCorrection")
                compare(U.getCameraConfig("camA").config.AutoSceneSwitch, 1, "the enhancement stays on")
            tryVerify(function() { return win.dialogMiddleware.popup && win.dialogMiddleware.popup.visible })
            compare(win.dialogMiddleware.popup.contentText, data.text(), "attempt " + attempt)
        }
        win.dialogMiddleware.popup.close()
        AppActions.setBgData(savedBgData)
    }

    // Which switches a failed start takes away: only those that are on; keystone detection
    // that merely seeds a manual edit takes nothing away.
    function test_9b_whatAFailedStartSwitchesOff_data() {
        return [
            { tag: "faces for framing and smoothing", transform: "FaceDetect",
              config: { AutoFrameSwitch: 1, SkinSmoothingSwitch: 1, AutoSceneSwitch: 1 },
              changes: { AutoFrameSwitch: 0, SkinSmoothingSwitch: 0 }, names: [T.autoFrame, T.skinSmoothing] },
            { tag: "faces for lighting only", transform: "FaceDetect", config: { AutoSceneSwitch: 1 },
              changes: {}, names: [] },
            { tag: "a background picture", transform: "BackgroudBlur", config: { BGReplaceSwitch: 1, BGReplaceType: 3 },
              changes: { BGReplaceSwitch: 0 }, names: [T.background] },
            { tag: "automatic keystone", transform: "Keystone",
              config: { KeystoneSwitch: 1, KeystoneTransformSwitch: 1 },
              changes: { KeystoneSwitch: 0, KeystoneTransformSwitch: 0 }, names: [T.autoKs] },
            { tag: "detection seeding a manual edit", transform: "Keystone",
              config: { KeystoneSwitch: 1, KeystoneTransformSwitch: 0 }, changes: {}, names: [] }
        ]
    }
    function test_9b_whatAFailedStartSwitchesOff(data) {
        var off = EF.featuresOff(data.transform, data.config)
        compare(off.changes, data.changes)
        compare(off.names, data.names)
    }
}
