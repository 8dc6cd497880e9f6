import QtQuick
import QtTest
import BGModule 1.0
import EnvManager 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/autoFrameLogic.js" as A
import "qrc:/src/qml/util/backgroundLogic.js" as B
import "qrc:/src/qml/util/enhancementLogic.js" as E

// The camera settings page's feature panels in the program's window: auto frame, background,
// enhancement and anti-flicker, with a model cache that becomes ready when the test says so.
TestCase {
    id: testCase
    name: "Panels"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null
    // What components made by this file see as the root window.
    readonly property var mainWindow: win
    property var page: null
    property var dialogRequests: []

    FakeClock { id: clock }

    // The least of the model-cache manager: a deferred switch waits behind the busy indicator.
    QtObject {
        id: modelCache
        property var pending: null
        property string kind: ""
        function defer(k, fn) { kind = k; pending = fn; AppActions.setBusyLoading(true) }
        function checkFaceDACache(fn) { defer("faceDA", fn) }
        function checkFaceSegCache(fn) { defer("faceSeg", fn) }
        function checkBackgroundCache(fn) { defer("background", fn) }
        function becomeReady() {
            AppActions.setBusyLoading(false)
            var fn = pending
            pending = null
            if (kind === "background") {
                var data = prefs.backgroundData
                AppActions.setBackgroundData(null)
                fn(data.bgIdx, data.bgImg)
            } else {
                fn()
            }
        }
    }

    function config(id) { return U.getCameraConfig(id || "camA").config }
    function setConfig(id, change) {
        var record = U.clone(U.getCameraConfig(id))
        for (var k in change)
            record.config[k] = change[k]
        AppActions.updateCameraConfig(record)
    }
    function view(id) { return page.cameraViews.getCameraInstance(id || "camA") }
    function settle() { clock.advance(1000) } // past the feature layer's repeat guard
    function lastDialog() { return dialogRequests[dialogRequests.length - 1] }
    // Answers are given by calling the request's functions: the popup is closed by hand.
    function closePopup() {
        if (win.dialogMiddleware.popup)
            win.dialogMiddleware.popup.close()
    }
    function hoverOn(item) {
        var flick = page.flickable
        flick.contentY = Math.max(0, item.mapToItem(flick.contentItem, 0, 0).y - 100)
        wait(0)
        mouseMove(item, 10, 10)
    }
    function eventsNamed(name) { return TQAnalytics.events.filter(function(e) { return e.EventName === name }) }

    function initTestCase() {
        prefs.isFirstStart = false
        prefs.cameraList = [
            { id: "camA", camera: { id: "devA", description: "Front" }, config: U.clone(C.defCameraConfig) },
            { id: "camB", camera: { id: "devB", description: "Side" }, config: U.clone(C.defCameraConfig) }
        ]
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        win.execLayer.atom.clock = clock.now
        page = win.page.cameraSettingPage
        page.modelCache = modelCache
        page.enhancementView.timerComponent = clock.timerComponent
        page.antiFlicker.timerComponent = clock.timerComponent
        win.dialogMiddleware.dialogRequested.connect(function(request) {
            testCase.dialogRequests = testCase.dialogRequests.concat([request])
        })
        AppActions.setBgData(U.clone(C.backgroundInitData))
        AppActions.setCurCameraId("camA")
        AppActions.setCanOpenCamera(true)
        AppActions.setBusyLoading(false)
    }
    // Scrolls the page so that the item is inside the window, then clicks it.
    function clickOn(item, x, y) {
        var flick = page.flickable
        var at = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, at - 100)
        wait(0)
        mouseClick(item, x, y)
    }
    // An added picture as the background tool answers for it; its thumbnail is a built-in one.
    function addPicture(name) {
        BGTool.saveResult = { name: name, icon: "qrc:/src/resources/Camera/bg_cafe.png", image: "/tmp/" + name + ".png",
                              system: 0 }
        page.backgroundView.addPicture("file:///chosen/" + name + ".png")
        BGTool.saveResult = null
    }
    function init() {
        settle()
        TQAnalytics.reset()
        dialogRequests = []
        AppActions.setIsFaceDAReady(true)
        AppActions.setIsFaceSegReady(true)
        AppActions.setIsBackgroundModelReady(true)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
    }

    // ---- auto frame

    function test_autoFrameSwitchDecisions_data() {
        return [
            { tag: "on: software close", af: true, gallery: false, preset: 2, mep: false, call: "close" },
            { tag: "on: hardware close", af: true, gallery: false, preset: 2, mep: true, call: "closeMEPAutoFrame" },
            { tag: "gallery only: close the gallery", af: false, gallery: true, preset: 4, mep: false, call: "closeGallery" },
            { tag: "off, gallery preset", af: false, gallery: false, preset: 4, mep: true, call: "set2Gallery" },
            { tag: "off, hardware needs no model", af: false, gallery: false, preset: 3, mep: true, call: "openMEPAutoFrame",
              arg: 3, needsModel: undefined },
            { tag: "off, software waits for the face model", af: false, gallery: false, preset: 1, mep: false, call: "open",
              needsModel: true }
        ]
    }
    function test_autoFrameSwitchDecisions(data) {
        var action = A.switchAction(data.af, data.gallery, data.preset, data.mep, false)
        compare(action.call, data.call)
        if (data.arg !== undefined)
            compare(action.arg, data.arg)
        if ("needsModel" in data)
            compare(action.needsModel, data.needsModel)
        compare(A.presetAction(4, true).call, "set2Gallery", "gallery view never goes to the hardware")
    }

    function test_autoFrameWaitsForTheFaceModelThenPresetsApply() {
        var panel = page.autoFrameView
        setConfig("camA", { AutoFrameSwitch: 0, GallerySwitch: 0, AutoFramePartOfBody: 1 })
        settle()
        // Off: the tiles take no clicks.
        var tight = findChild(panel, "autoFrameTile3")
        verify(!tight.enabled)
        clickOn(tight)
        compare(config().AutoFramePartOfBody, 1)

        AppActions.setIsFaceDAReady(false)
        clickOn(panel.autoFrameSwitch)
        verify(prefs.showBusyLoading)
        compare(config().AutoFrameSwitch, 0)
        modelCache.becomeReady()
        verify(!prefs.showBusyLoading)
        compare(config().AutoFrameSwitch, 1)
        verify(panel.autoFrameSwitch.checked)
        compare(findChild(panel, "autoFramePresetName").text, T.autoFrameWide)

        settle()
        TQAnalytics.reset()
        clickOn(tight)
        compare(config().AutoFramePartOfBody, 3)
        compare(eventsNamed("AutoFrameModeChange")[0].EventPar2, 3)
        compare(findChild(panel, "autoFramePresetDescription").text, T.afTightDescription)
    }

    function test_autoFrameWithGalleryOnShowsOnAndClosesOnlyTheGallery() {
        var panel = page.autoFrameView
        setConfig("camA", { AutoFrameSwitch: 0, GallerySwitch: 1, AutoFramePartOfBody: 4 })
        settle()
        verify(panel.autoFrameSwitch.checked)
        verify(findChild(panel, "autoFrameTile4").marked)
        clickOn(panel.autoFrameSwitch)
        compare(config().GallerySwitch, 0)
        compare(config().AutoFramePartOfBody, 4)
        verify(!panel.autoFrameSwitch.checked)
    }

    // ---- background

    function tile(i) { return findChild(page.backgroundView, "backgroundTile" + i) }

    function test_blurBeforeItsModelShowsTheBusyIndicatorThenTurnsOn() {
        setConfig("camA", { BGReplaceSwitch: 0 })
        settle()
        AppActions.setIsBackgroundModelReady(false)
        clickOn(tile(1))
        verify(prefs.showBusyLoading)
        compare(config().BGReplaceSwitch, 0)
        compare(eventsNamed("BackgroundChange")[0].EventPar2, 0)
        modelCache.becomeReady()
        verify(!prefs.showBusyLoading)
        compare(config().BGReplaceSwitch, 1)
        compare(config().BGReplaceType, B.TYPE_BLUR)
        compare(page.backgroundView.bgIndex, 1)
        verify(page.backgroundView.blurSlider.visible)
        setConfig("camA", { BGReplaceBlurRatio: 0 })
        compare(page.backgroundView.blurSlider.slider.value, 0)
    }

    function test_choosingABackgroundCancelsAPendingManualKeystoneEdit() {
        setConfig("camA", { BGReplaceSwitch: 0 })
        settle()
        var cancels = 0
        AppActions.setFlattenPopInfo({ configId: "camA", onAccept: function() {},
                                       onCancel: function() { cancels += 1; AppActions.setFlattenPopInfo(null) } })
        clickOn(tile(0))
        compare(cancels, 0, "the tile already selected does nothing")
        clickOn(tile(1))
        compare(cancels, 1)
        compare(prefs.flattenPopInfo, null)
    }

    function test_beRightBackDisablesThePanelsControls() {
        setConfig("camA", { AutoFrameSwitch: 1, AutoSceneSwitch: 1, BGReplaceSwitch: 1, BGReplaceType: 1 })
        settle()
        var controls = [page.autoFrameView.autoFrameSwitch, page.enhancementView.enhanceSwitch.control,
                        page.enhancementView.backlightSwitch.control, page.enhancementView.smoothingSlider,
                        page.backgroundView.blurSlider, tile(2), page.backgroundView.addTile]
        controls.forEach(function(c, i) { verify(c.enabled, "control " + i + " before") })
        AppActions.setIsBRB(true)
        controls.forEach(function(c, i) { verify(!c.enabled, "control " + i + " during be-right-back") })
        compare(findChild(page.autoFrameView, "autoFrameTile2").opacity, 0.6)
        AppActions.setIsBRB(false)
    }

    // ---- manual keystone bar

    // The Accept / Cancel bar of a manual keystone edit shows only while one is open, in the
    // drawer's gap between the preview's picture and the cards, centred under the picture,
    // and answers the edit.
    function test_theKeystoneBarSitsUnderThePictureWhileAnEditIsOpen() {
        var d = page.drawer
        compare(d.flattenTip.item, null)
        var answers = []
        AppActions.setFlattenPopInfo({ configId: "camA", onAccept: function() { answers.push("accept") },
                                       onCancel: function() { answers.push("cancel") } })
        var tip = d.flattenTip.item
        verify(tip && tip.visible)
        var top = tip.mapToItem(d.contentItem, 0, 0)
        var preview = d.videoPreviewComp
        var pictureBottom = d.previewArea.y + preview.mftY
        verify(top.y >= pictureBottom, "under the picture: " + top.y + " " + pictureBottom)
        verify(top.y + tip.height <= d.contentArea.y, "above the cards: " + top.y)
        compare(top.x + tip.width / 2, d.previewArea.x + preview.mftX + preview.mftW / 2)
        tip.acceptButton.clicked()
        tip.cancelButton.clicked()
        compare(answers, ["accept", "cancel"])
        AppActions.setFlattenPopInfo(null)
        compare(d.flattenTip.item, null)
    }

    function test_flattenTipCallsTheEditsAnswersAndHidesForTheAutomaticCamera() {
        var tip = Qt.createComponent("qrc:/src/qml/views/camera/ManualFlattenTip.qml").createObject(win.contentItem,
                                                                                                   { x: 20, y: 100 })
        var answers = []
        verify(!tip.visible)
        AppActions.setFlattenPopInfo({ configId: "camA", onAccept: function() { answers.push("accept") },
                                       onCancel: function() { throw new Error("already ended") } })
        verify(tip.visible)
        mouseClick(tip.acceptButton)
        mouseClick(tip.cancelButton)
        compare(answers, ["accept"], "an error in an answer is ignored")
        AppActions.setCurCameraId(C.autoCameraID)
        verify(!tip.visible)
        AppActions.setCurCameraId("camA")
        AppActions.setFlattenPopInfo(null)
        tip.destroy()
    }

    function test_invalidPictureShowsTheImageError_data() {
        return [
            { tag: "unsupported type", url: "file:///tmp/picture.bmp", answer: null },
            { tag: "too large", url: "file:///tmp/huge.png", answer: { error: 1 } }
        ]
    }
    function test_invalidPictureShowsTheImageError(data) {
        BGTool.saveResult = data.answer
        var before = prefs.bgData.length
        page.backgroundView.addPicture(data.url)
        BGTool.saveResult = null
        compare(lastDialog().titleText, T.dialogImageError)
        compare(lastDialog().contentText, T.dialogImageErrorText)
        compare(lastDialog().type, "icon")
        compare(prefs.bgData.length, before)
        compare(page.backgroundView.backgroundModel.count, before)
    }

    function test_addedPictureIsStoredAndSelectedDeletingItTurnsItOffEverywhere() {
        var panel = page.backgroundView
        var id = prefs.bgId
        addPicture("beach")
        var at = panel.backgroundModel.count - 1
        compare(prefs.bgData[at].id, id)
        compare(prefs.bgId, id + 1)
        compare(panel.bgIndex, at)
        var image = prefs.bgData[at].image
        compare(config().BGReplaceImage, image)
        compare(config().BGReplaceType, B.TYPE_REPLACE)
        // The other camera uses it too.
        setConfig("camB", { BGReplaceSwitch: 1, BGReplaceType: 3, BGReplaceImage: image })
        settle()

        // Built-in tiles never show the delete badge; the added one does on hover.
        hoverOn(tile(3))
        verify(!tile(3).showDelete)
        hoverOn(tile(at))
        tryVerify(function() { return tile(at).showDelete })
        BGTool.calls = []
        clickOn(tile(at).deleteBadge)
        compare(lastDialog().affirmativeText, T.deleteStr)
        verify(lastDialog().contentText.indexOf("<b>beach</b>") > 0)
        lastDialog().affirmativeFunc()
        closePopup()

        compare(BGTool.calls.map(function(c) { return c.args[0] }), ["qrc:/src/resources/Camera/bg_cafe.png", "/tmp/beach.png"])
        compare(prefs.bgData.length, at)
        compare(panel.backgroundModel.count, at)
        compare(panel.bgIndex, 0)
        ;["camA", "camB"].forEach(function(cam) {
            compare(config(cam).BGReplaceSwitch, 0, cam)
            compare(config(cam).BGReplaceImage, "", cam)
        })
    }

    function test_deletingAPictureLeftOfTheSelectedKeepsTheSelection() {
        var panel = page.backgroundView
        addPicture("left")
        settle()
        addPicture("right")
        var right = panel.backgroundModel.count - 1
        var image = prefs.bgData[right].image
        panel.deletePicture(right - 1)
        compare(panel.bgIndex, right - 1)
        compare(panel.backgroundModel.get(panel.bgIndex).image, image)
        compare(config().BGReplaceImage, image)
        compare(config().BGReplaceSwitch, 1)
        settle()
        panel.deletePicture(panel.bgIndex)
    }

    // A picture's name is shown as text in the question, never read as markup.
    function test_theDeleteQuestionShowsTheNameAsText() {
        var panel = page.backgroundView
        addPicture("a<i>&b")
        var at = panel.backgroundModel.count - 1
        panel.askDelete(at, tile(at))
        verify(lastDialog().contentText.indexOf("<b>a&lt;i&gt;&amp;b</b>") > 0, lastDialog().contentText)
        closePopup()
        settle()
        panel.deletePicture(at)
    }

    // The delete question opens beside its tile, but inside the window with its close button,
    // for a tile at either end of a row as for one in the middle.
    function test_theDeleteQuestionSitsInsideTheWindowForEveryTile() {
        var panel = page.backgroundView
        var first = panel.backgroundModel.count
        ;["one", "two", "three", "four", "five"].forEach(function(name) { addPicture(name); settle() })
        var window = Qt.rect(0, 0, win.width, win.height)
        var inside = function(item) {
            var p = item.mapToItem(win.contentItem, 0, 0)
            return p.x >= window.x && p.y >= window.y && p.x + item.width <= window.width
                && p.y + item.height <= window.height
        }
        var pushedIn = 0
        for (var at = first; at < panel.backgroundModel.count; ++at) {
            // The pointer may rest where an earlier test's tile went away: it moves over the
            // tile until the tile sees it, as a user's does.
            hoverOn(tile(at))
            var step = 0
            tryVerify(function() { mouseMove(tile(at), 10 + step++ % 20, 10); return tile(at).showDelete }, 5000,
                      "tile " + at)
            mouseClick(tile(at).deleteBadge)
            var popup = win.dialogMiddleware.popup
            tryCompare(popup, "opened", true)
            verify(inside(popup.background), "the question of tile " + at)
            verify(inside(popup.closeButton), "its close button")
            // Where the tile alone would put it: centred on the tile plus the request's offset.
            var centre = tile(at).mapToItem(win.contentItem, tile(at).width / 2, 0).x + lastDialog().offsetX
            if (centre + popup.width / 2 > window.width)
                ++pushedIn
            mouseClick(popup.closeButton)
            tryCompare(popup, "visible", false)
        }
        verify(pushedIn > 0, "a tile near the right edge was among them")
        for (var n = 0; n < 5; ++n) {
            settle()
            panel.deletePicture(first)
        }
    }

    // A notice of the same moment does not take the delete question's place: the camera
    // cannot read the picture it shows, and the user reads that once Delete is pressed.
    function test_aNoticeWaitsForTheDeleteQuestion() {
        var panel = page.backgroundView
        addPicture("beach")
        settle()
        addPicture("sea")
        settle()
        var at = panel.backgroundModel.count - 2
        hoverOn(tile(at))
        var step = 0
        tryVerify(function() { mouseMove(tile(at), 10 + step++ % 20, 10); return tile(at).showDelete }, 5000)
        mouseClick(tile(at).deleteBadge)
        var popup = win.dialogMiddleware.popup
        tryCompare(popup, "opened", true)
        var question = popup.contentText
        verify(question.indexOf("beach") > 0, question)

        view().cvcamera.effectStartFailed("BackgroudBlur", [], "/tmp/sea.png")
        compare(config().BGReplaceSwitch, 0)
        wait(400) // past the moment in which failures are gathered
        verify(popup.opened)
        compare(popup.contentText, question, "the question stays")
        verify(popup.affirmativeButton.visible)
        mouseClick(popup.affirmativeButton)
        compare(panel.backgroundModel.get(at).name, "sea", "beach is deleted")
        var told = T.effectPictureUnreadable.arg(T.background).arg("sea.png")
        tryVerify(function() { return popup.opened && popup.contentText === told }, 2000, popup.contentText)
        verify(!popup.affirmativeButton.visible)
        popup.close()
        settle()
        panel.deletePicture(at)
    }

    function test_aConfiguredPictureThatIsGoneFallsBackToNoBackground() {
        setConfig("camA", { BGReplaceSwitch: 1, BGReplaceType: 3, BGReplaceImage: "/gone/picture.png" })
        compare(page.backgroundView.bgIndex, 0)
        compare(config().BGReplaceSwitch, 0)
    }

    // ---- enhancement

    function test_enhancementOffKeepsRowsDisabledWithTheirValuesAndOnRestoresTheFilter() {
        var panel = page.enhancementView
        setConfig("camA", { AutoSceneSwitch: 0, AutoSceneBackLight: 1, SkinSmoothing: 0, SkinSmoothingSwitch: 0 })
        settle()
        verify(!panel.backlightSwitch.control.enabled)
        verify(panel.backlightSwitch.control.checked)
        verify(!panel.smoothingSlider.enabled)

        clickOn(panel.enhanceSwitch.control)
        compare(config().AutoSceneSwitch, 1)
        compare(config().SkinSmoothingSwitch, 0, "a strength of 0 leaves the filter off")
        verify(panel.backlightSwitch.control.enabled)

        settle()
        setConfig("camA", { SkinSmoothing: 0.6, SkinSmoothingSwitch: 1 })
        settle()
        clickOn(panel.enhanceSwitch.control)
        compare(config().AutoSceneSwitch, 0)
        compare(config().SkinSmoothingSwitch, 0)
        compare(config().SkinSmoothing, 0.6)
        settle()
        clickOn(panel.enhanceSwitch.control)
        compare(config().SkinSmoothingSwitch, 1, "the stored strength turns the filter back on")
    }

    // As a drag does: the value changes from inside the control, keeping its binding to the store.
    function moveSliderTo(slider, position) {
        while (slider.value < position)
            slider.increase()
        while (slider.value > position)
            slider.decrease()
        slider.moved()
    }

    // The filter strength on its 0..10 scale, both reading directions; equal moves send once.
    function test_strengthSliderScalesAndMirrors_data() {
        return [
            { tag: "left to right", mirror: false, shown: 3, moveTo: 8, sent: 0.8 },
            { tag: "right to left", mirror: true, shown: 7, moveTo: 8, sent: 0.2 }
        ]
    }
    function test_strengthSliderScalesAndMirrors(data) {
        var slider = page.enhancementView.smoothingSlider
        setConfig("camA", { AutoSceneSwitch: 1, SkinSmoothing: 0.3, SkinSmoothingSwitch: 1 })
        settle()
        slider.mirror = data.mirror
        compare(slider.slider.value, data.shown)
        TQAnalytics.reset()
        var released = []
        var onRelease = function(position) { released.push(position) }
        slider.release.connect(onRelease)
        moveSliderTo(slider.slider, data.moveTo)
        compare(config().SkinSmoothing, data.sent)
        settle()
        setConfig("camA", { SkinSmoothing: 0.5 })
        settle()
        moveSliderTo(slider.slider, data.moveTo)
        compare(config().SkinSmoothing, 0.5, "the same value again is not sent")
        slider.slider.pressedChanged()
        compare(released, [data.moveTo])
        compare(eventsNamed("ApperanceFilterChange")[0].EventPar2, data.moveTo)
        slider.release.disconnect(onRelease)
        slider.mirror = false
        slider.sliderValue = -1
    }

    function test_enhancementWaitsForTheFaceModel() {
        var panel = page.enhancementView
        setConfig("camA", { AutoSceneSwitch: 0 })
        settle()
        AppActions.setIsFaceDAReady(false)
        clickOn(panel.enhanceSwitch.control)
        compare(config().AutoSceneSwitch, 0)
        modelCache.becomeReady()
        compare(config().AutoSceneSwitch, 1)
    }

    function test_lowLightWithANightModeAsksAndRestartsButNotWhileRecordingOrStreaming_data() {
        return [
            { tag: "cancel", answer: "cancel", record: C.RECORD_STATUS.NONE, live: C.LIVE_STATUS.NONE, toggled: false },
            { tag: "continue", answer: "continue", record: C.RECORD_STATUS.NONE, live: C.LIVE_STATUS.NONE, toggled: true },
            { tag: "continue while recording", answer: "continue", record: C.RECORD_STATUS.RECORDING,
              live: C.LIVE_STATUS.NONE, toggled: false },
            { tag: "continue while streaming", answer: "continue", record: C.RECORD_STATUS.NONE,
              live: C.LIVE_STATUS.LIVING, toggled: false }
        ]
    }
    function test_lowLightWithANightModeAsksAndRestartsButNotWhileRecordingOrStreaming(data) {
        var panel = page.enhancementView
        setConfig("camA", { AutoSceneSwitch: 1, AutoSceneLowLight: 0 })
        settle()
        view().isSupportHardwareLowLight = true
        EnvManager.calls = []
        clickOn(panel.lowLightSwitch.control)
        compare(config().AutoSceneLowLight, 0, "nothing changes before the answer")
        var request = lastDialog()
        compare(request.contentText, T.restartAlert)
        compare(request.affirmativeText, T.layoutGuideContinue)
        AppActions.setRecordStatus(data.record)
        AppActions.setLiveStatus(data.live)
        win.toast.text = ""
        win.toast.shown = false
        if (data.answer === "continue")
            request.affirmativeFunc()
        else if (request.negativeFunc)
            request.negativeFunc()
        closePopup()
        clock.advance(600)
        compare(config().AutoSceneLowLight, data.toggled ? 1 : 0)
        compare(EnvManager.calls.filter(function(c) { return c.name === "restartApp" }).length, data.toggled ? 1 : 0)
        // A refused "Continue" says why; a cancel or a restart needs no word.
        var refused = data.answer === "continue" && !data.toggled
        compare(win.toast.text, refused ? T.restartRefusedWhileRunning : "")
        compare(win.toast.shown, refused)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
        view().isSupportHardwareLowLight = false
    }

    function test_lowLightWithoutANightModeTogglesAtOnceAndEyeContactNeedsTheHardware() {
        var panel = page.enhancementView
        setConfig("camA", { AutoSceneSwitch: 1, AutoSceneLowLight: 0 })
        settle()
        clickOn(panel.lowLightSwitch.control)
        compare(config().AutoSceneLowLight, 1)
        compare(dialogRequests.length, 0)
        verify(!panel.eyeContactRow.visible)
        view().isSupportMEP = true
        verify(panel.eyeContactRow.visible)
        view().isSupportMEP = false
    }

    // ---- anti-flicker

    function test_antiFlickerShowsOnlyWithTheControlAndAppliesTheLastQuickChoice() {
        var af = page.antiFlicker
        view().isSupportAntiFlicker = false
        verify(!af.visible)
        view().isSupportAntiFlicker = true
        view().antiFlickerValue = 1
        verify(af.visible)
        compare(af.combo.currentIndex, 0)
        var sets = view().cvcamera.callsOf("setKSVideoProAmpValue").length
        af.combo.currentIndex = 1
        af.choose(1)
        clock.advance(50)
        af.combo.currentIndex = 0
        af.choose(0)
        clock.advance(99)
        compare(eventsNamed("AntiFlickerChange").length, 0)
        af.combo.currentIndex = 1
        af.choose(1)
        clock.advance(100)
        compare(eventsNamed("AntiFlickerChange").length, 1)
        compare(eventsNamed("AntiFlickerChange")[0].EventPar2, 2)
        compare(view().antiFlickerValue, 2)
        verify(view().cvcamera.callsOf("setKSVideoProAmpValue").length <= sets + 1)

        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        verify(!af.enabled)
        // Automatic (3) matches no entry; without a view the 60 Hz entry shows.
        compare(E.antiFlickerIndex(prefs.antiFlickerList, { antiFlickerValue: 3 }), -1)
        compare(E.antiFlickerIndex(prefs.antiFlickerList, null), 1)
    }
}
