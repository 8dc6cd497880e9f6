import QtQuick
import FirstLaunchHandler 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "shownTexts.js" as S

// The screenshot tour: first start with the tutorial, the main page with two cameras, an
// alert dialog, failures of one moment told together. Colours are checked where the
// interface fixes them; every text the window shows must come from a translation entry of
// the tour's language (or be the tour's data).
Item {
    id: tour

    readonly property bool dark: themeName === "dark"
    readonly property string windowColour: dark ? "#212121" : "#f9f9f9"
    readonly property string cardColour: dark ? "#404040" : "#ffffff"
    property var win: null
    property int step: 0
    // Ticks the current step has been held back, waiting for what it checks to settle.
    property int waits: 0
    readonly property int maxWaits: 20
    // What the layout looked like on the previous tick, to see it come to rest.
    property string lastLayout: ""

    // Texts of the tour's own making that the window shows: camera names and a file name.
    readonly property var dataTexts: ["Front camera", "Document camera", "<i>take & 1.mp4", "TQFaceDet.edat"]
    property var knownTexts: []

    Component.onCompleted: {
        knownTexts = shooter.knownTexts()
        S.expectCheckWorks(shooter, knownTexts, T.recordStopAndSave,
                           tourLanguage === "en_US" ? "Aufnahme beenden und speichern?" : "Stop and Save recording?")
        win = Qt.createComponent("qrc:/main.qml").createObject(null)
        shooter.expect(win !== null, "main.qml loads")
        timer.start()
    }

    // Holds the tour on this step for one more tick while `ready` is false, at most maxWaits
    // ticks: a loaded machine delivers resizes, frames and image loads late. The step's checks
    // run once it is ready or the ticks are spent, so a state that never comes still fails.
    function grab(w, name) { S.grab(shooter, w, name, tour.knownTexts, tour.dataTexts) }

    function waitFor(ready) {
        if (ready || tour.waits >= tour.maxWaits) {
            tour.waits = 0
            tour.lastLayout = ""
            return false
        }
        tour.waits += 1
        tour.step -= 1
        return true
    }
    // True once the window is `w` wide and the given geometry is the same as on the previous
    // tick: the resize has arrived and the layout has been redone for it.
    function settled(w, geometry) {
        var now = JSON.stringify(geometry)
        var same = now === tour.lastLayout
        tour.lastLayout = now
        return win.width === w && same
    }
    function pageGeometry() {
        var page = win.page.cameraSettingPage
        var items = [page.listCard, page.drawerListCard, page.preview, page.autoFrameInstance, page.enhanceInstance,
                     page.backgroundInstance]
        return [MainStore.appPrefs.screenSize, page.contentWidth, page.flickable.contentHeight].concat(
                    items.map(function(i) { return [i.visible, i.x, i.y, i.width, i.height] }))
    }
    function pageSettled(w) { return tour.settled(w, tour.pageGeometry()) }

    function setWidth(w) {
        win.minimumWidth = 0
        win.width = w
        win.height = 1000
    }
    // Stacked with the list card first; two plus one; one row with the list beside the preview.
    function checkPage(w) {
        var page = win.page.cameraSettingPage
        shooter.expect(win.width === w, "window " + w + " wide, not " + win.width)
        tour.grab(win, "settings_" + w + "_" + themeName)
        var af = page.autoFrameInstance, en = page.enhanceInstance, bg = page.backgroundInstance
        if (w < 900) {
            shooter.expect(page.drawerListCard.visible && !page.listCard.visible, "the list card moves into the drawer")
            shooter.expect(page.drawerListCard.y === 0 && af.y === 296 && en.y > af.y && bg.y > en.y,
                           "cards stacked under the list card")
        } else if (w < 1500) {
            shooter.expect(page.listCard.visible && page.listCard.width <= 464 && page.listCard.x + page.listCard.width === page.contentWidth,
                           "the list card fills the rest of the row, at most 464")
            shooter.expect(af.y === en.y && en.x > af.x && bg.y > af.y && bg.width === page.contentWidth, "two plus one")
        } else {
            shooter.expect(page.listCard.visible && page.listCard.width === 464, "the list card keeps 464, not " + page.listCard.width)
            shooter.expect(page.preview.width === page.contentWidth - 464 - 16, "the preview takes the rest")
            shooter.expect(af.y === en.y && en.y === bg.y && bg.x > en.x, "one row")
        }
        // Its top right corner: inside the card, clear of the title and the tiles.
        var c = bg.mapToItem(null, bg.width - 12, 12)
        if (c.y < win.height - 80)
            shooter.expectPixel(Math.round(c.x), Math.round(c.y), tour.cardColour, "background card")
    }

    // Studio layouts in the order of the chooser, then Auto with source 2 gone (its fall-back).
    readonly property var studioLayouts: [6, 7, 3, 4, 2, 5]
    readonly property int studioStart: 27
    function source(id) { return { x: 0, y: 0, z: 1, width: 640, height: 720, type: 1, configId: id } }
    function chooseLayout(type) {
        var layout = JSON.parse(JSON.stringify(MainStore.appPrefs.layoutConfig))
        layout.type = type
        AppActions.setLayoutConfig(layout)
    }
    function studioGeometry() {
        var studio = win.page.studioPage
        var box = studio.mixerView.boxItem
        var card = studio.cards.sourceCard1
        return [box.x, box.y, box.width, box.height, card.x, card.y, card.width, card.height,
                studio.contentHeight, studio.cards.chooser.descriptionItem.visible]
    }
    function checkStudio(type) {
        var studio = win.page.studioPage
        var cards = studio.cards
        shooter.expect(studio.visible && studio.mixerView.renderer !== null, "the studio page shows its preview")
        shooter.expect(MainStore.appPrefs.layoutConfig.type === type, "layout " + type + " is current")
        tour.grab(win, "studio_layout_" + type + "_" + themeName)
        var card = cards.sourceCard1
        var c = card.mapToItem(null, card.width - 8, 8)
        shooter.expectPixel(Math.round(c.x), Math.round(c.y), tour.cardColour, "source card")
        var box = studio.mixerView.boxItem
        shooter.expect(Math.abs(box.width - Math.floor(box.height * 16 / 9)) <= 1 || Math.abs(box.height - Math.floor(box.width * 9 / 16)) <= 1,
                       "the preview box is 16:9, not " + box.width + "x" + box.height)
    }

    property var keystone: null

    // A card of the widget library in its states, over the window; its widgets find the
    // root window under the name they use inside the program.
    property Item gallery: null
    readonly property var mainWindow: win
    Component {
        id: galleryComponent
        Rectangle {
            property alias box: galleryBox
            property alias switchOn: galleryOn
            x: 40
            y: 80
            z: 50
            width: 520
            height: 420
            radius: 8
            color: win.theme.cardBackgroundColor
            border.color: win.theme.cardBorderColor
            Column {
                x: 20
                y: 20
                spacing: 14
                Row {
                    spacing: 24
                    MySwitch { id: galleryOn; checked: true; text: "On" }
                    MySwitch { checked: false; text: "Off" }
                    MySwitch { checked: true; enabled: false; text: "Disabled" }
                }
                Row {
                    spacing: 12
                    MyButton { type: "default"; text: "Default" }
                    MyButton { type: "primary"; text: "Primary" }
                    MyButton { type: "transparent"; text: "Transparent" }
                }
                MyComboBox {
                    id: galleryBox
                    model: ["Auto (1080p)", "1080p (FHD)", "720p (HD)", "360p (SD)"]
                    currentIndex: 1
                }
            }
        }
    }

    // Every panel in a state that shows its controls: auto frame on (portrait), enhancement
    // with backlight and a filter strength, blur, a camera with the effects and anti-flicker.
    function showPanels() {
        var record = U.clone(U.getCameraConfig("camA"))
        var c = record.config
        c.AutoFrameSwitch = 1
        c.AutoFramePartOfBody = 2
        c.AutoSceneSwitch = 1
        c.AutoSceneBackLight = 1
        c.SkinSmoothing = 0.4
        c.SkinSmoothingSwitch = 1
        c.BGReplaceSwitch = 1
        c.BGReplaceType = 1
        c.BGReplaceBlurRatio = 0.5
        AppActions.updateCameraConfig(record)
        var view = win.page.cameraSettingPage.cameraViews.getCameraInstance("camA")
        view.isSupportMEP = true
        view.isSupportAntiFlicker = true
        view.antiFlickerValue = 1
        var f = win.page.cameraSettingPage.flickable
        f.contentY = win.page.cameraSettingPage.autoFrameInstance.mapToItem(f.contentItem, 0, 0).y - 40
    }

    // A manual keystone edit over the preview, its handles at a regular quadrilateral.
    function showKeystone() {
        var preview = win.page.cameraSettingPage.preview
        AppActions.setKeystoneType({ cameraId: "camA", type: 2 })
        keystone = Qt.createComponent("qrc:/src/qml/views/camera/CameraKeystone.qml").createObject(preview, {
            configId: "camA", cameraConfig: U.getCameraConfig("camA"), exec: win.execLayer,
            cameraInstance: preview.cameraView, width: preview.width, height: preview.height })
        keystone.show()
        // No corner detection here: hold the handles where the tour puts them.
        keystone.stopFollowing()
        keystone.handles = [{ x: 520, y: 40 }, { x: 80, y: 60 }, { x: 60, y: 300 }, { x: 540, y: 320 }]
    }

    Timer {
        id: timer
        interval: 700
        repeat: true
        onTriggered: {
            tour.step += 1
            if (tour.step === 1) {
                // The window manager places and sizes the new window in its own time.
                if (tour.waitFor(win.width === 1024 && win.height === 768 && win.x === 128 && win.y === 16
                                 && win.tutorialItem.visible))
                    return
                shooter.expect(win.width === 1024 && win.height === 768, "first start gives 1024x768, not " + win.width + "x" + win.height)
                shooter.expect(win.x === 128 && win.y === 16, "the window is centred, not at " + win.x + "," + win.y)
                shooter.expect(win.tutorialItem.visible, "the tutorial shows on the first start")
                shooter.expect(win.tutorialItem.followSystemStartup.checked, "the start-at-log-on box starts ticked")
                shooter.expect(!win.statusBar.enabled && !win.page.enabled, "page and status bar are disabled behind the tutorial")
                tour.grab(win, "first_start_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background")
            } else if (tour.step === 2) {
                MainStore.appPrefs.cameraList = [
                    { id: "camA", camera: { id: "devA", description: "Front camera" }, config: {} },
                    { id: "camB", camera: { id: "devB", description: "Document camera" }, config: {} }
                ]
                // What the store derives from a real camera check.
                MainStore.appPrefs.cameraNames = [{ id: "camA", label: "Front camera", group: "camera" },
                                                  { id: "camB", label: "Document camera", group: "camera" }]
                MainStore.appPrefs.outputResolutions = [{ id: 4, name: C.r1080p.name, resolution: "1920x1080" },
                                                        { id: 3, name: C.r720p.name, resolution: "1280x720" },
                                                        { id: 1, name: T.auto, resolution: "1280x720" }]
                AppActions.setCameraResolution(MainStore.appPrefs.outputResolutions[2])
                AppActions.setBgData(U.clone(C.backgroundInitData))
                win.tutorialItem.next()
            } else if (tour.step === 3) {
                shooter.expect(win.tutorialItem.currentIndex === 1, "the second tutorial page shows")
                tour.grab(win, "tutorial_page2_" + themeName)
                shooter.expectPixel(20, 20, tour.windowColour, "tutorial background, page 2")
                win.tutorialItem.next()
                shooter.expect(!win.tutorialItem.visible, "the tutorial is finished")
                AppActions.setIsShowMask(false)
                AppActions.setHasBattery(true)
                AppActions.setBatteryUsage(2)
            } else if (tour.step === 4) {
                if (tour.waitFor(win.page.cameraSettingPage.drawer.laidOut && !MainStore.appPrefs.isShowMask
                                 && tour.pageSettled(1024)))
                    return
                tour.grab(win, "main_page_" + themeName)
                shooter.expectPixel(700, 24, tour.windowColour, "navigation bar")
                shooter.expectPixel(8, 300, tour.windowColour, "window beside the card")
                shooter.expectPixel(250, 600, tour.cardColour, "auto frame card")
                shooter.expectPixel(600, 760, tour.windowColour, "status bar")
            } else if (tour.step === 5) {
                AppActions.showDialog({ type: "dialog", titleText: T.dialogAttention, contentText: T.recordStopAndSave,
                                        affirmativeText: T.save, negativeText: T.cancel, closeButtonShow: true })
            } else if (tour.step === 6) {
                tour.grab(win, "dialog_" + themeName)
                win.dialogMiddleware.popup.close()
            } else if (tour.step === 7) {
                win.requestActivate()
                win.focusController.filterEvent.myTab()
                win.page.navbar.helpButton.forceActiveFocus()
            } else if (tour.step === 8) {
                tour.grab(win, "focus_frame_" + themeName)
                var box = win.focusController.focusBox
                var p = box.mapToItem(null, 1, box.height / 2)
                shooter.expect(box.visible, "Tab shows the focus frame")
                shooter.expectPixel(Math.round(p.x), Math.round(p.y), "#00b1f1", "focus frame")
            } else if (tour.step === 9) {
                MainStore.appPrefs.videoSavePath = "/home/user/Videos/<i>take & 1.mp4"
                win.dialogs.stopRecordingClicked()
            } else if (tour.step === 10) {
                tour.grab(win, "record_question_" + themeName)
                win.dialogs.closeSaveVideoDialog()
            } else if (tour.step === 11) {
                AppActions.setCurCameraId("camA")
                AppActions.setCanOpenCamera(true)
                var view = win.page.cameraSettingPage.cameraViews.getCameraInstance("camA")
                shooter.expect(view !== null, "a camera view exists for the current camera")
                view.cvcamera.hardwareFunctionSpport({})
                shooter.expect(view.cameraStatus === "opening", "the current camera opens, not " + view.cameraStatus)
                for (var i = 0; i < 3; ++i)
                    view.cvcamera.cameraOpenFailed()
                shooter.expect(view.cameraStatus === "occupied" && view.retryCount === 2, "three failures leave it occupied")
            } else if (tour.step === 12) {
                // The preview's tile takes the current camera a moment after it is picked.
                if (tour.waitFor(win.page.cameraSettingPage.preview.tile.configId === "camA"))
                    return
                tour.grab(win, "camera_occupied_" + themeName)
                var overlay = win.page.cameraSettingPage.preview.overlay
                var o = overlay.mapToItem(null, 12, 12)
                shooter.expectPixel(Math.round(o.x), Math.round(o.y), "#cccccc", "grey overlay of a taken camera")
                shooter.expect(overlay.refreshButton.visible, "the overlay offers Refresh")
                tour.setWidth(880)
            } else if (tour.step === 13) {
                if (tour.waitFor(tour.pageSettled(880)))
                    return
                tour.checkPage(880)
                tour.setWidth(1200)
            } else if (tour.step === 14) {
                if (tour.waitFor(tour.pageSettled(1200)))
                    return
                tour.checkPage(1200)
                tour.setWidth(1600)
            } else if (tour.step === 15) {
                if (tour.waitFor(tour.pageSettled(1600)))
                    return
                tour.checkPage(1600)
                var f = win.page.cameraSettingPage.flickable
                f.contentY = Math.max(f.contentHeight - f.height, 0)
            } else if (tour.step === 16) {
                tour.grab(win, "settings_restore_" + themeName)
                var b = win.page.cameraSettingPage.restoreView.restoreButton
                shooter.expect(b.visible && b.enabled, "Restore Default is offered")
                tour.showPanels()
            } else if (tour.step === 17) {
                var pg = win.page.cameraSettingPage
                tour.grab(win, "panels_1600_" + themeName)
                shooter.expect(pg.autoFrameView.autoFrameSwitch.checked, "auto frame shows on")
                shooter.expect(pg.backgroundView.blurSlider.visible, "blur shows its strength slider")
                shooter.expect(pg.enhancementView.eyeContactRow.visible, "eye contact shows on a camera with the effects")
                shooter.expect(pg.antiFlicker.visible, "anti-flicker shows for a camera with the control")
                var tile = pg.backgroundView.tileRepeater.itemAt(1)
                var t = tile.mapToItem(null, 1, tile.height / 3)
                shooter.expectPixel(Math.round(t.x), Math.round(t.y), win.theme.themeColor.toString(), "selected blur tile border")
                tour.setWidth(880)
            } else if (tour.step === 18) {
                // The scroll target is the card's place in the narrow layout.
                if (tour.waitFor(tour.pageSettled(880)))
                    return
                var f2 = win.page.cameraSettingPage.flickable
                f2.contentY = win.page.cameraSettingPage.autoFrameInstance.mapToItem(f2.contentItem, 0, 0).y - 40
            } else if (tour.step === 19) {
                tour.grab(win, "panels_880_" + themeName)
                var f3 = win.page.cameraSettingPage.flickable
                f3.contentY = win.page.cameraSettingPage.backgroundInstance.mapToItem(f3.contentItem, 0, 0).y - 40
            } else if (tour.step === 20) {
                tour.grab(win, "panels_880_background_" + themeName)
                win.page.cameraSettingPage.backgroundView.addPicture("file:///chosen/picture.bmp")
            } else if (tour.step === 21) {
                tour.grab(win, "background_image_error_" + themeName)
                win.dialogMiddleware.popup.close()
                win.page.cameraSettingPage.flickable.contentY = 0
                tour.showKeystone()
            } else if (tour.step === 22) {
                tour.grab(win, "keystone_regular_" + themeName)
                tour.keystone.handles = [{ x: 500, y: 40 }, { x: 60, y: 30 }, { x: 120, y: 300 }, { x: 200, y: 120 }]
            } else if (tour.step === 23) {
                tour.grab(win, "keystone_irregular_" + themeName)
                tour.keystone.close()
                tour.keystone.destroy()
                // The camera runs now and offers anti-flicker.
                var running = win.page.cameraSettingPage.cameraViews.getCameraInstance("camA")
                running.cvcamera.hardwareFunctionSpport({ antifliker: 1 })
                running.cvcamera.videoFrameChanged()
                shooter.expect(running.cameraStatus === "opened", "the camera runs, not " + running.cameraStatus)
                tour.setWidth(1200)
                win.page.cameraSettingPage.flickable.contentY = 0
            } else if (tour.step === 24) {
                if (tour.waitFor(tour.pageSettled(1200)))
                    return
                var page = win.page.cameraSettingPage
                var tile = page.preview.tile
                tour.grab(win, "settings_tile_" + themeName)
                shooter.expect(tile.visible && tile.configId === "camA", "the preview's tile shows the current camera")
                shooter.expect(tile.controlBar.visible && tile.controlBar.bar.height === 101, "the tile carries its three-button bar")
                var bar = tile.controlBar.bar
                var left = bar.mapToItem(null, 0, 0)
                var edge = tile.mapToItem(null, 0, 0)
                shooter.expect(Math.round(edge.x - left.x) === 5, "the bar sticks 5 pixels out of the tile's left edge")
                shooter.expect(page.antiFlicker.visible && page.listCard.outputResolution.visible,
                               "the list card offers the resolution and anti-flicker")
                var v = tile.mapToItem(null, tile.width / 2, tile.height / 4)
                shooter.expectPixel(Math.round(v.x), Math.round(v.y), "#000000", "the running camera's picture area")
                AppActions.setCurCameraId("camB")
            } else if (tour.step === 25) {
                var t = win.page.cameraSettingPage.preview.tile
                // The tile takes a picked camera after a short delay.
                if (tour.waitFor(t.configId === "camB"))
                    return
                tour.grab(win, "settings_switch_" + themeName)
                shooter.expect(t.configId === "camB", "the tile follows the picked camera")
                AppActions.setCurCameraId("camA")
                AppActions.setIsBRB(true)
            } else if (tour.step === 26) {
                var brb = win.page.cameraSettingPage.preview.brbPicture
                if (tour.waitFor(brb.visible && brb.status === Image.Ready))
                    return
                tour.grab(win, "settings_brb_" + themeName)
                shooter.expect(brb.visible && brb.status === Image.Ready, "the be-right-back picture shows")
                AppActions.setIsBRB(false)
                var layout = JSON.parse(JSON.stringify(MainStore.appPrefs.layoutConfig || {}))
                layout.width = 1280
                layout.height = 720
                layout.resolution = { id: 4, name: "720p", resolution: "1280x720" }
                layout.sourceList = [tour.source("camA"), tour.source("camB")]
                layout.type = tour.studioLayouts[0]
                AppActions.setLayoutConfig(layout)
                MainStore.appPrefs.cameraNames = [{ id: "camA", label: "Front camera", group: 0 },
                                                  { id: "camB", label: "Document camera", group: 0 }]
                AppActions.setRecommendResolution()
                // The Auto layout would otherwise first prepare the face model behind the busy veil.
                AppActions.setIsFaceDAReady(true)
                win.page.navbar.navbarCurrentIndex = 1
                AppActions.setCurrentPageId("studio")
                // The document camera is held by another program: its tiles show the grey overlay.
                win.page.cameraSettingPage.cameraViews.getCameraInstance("camB").cameraStatus = "occupied"
            } else if (tour.step >= tour.studioStart && tour.step < tour.studioStart + tour.studioLayouts.length) {
                var at = tour.step - tour.studioStart
                var shown = win.page.studioPage
                if (tour.waitFor(shown.visible && MainStore.appPrefs.layoutConfig.type === tour.studioLayouts[at]
                                 && tour.settled(1200, tour.studioGeometry())))
                    return
                tour.checkStudio(tour.studioLayouts[at])
                if (at + 1 < tour.studioLayouts.length)
                    tour.chooseLayout(tour.studioLayouts[at + 1])
                else
                    win.page.studioPage.moveTo(win.page.studioPage.contentHeight)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length) {
                var chooser = win.page.studioPage.cards.chooser
                shooter.expect(chooser.descriptionItem.visible, "Auto shows its description")
                tour.grab(win, "studio_auto_description_" + themeName)
                var res = win.page.studioPage.cards.resolutionRow
                shooter.expect(res.visible, "the output resolution shows with cameras")
                // A first start's data start-up: the models are prepared behind the busy indicator.
                AppActions.setIsFirstStart(true)
                FirstLaunchHandler.ready = ({})
                win.initData()
                FirstLaunchHandler.globalReady(true)
                FirstLaunchHandler.algoReady(true)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 1) {
                if (tour.waitFor(MainStore.appPrefs.showBusyLoading))
                    return
                shooter.expect(MainStore.appPrefs.showBusyLoading, "the busy indicator covers the window while the caches are made")
                tour.grab(win, "busy_loading_" + themeName)
                shooter.expectPixel(20, 300, tour.dark ? "#a6a6a6" : "#fdfdfd", "busy veil over the window")
                FirstLaunchHandler.faceDAReady(true)
                FirstLaunchHandler.backgroundReady(true)
                FirstLaunchHandler.faceSegReady(true)
                FirstLaunchHandler.keystoneReady(true)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 2) {
                if (tour.waitFor(!MainStore.appPrefs.showBusyLoading && MainStore.appPrefs.canOpenCamera))
                    return
                shooter.expect(!MainStore.appPrefs.showBusyLoading, "the busy indicator is gone once every cache is ready")
                shooter.expect(MainStore.appPrefs.canOpenCamera, "the cameras may open")
                tour.gallery = galleryComponent.createObject(win.contentItem)
                tour.gallery.box.popup.open()
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 3) {
                // The widgets in their states; the open list draws its current row in the theme colour.
                var box = tour.gallery.box
                shooter.expect(box.popup.opened, "the combo box list opens")
                // The gallery is the tour's own fixture with its own labels: its texts are not checked.
                shooter.grab(win, "widgets_" + themeName)
                var row = box.popup.contentItem.itemAtIndex(box.currentIndex)
                var p = row.mapToItem(null, 30, 6)
                shooter.expectPixel(Math.round(p.x), Math.round(p.y), tour.dark ? "#3ab4eb" : "#027aae", "current row of the list")
                var on = tour.gallery.switchOn.indicator.mapToItem(null, 3, 10)
                shooter.expectPixel(Math.round(on.x), Math.round(on.y), tour.dark ? "#3ab4eb" : "#027aae", "track of a switch that is on")
                box.popup.close()
                tour.gallery.destroy()
                // The floating window, opened on the studio page.
                win.page.navbar.navbarCurrentIndex = 1
                AppActions.setCurrentPageId(C.studioID)
                AppActions.setBorderlessSwitch(true)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 4) {
                var studioPopup = win.page.popupWindowLoader.item
                shooter.expect(studioPopup && studioPopup.content.item
                               && studioPopup.content.item.objectName === "popupStudioPreview",
                               "the floating window copies the studio preview")
                if (studioPopup)
                    tour.grab(studioPopup, "floating_studio_" + themeName)
                win.page.navbar.navbarCurrentIndex = 0
                AppActions.setCurrentPageId(C.cameraSettingID)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 5) {
                var settingsPopup = win.page.popupWindowLoader.item
                shooter.expect(settingsPopup && settingsPopup.content.item
                               && settingsPopup.content.item.objectName === "popupSettingsPreview",
                               "on the settings page the floating window copies the settings preview")
                if (settingsPopup) {
                    tour.grab(settingsPopup, "floating_settings_" + themeName)
                    settingsPopup.close()
                }
                win.dialogs.cancelRecordingClicked()
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 6) {
                // The cancel question: no file name, no third caption but "Delete".
                shooter.expect(win.dialogs.confirmDialog.opened, "the cancel question opens")
                shooter.expect(!win.dialogs.confirmDialog.negativeButton.visible, "the cancel question has no Cancel button")
                tour.grab(win, "record_cancel_question_" + themeName)
                win.dialogs.closeSaveVideoDialog()
                // The main picture's keystone edit in picture-in-picture, past the first start.
                AppActions.setIsFirstStart(false)
                MainStore.appPrefs.cameraList = [
                    { id: "camA", camera: { id: "devA", description: "Front camera" }, config: {} },
                    { id: "camB", camera: { id: "devB", description: "Document camera" }, config: {} }
                ]
                MainStore.appPrefs.cameraNames = [{ id: "camA", label: "Front camera", group: 0 },
                                                  { id: "camB", label: "Document camera", group: 0 }]
                var pipConfig = JSON.parse(JSON.stringify(MainStore.appPrefs.layoutConfig || {}))
                pipConfig.sourceList = [tour.source("camA"), tour.source("camB")]
                pipConfig.type = C.LAYOUT_TYPE.PICTURE_IN_PICTRUE
                AppActions.setLayoutConfig(pipConfig)
                win.page.navbar.navbarCurrentIndex = 1
                AppActions.setCurrentPageId(C.studioID)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 7) {
                var pipLayout = win.page.studioPage.mixerView.renderer.pictureInPicture
                if (tour.waitFor(win.page.studioPage.visible && pipLayout.visible && pipLayout.insetTile.width > 0
                                 && pipLayout.mainTile.configId === "camA"))
                    return
                var edit = pipLayout.mainTile.controlBar.keystone
                edit.show()
                edit.stopFollowing()
                var w = pipLayout.width
                var h = pipLayout.height
                edit.handles = [{ x: w * 0.8, y: h * 0.1 }, { x: w * 0.15, y: h * 0.12 }, { x: w * 0.1, y: h * 0.85 },
                                { x: w * 0.85, y: h * 0.9 }]
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 8) {
                var pipShown = win.page.studioPage.mixerView.renderer.pictureInPicture
                var overlay = pipShown.mainTile.controlBar.keystone
                shooter.expect(overlay.visible && overlay.parent === pipShown.keystoneCover,
                               "the main picture's keystone edit lies over the whole layout")
                tour.grab(win, "studio_pip_keystone_" + themeName)
                overlay.close()
                // Auto chosen while the front camera's auto frame is on, without the face model.
                var front = JSON.parse(JSON.stringify(U.getCameraConfig("camA")))
                front.config.AutoFrameSwitch = 1
                AppActions.updateCameraConfig(front)
                tour.chooseLayout(C.LAYOUT_TYPE.AUTO_SCREEN)
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 9) {
                if (tour.waitFor(win.autoCameraInstance.opened))
                    return
                shooter.expect(win.autoCameraInstance.opened, "the automatic camera opens")
                var views = win.page.cameraSettingPage.cameraViews
                ;["camA", "camB"].forEach(function(id) {
                    views.getCameraInstance(id).cvcamera.effectStartFailed("FaceDetect", ["models/fd/TQFaceDet.edat"], "")
                })
            } else if (tour.step === tour.studioStart + tour.studioLayouts.length + 10) {
                var notice = win.dialogMiddleware.popup
                if (tour.waitFor(notice && notice.opened))
                    return
                tour.grab(win, "failures_told_together_" + themeName)
                var told = [T.effectModelMissing.arg(T.layoutGuideAuto2).arg("TQFaceDet.edat"),
                            T.effectModelMissing.arg(T.autoFrame).arg("TQFaceDet.edat")].join("\n")
                shooter.expect(notice && notice.contentText === told,
                               "one notice tells why Auto went back, then the effect: " + (notice ? notice.contentText : ""))
                shooter.expect(MainStore.appPrefs.layoutConfig.type === C.LAYOUT_TYPE.PICTURE_IN_PICTRUE,
                               "the layout before Auto returns")
                if (notice)
                    notice.close()
            } else {
                timer.stop()
                shooter.finish()
            }
        }
    }
}
