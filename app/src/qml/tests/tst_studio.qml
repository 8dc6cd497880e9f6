import QtQuick
import QtTest
import QuickFlux 1.1
import stores 0.1
import MultiCamera 1.0
import TQAnalytics 1.0
import FirstLaunchHandler 1.0
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/uiLogic.js" as L

// The studio page in the program's window: picking and swapping sources, the Auto layout and
// its automatic camera, the picture-in-picture inset, layout sizes and be-right-back.
TestCase {
    id: testCase
    name: "Studio"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null
    property var dispatched: []
    function countOf(type) { return dispatched.filter(function(t) { return t === type }).length }
    // The flag requests sent; the main page answers them at once, so the flags fall back.
    property var requests: []
    function requested(type) { return requests.indexOf(type + ":true") >= 0 }
    readonly property var studio: win ? win.page.studioPage : null
    readonly property var cards: studio ? studio.cards : null
    readonly property var mixer: studio ? studio.mixerView : null
    readonly property var renderer: mixer ? mixer.renderer : null
    SignalSpy { id: shownSpy; signalName: "visibilityChanged" }
    SignalSpy { id: requestSpy; signalName: "dialogRequested" }
    // The alert popup is closed and no request for it is counted yet.
    function closeNotice() {
        var popup = win.dialogMiddleware.popup
        if (popup)
            popup.close()
        tryVerify(function() { return !popup || !popup.visible })
        requestSpy.clear()
    }
    function shownNotice() {
        tryVerify(function() { return win.dialogMiddleware.popup && win.dialogMiddleware.popup.opened })
        return win.dialogMiddleware.popup
    }

    function source(id) { return { x: 0, y: 0, z: 1, width: 640, height: 720, type: id === "none" ? 0 : 1, configId: id } }
    function setLayout(type, a, b, w, h, res) {
        var layout = U.clone(prefs.layoutConfig || C.defLayout)
        layout.type = type
        layout.sourceList = [source(a), source(b)]
        layout.width = w || 1280
        layout.height = h || 720
        layout.resolution = { id: 4, name: "720p", resolution: res || "1280x720" }
        AppActions.setLayoutConfig(layout)
    }
    function ids() { return prefs.layoutConfig.sourceList.map(function(s) { return s.configId }) }
    function pickerRow(picker, configId) {
        studio.moveToItem(picker)
        var list = picker.rows
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row && row.modelData.id === configId)
                return row
        }
        return null
    }
    function chooserTile(type) {
        var r = cards.chooser.tileRepeater
        for (var i = 0; i < r.count; ++i)
            if (r.itemAt(i).modelData.type === type)
                return r.itemAt(i)
        return null
    }

    function initTestCase() {
        prefs.isFirstStart = false
        prefs.cameraList = [
            { id: "camA", camera: { id: "devA", description: "Front", resolution: "1280x720" }, config: {} },
            { id: "camB", camera: { id: "devB", description: "Side", resolution: "1280x720" }, config: {} },
            { id: "camC", camera: { id: "devC", description: "Top", resolution: "1280x720" }, config: {} }
        ]
        prefs.cameraNames = [{ id: "camA", label: "Front", group: 0 }, { id: "camB", label: "Side", group: 0 },
                             { id: "camC", label: "Top", group: 0 }]
        prefs.isFaceDAReady = true
        AppDispatcher.addListener(function(type, message) {
            testCase.dispatched.push(type)
            testCase.requests.push(type + ":" + message)
        })
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        shownSpy.target = win
        requestSpy.target = win.dialogMiddleware
        tryCompare(win, "visible", true)
        // The window system reports the shown state later, and the window answers with a re-show
        // that fits it to the screen: size it after that, and let the new size class arrive here
        // rather than at whatever point of the first tests a busy machine delivers them.
        tryVerify(function() { return shownSpy.count > 0 })
        win.width = 1200
        win.height = 900
        tryVerify(function() { return prefs.screenSize === L.screenSizeClass(win.width) })
        AppActions.setCanOpenCamera(true)
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        win.page.navbar.navbarCurrentIndex = 1
        AppActions.setCurrentPageId(C.studioID)
        tryVerify(function() { return studio.visible && mixer && mixer.renderer && cards })
    }
    function init() {
        AppActions.setIsBRB(false)
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        MultiCamera.reset()
        TQAnalytics.reset()
        prefs.isNeedUpdateCamera = false
        dispatched = []
        requests = []
    }

    function test_pickingTheOtherSourcesCameraSwapsThem() {
        var row = pickerRow(cards.picker1, "camB")
        verify(row)
        mouseClick(row)
        compare(ids(), ["camB", "camA"])
        verify(requested("setIsNeedUpdateCamera"))
        tryVerify(function() { return !prefs.isNeedUpdateCamera }, 1000, "the main page answered")
        // Other cameras on show may change the battery use.
        compare(countOf("checkBatteryUsage"), 1)
        // The tiles follow the sources.
        compare(renderer.split.leftTile.configId, "camB")
        compare(renderer.split.rightTile.configId, "camA")
        // A camera no source shows simply replaces the picked source's.
        mouseClick(pickerRow(cards.picker2, "camC"))
        compare(ids(), ["camB", "camC"])
        compare(cards.picker2.selectedID, "camC")
    }

    function test_autoNeedsTwoCamerasAndFallsBackWhenASourceLosesItsCamera() {
        var auto = chooserTile(C.LAYOUT_TYPE.AUTO_SCREEN)
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "none")
        verify(!auto.enabled)
        mouseClick(auto)
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.SPLIT_SCREEN)

        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        verify(auto.enabled)
        mouseClick(auto)
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.AUTO_SCREEN)
        compare(TQAnalytics.events[0].EventName, "LayoutChange")
        compare(TQAnalytics.events[0].EventPar2, C.LAYOUT_TYPE.AUTO_SCREEN)
        verify(cards.chooser.descriptionItem.visible)
        verify(renderer.autoView.visible && !renderer.split.visible)

        var comp = win.autoCameraInstance
        verify(comp.opened)
        var item = comp.autoCamera
        compare(item.candidates.length, 2)
        verify(item.selecting)
        // Placed on the canvas a little later, the output picture centred.
        tryVerify(function() { return MultiCamera.callsOf("updateCamera").length === 1 })
        var placed = MultiCamera.callsOf("updateCamera")[0].args
        compare(placed[0], item)
        compare([placed[1].x, placed[1].y, placed[1].width, placed[1].height], [0, 0, 1280, 720])
        compare(placed[2], 1)

        // Source 1 loses its camera: the chooser leaves Auto for source 2, the choice stops.
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "none", "camB")
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.SINGLE_SCREEN_SECOND)
        verify(!comp.opened)
        verify(!item.selecting)
        compare(item.candidates.length, 0)
        compare(MultiCamera.callsOf("removeCamera").filter(function(c) { return c.args[0] === item }).length, 1)
        verify(renderer.singleSecond.visible)

        // Source 2 lost instead: source 1's single layout.
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "none")
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.SINGLE_SCREEN_FIRST)
    }

    function test_autoCameraFollowsThePageAndTakesCamerasWithoutKeystone() {
        AppActions.setCameraKeystoneInfo({ configId: "camA", ksPoints: [[0, 0], [1, 0], [1, 1], [0, 1]] })
        var kept = (prefs.cameraKeystoneInfos || []).length
        verify(kept > 0)
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
        var comp = win.autoCameraInstance
        verify(comp.opened)
        compare((prefs.cameraKeystoneInfos || []).filter(function(k) { return k.configId === "camA" }).length, 0)
        var camA = cameraItem("camA")
        compare(camA.switches.KeystoneSwitch, 0)
        compare(camA.switches.KeystoneTransformSwitch, 0)

        // Another camera in a source: the automatic camera takes its cameras again.
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camC")
        verify(comp.autoCamera.candidates.indexOf(cameraItem("camC")) >= 0)
        verify(comp.autoCamera.candidates.indexOf(cameraItem("camB")) < 0)

        AppActions.setCurrentPageId(C.cameraSettingID)
        verify(!comp.opened)
        verify(MultiCamera.callsOf("removeCamera").some(function(c) { return c.args[0] === comp.autoCamera }))
        AppActions.setCurrentPageId(C.studioID)
        verify(comp.opened)
        verify(comp.autoCamera.selecting)
    }
    // Without the face model the automatic camera cannot choose: the user is told as for the
    // other effects, once for both cameras, and the layout shown before Auto returns; every
    // new choice of Auto is a new attempt and is told again.
    function test_autoWithoutTheFaceModelTellsAndReturnsToTheLayoutBefore() {
        setLayout(C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, "camA", "camB")
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
        var comp = win.autoCameraInstance
        verify(comp.opened)
        for (var attempt = 1; attempt <= 2; ++attempt) {
            closeNotice()
            cameraItem("camA").effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
            cameraItem("camB").effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
            compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.PICTURE_IN_PICTRUE)
            verify(!comp.opened)
            var popup = shownNotice()
            compare(popup.titleText, T.effectCannotRunTitle)
            compare(popup.contentText, T.effectModelMissing.arg(T.layoutGuideAuto2).arg("TQFaceDet.edat"))
            wait(400)
            compare(requestSpy.count, 1, "one message for both cameras, attempt " + attempt)
            setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
            verify(comp.opened)
        }
        // A camera outside the Auto layout takes nothing away from it.
        closeNotice()
        cameraItem("camC").effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.AUTO_SCREEN)
        verify(comp.opened)
        wait(400)
        compare(requestSpy.count, 0)
    }
    // An effect that needs the face model is on, and Auto is chosen without that model: why the
    // layout went back and which effects went off come in one notice, the layout first, shown
    // once; an effect both cameras lose is named once.
    function test_autoAndTheEffectsWithoutTheFaceModelAreToldTogether_data() {
        var missing = function(name) { return T.effectModelMissing.arg(name).arg("TQFaceDet.edat") }
        return [
            { tag: "auto frame of one camera", on: { camA: { AutoFrameSwitch: 1 } },
              text: function() { return [missing(T.layoutGuideAuto2), missing(T.autoFrame)] } },
            { tag: "auto frame of both cameras", on: { camA: { AutoFrameSwitch: 1 }, camB: { AutoFrameSwitch: 1 } },
              text: function() { return [missing(T.layoutGuideAuto2), missing(T.autoFrame)] } },
            { tag: "a different effect on each camera",
              on: { camA: { AutoFrameSwitch: 1 }, camB: { SkinSmoothingSwitch: 1 } },
              text: function() { return [missing(T.layoutGuideAuto2), missing(T.autoFrame), missing(T.skinSmoothing)] } }
        ]
    }
    function test_autoAndTheEffectsWithoutTheFaceModelAreToldTogether(data) {
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        for (var id in data.on) {
            var record = U.clone(U.getCameraConfig(id))
            for (var key in data.on[id])
                record.config[key] = data.on[id][key]
            AppActions.updateCameraConfig(record)
        }
        closeNotice()
        mouseClick(chooserTile(C.LAYOUT_TYPE.AUTO_SCREEN))
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.AUTO_SCREEN)
        verify(win.autoCameraInstance.opened)
        // The automatic camera starts both cameras' face detectors; neither finds its model.
        cameraItem("camA").effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
        cameraItem("camB").effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
        compare(prefs.layoutConfig.type, C.LAYOUT_TYPE.SPLIT_SCREEN)
        for (id in data.on)
            for (key in data.on[id])
                compare(U.getCameraConfig(id).config[key], 0, id + " " + key)
        var popup = shownNotice()
        compare(popup.titleText, T.effectCannotRunTitle)
        compare(findChild(popup.contentItem, "alertContent").text, data.text().join("\n"))
        wait(400)
        compare(requestSpy.count, 1, "shown once")
        verify(popup.visible)
        compare(popup.contentText, data.text().join("\n"), "nothing replaced it")
        popup.close()
    }
    function test_autoFirstPreparesAMissingFaceModel() {
        // The start-up chain has ended (not a first start), so a ready signal serves the waiting step.
        FirstLaunchHandler.algoReady(true)
        prefs.isFaceDAReady = false
        FirstLaunchHandler.ready = ({})
        FirstLaunchHandler.calls = []
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
        var comp = win.autoCameraInstance
        verify(!comp.opened)
        verify(FirstLaunchHandler.calls.some(function(c) { return c.name === "initialize" }))
        FirstLaunchHandler.faceDAReady(true)
        verify(prefs.isFaceDAReady)
        verify(comp.opened)
        verify(comp.autoCamera.selecting)
    }
    function test_autoOpensAfterThePreparedModelOnlyWhileStillChosen() {
        FirstLaunchHandler.algoReady(true)
        prefs.isFaceDAReady = false
        FirstLaunchHandler.ready = ({})
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
        var comp = win.autoCameraInstance
        verify(!comp.opened)
        // Left before the model is ready: its readiness opens nothing.
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        FirstLaunchHandler.faceDAReady(true)
        verify(prefs.isFaceDAReady)
        verify(!comp.opened)
        verify(!comp.autoCamera.selecting)
        compare(comp.autoCamera.candidates.length, 0)
        compare(MultiCamera.callsOf("updateCamera").filter(function(c) { return c.args[0] === comp.autoCamera }).length, 0)
    }

    // What the root window lends an owner of the automatic camera, for the ones made below.
    readonly property var cameraInstanceList: win ? win.page.cameraSettingPage.cameraViews : null
    readonly property var exec: win ? win.execLayer : null
    readonly property var multiCamera: win ? win.multiCameraObject : null
    function test_aNewAutoCameraOwnerFollowsTheFirstLayoutChanges() {
        var maker = Qt.createComponent("qrc:/src/qml/components/AutoCameraComp.qml")
        // The first change of the layout's type opens the selection.
        var first = maker.createObject(testCase)
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB")
        verify(first.opened)
        first.destroy()
        wait(0)

        // The first change of a source while it runs gives it the new camera.
        var second = maker.createObject(testCase)
        AppActions.setCurrentPageId(C.cameraSettingID)
        AppActions.setCurrentPageId(C.studioID)
        verify(second.opened)
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camC")
        verify(second.autoCamera.candidates.indexOf(cameraItem("camC")) >= 0)
        verify(second.autoCamera.candidates.indexOf(cameraItem("camB")) < 0)
        second.destroy()
        wait(0)
    }
    function cameraItem(configId) { return win.page.cameraSettingPage.cameraViews.getCameraInstance(configId).cvcamera }

    function test_insetPushedFullyRightStoresOneAndRestoreReturnsIt() {
        setLayout(C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, "camA", "camB")
        var pip = renderer.pictureInPicture
        verify(pip.visible)
        var inset = pip.insetTile
        compare(inset.width, 0.3 * pip.width)
        pip.dragInsetTo(pip.width * 2, 20)
        compare(prefs.smallPreviewPositionRatio[0], 1.0)
        fuzzyCompare(inset.x + inset.width, pip.width, 1e-6)
        pip.endInsetDrag()

        // A smaller preview keeps it at the right edge.
        var before = pip.width
        studio.previewHeight = 200
        tryVerify(function() { return pip.width < before - 50 })
        fuzzyCompare(inset.x + inset.width, pip.width, 1e-6)
        compare(prefs.smallPreviewPositionRatio[0], 1.0)

        AppActions.setNeedUpdateCameraResolution(false)
        AppActions.setIsMixerRestore(true)
        fuzzyCompare(prefs.smallPreviewPositionRatio[0], 0.11, 1e-9)
        fuzzyCompare(prefs.smallPreviewPositionRatio[1], 0.17, 1e-9)
        verify(!prefs.isMixerRestore)
        verify(requested("setNeedUpdateCameraResolution"))
        tryVerify(function() { return !prefs.needUpdateCameraResolution }, 1000, "the main page answered")
        fuzzyCompare(inset.x, 0.11 * (pip.width - inset.width), 1e-6)
        studio.checkPreviewSize()
    }

    function test_theMainPicturesKeystoneOverlayCoversTheLayoutOverTheInset() {
        setLayout(C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, "camA", "camB")
        var pip = renderer.pictureInPicture
        var overlay = pip.mainTile.controlBar.keystone
        verify(overlay.parent === pip.keystoneCover)
        compare(pip.keystoneCover.width, pip.width)
        compare(pip.keystoneCover.height, pip.height)
        verify(pip.keystoneCover.z > pip.insetTile.z)
        // The inset's own overlay stays inside the inset.
        verify(pip.insetTile.controlBar.keystone.parent === pip.insetTile.controlBar)
    }

    function placedRect(configId) {
        var item = cameraItem(configId)
        var calls = MultiCamera.callsOf("updateCamera").filter(function(c) { return c.args[0] === item })
        if (calls.length === 0)
            return null
        var a = calls[calls.length - 1].args
        return [a[1].x, a[1].y, a[1].width, a[1].height, a[2]]
    }
    function test_theCurrentLayoutPlacesItsTilesOnTheCanvas() {
        setLayout(C.LAYOUT_TYPE.LARGE_AND_SMALL, "camA", "camB")
        tryVerify(function() { return placedRect("camA") && placedRect("camB") })
        compare(placedRect("camA"), [0, 0, 896, 720, 1])
        MultiCamera.reset()
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB")
        // The layout left takes its tiles off the canvas at once.
        var removed = MultiCamera.callsOf("removeCamera").map(function(c) { return c.args[0] })
        verify(removed.indexOf(cameraItem("camA")) >= 0 && removed.indexOf(cameraItem("camB")) >= 0)
        tryVerify(function() { return placedRect("camA") && placedRect("camB") })
        compare(placedRect("camA"), [0, 0, 640, 720, 1])
        compare(placedRect("camB"), [640, 0, 640, 720, 1])

        MultiCamera.reset()
        setLayout(C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, "camA", "camB")
        tryVerify(function() { return placedRect("camA") && placedRect("camB") })
        compare(placedRect("camA"), [0, 0, 1280, 720, 1])
        var inset = placedRect("camB")
        compare([inset[2], inset[3], inset[4]], [384, 216, 4])
        verify(inset[0] >= 0 && inset[0] + inset[2] <= 1280 && inset[1] + inset[3] <= 720)
        // No camera of the third source is placed.
        compare(placedRect("camC"), null)
    }

    function test_draggingTheInsetsHandleFullyRightStoresOne() {
        setLayout(C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, "camA", "camB")
        AppActions.setSmallPreviewPositionRatio([0.11, 0.17])
        studio.moveTo(0)
        var view = win.page.cameraSettingPage.cameraViews.getCameraInstance("camB")
        view.cvcamera.hardwareFunctionSpport({})
        view.cvcamera.videoFrameChanged()
        compare(view.cameraStatus, "opened")
        var pip = renderer.pictureInPicture
        var inset = pip.insetTile
        tryVerify(function() { return inset.controlBar.visible && inset.controlBar.buttonRepeater.count === 1 })
        var handle = inset.controlBar.buttonRepeater.itemAt(0)
        MultiCamera.reset()
        var insetY = inset.y
        // A horizontal drag by the pointer, in steps; the points are the layout's, since the
        // handle travels with the inset.
        var start = handle.mapToItem(pip, handle.width / 2, handle.height / 2)
        mouseMove(pip, start.x, start.y)
        mousePress(pip, start.x, start.y)
        ;[10, pip.width / 3, 2 * pip.width / 3, pip.width].forEach(function(dx) {
            mouseMove(pip, start.x + dx, start.y)
        })
        mouseRelease(pip, start.x + pip.width, start.y)
        compare(prefs.smallPreviewPositionRatio[0], 1.0)
        fuzzyCompare(prefs.smallPreviewPositionRatio[1], 0.17, 1e-6)
        fuzzyCompare(inset.x + inset.width, pip.width, 1e-6)
        fuzzyCompare(inset.y, insetY, 1e-6)
        // Let go: the inset is placed on the canvas again at its new place.
        tryVerify(function() { return placedRect("camB") !== null })
        var r = placedRect("camB")
        compare(r[0] + r[2], 1280)

        // Put back by the store, as the restore does: the next drag starts from there.
        AppActions.setSmallPreviewPositionRatio([0.11, 0.17])
        var proxy = inset.controlBar.dragComp
        fuzzyCompare(proxy.x, inset.x, 1e-6)
        fuzzyCompare(proxy.y, inset.y, 1e-6)
        AppActions.setSmallPreviewPositionRatio([0.11, 0.17])
    }

    function test_layoutSizesAt480p() {
        setLayout(C.LAYOUT_TYPE.SPLIT_SCREEN, "camA", "camB", 856, 480, "640x480")
        var box = mixer.box
        verify(box.width === Math.floor(box.height * 16 / 9) || box.height === Math.floor(box.width * 9 / 16))
        var split = renderer.split
        compare(split.width, box.width)
        compare(split.leftTile.width, box.width / 2)
        compare(split.rightTile.x, box.width / 2)
        compare(split.leftTile.height, box.height)

        setLayout(C.LAYOUT_TYPE.LARGE_AND_SMALL, "camA", "camB", 856, 480, "640x480")
        var ls = renderer.largeAndSmall
        fuzzyCompare(ls.largeTile.width, 0.7 * box.width, 1e-6)
        fuzzyCompare(ls.smallTile.x + ls.smallTile.width, box.width, 1e-6)

        // The automatic camera's picture is the output resolution centred on the wider canvas.
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camB", 856, 480, "640x480")
        tryVerify(function() { return MultiCamera.callsOf("updateCamera").some(function(c) { return c.args[0] === win.autoCameraInstance.autoCamera }) })
        var call = MultiCamera.callsOf("updateCamera").filter(function(c) { return c.args[0] === win.autoCameraInstance.autoCamera })[0]
        compare([call.args[1].x, call.args[1].y, call.args[1].width, call.args[1].height], [108, 0, 640, 480])
        compare(win.autoCameraInstance.autoCamera.size, Qt.size(856, 480))
    }

    function test_beRightBackDisablesTheChooserPickersAndResolution() {
        verify(cards.chooser.enabled && cards.picker1.enabled && cards.outputResolution.enabled)
        AppActions.setIsBRB(true)
        verify(!cards.chooser.enabled)
        compare(cards.chooser.opacity, 0.6)
        verify(!cards.picker1.enabled && !cards.picker2.enabled)
        verify(!cards.outputResolution.enabled)
        verify(mixer.brbPicture.visible)
        AppActions.setIsBRB(false)
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        verify(!cards.outputResolution.enabled)
        verify(cards.chooser.enabled)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        verify(cards.outputResolution.enabled)
    }

    function test_drawerCardsOnWideAndSmallWindows() {
        AppActions.setScreenSize(C.SCREEN_SIZE.NORMAL)
        var w = cards.width
        compare(cards.layoutCard.width, (w - 32) / 3)
        compare(cards.sourceCard2.width, (w - 32) / 3 - 1)
        verify(cards.layoutCard.height >= 240)
        tryCompare(cards.sourceCard1, "y", cards.layoutCard.y)
        tryCompare(cards.sourceCard2, "y", cards.layoutCard.y)
        AppActions.setScreenSize(C.SCREEN_SIZE.SMALL)
        compare(cards.layoutCard.width, w)
        compare(cards.layoutCard.height, cards.chooser.compHeight)
        compare(cards.sourceCard1.width, (w - 16) / 2)
        compare(cards.sourceCard1.height, 240)
        tryVerify(function() { return cards.sourceCard1.y > cards.layoutCard.y + cards.layoutCard.height })
        compare(cards.sourceCard2.y, cards.sourceCard1.y)
        compare(cards.sourceCard2.x, cards.sourceCard1.width + 16)
        win.getScreenSize()
    }

    // Last: it takes a camera away for good.
    function test_zz_aCameraViewThatGoesAwayLeavesTheAutomaticCamera() {
        setLayout(C.LAYOUT_TYPE.AUTO_SCREEN, "camA", "camC")
        var comp = win.autoCameraInstance
        var gone = cameraItem("camC")
        verify(comp.autoCamera.candidates.indexOf(gone) >= 0)
        prefs.cameraList = U.clone(prefs.cameraList).slice(0, 2)
        tryVerify(function() {
            return comp.autoCamera.callsOf("removeAICamera").some(function(c) { return c.args[0] === gone })
        })
    }
}
