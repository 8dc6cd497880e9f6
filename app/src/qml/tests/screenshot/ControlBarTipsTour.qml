import QtQuick
import EnvManager 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Translation.js" as T
import "shownTexts.js" as S

// The tooltips of a camera tile's control bar, one at a time, in the tour's language: each
// shows its whole text in the window tooltip with no word broken over two lines, inside the
// window. Then the same with be-right-back on (the long tip) and with the desktop's text at 150 %.
Item {
    id: tour

    property var win: null
    property Item globalTip: null
    property var knownTexts: []
    property int step: 0
    property int waits: 0
    // The tips still to show in the current round, and the one shown.
    property var pending: []
    property Item shown: null
    property string round: ""
    readonly property var rounds: ["plain", "brb", "large"]

    TextMetrics { id: metrics }

    Component.onCompleted: {
        knownTexts = shooter.knownTexts()
        MainStore.appPrefs.isFirstStart = false
        win = Qt.createComponent("qrc:/main.qml").createObject(null)
        shooter.expect(win !== null, "main.qml loads")
        globalTip = findTip(win.contentItem)
        shooter.expect(globalTip !== null, "the window has its tooltip")
        timer.start()
    }

    function findTip(item) {
        if (typeof item.unitID === "string" && typeof item.show === "function")
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findTip(item.children[i])
            if (found)
                return found
        }
        return null
    }
    function controlBar() { return win.page.cameraSettingPage.preview.tile.controlBar }
    // The tip of each button of the bar.
    function tipsOfBar() {
        var bar = controlBar()
        var tips = []
        for (var i = 0; i < bar.buttonRepeater.count; ++i) {
            var cell = bar.buttonRepeater.itemAt(i)
            for (var j = 0; j < cell.children.length; ++j) {
                if (typeof cell.children[j].showTips === "function")
                    tips.push(cell.children[j])
            }
        }
        return tips
    }

    function checkShownTip(tip, name) {
        var g = globalTip
        shooter.expect(g.visible && g.text === tip.text, name + ": the window tooltip shows \"" + tip.text
                       + "\", not \"" + g.text + "\"")
        shooter.expect(g.font.pixelSize === Math.round(12 * win.syFontScale),
                       name + ": tooltip text of " + g.font.pixelSize + " pixels at a font scale of " + win.syFontScale)
        var inner = g.width - g.leftPadding - g.rightPadding
        metrics.font = g.font
        g.text.split(/\s+/).forEach(function(word) {
            metrics.text = word
            shooter.expect(metrics.advanceWidth <= inner + 0.5, name + ": \"" + word + "\" (" + metrics.advanceWidth
                           + " pixels) is broken in a tip " + inner + " pixels wide")
        })
        metrics.text = g.text
        if (metrics.advanceWidth <= tip.maxWidth - 20)
            shooter.expect(g.lineCount === 1, name + ": a short tip stays on one line, not " + g.lineCount)
        shooter.expect(g.contentHeight <= g.height - g.topPadding - g.bottomPadding + 1,
                       name + ": the tip's box holds its " + g.lineCount + " lines")
        shooter.expect(g.x >= 0 && g.y >= 0 && g.x + g.width <= win.width && g.y + g.height <= win.height,
                       name + ": the tip lies inside the window")
    }

    function startRound(name) {
        round = name
        pending = tipsOfBar()
        shooter.expect(pending.length === 3, "the bar has its three buttons, not " + pending.length)
    }

    Timer {
        id: timer
        interval: 400
        repeat: true
        onTriggered: {
            tour.step += 1
            var settings = win.page.cameraSettingPage
            if (tour.step === 1) {
                MainStore.appPrefs.cameraList = [
                    { id: "camA", camera: { id: "devA", description: "Front camera" }, config: {} }
                ]
                MainStore.appPrefs.cameraNames = [{ id: "camA", label: "Front camera", group: "camera" }]
                AppActions.setIsShowMask(false)
                AppActions.setCurCameraId("camA")
                AppActions.setCanOpenCamera(true)
                win.minimumWidth = 0
                win.width = 1200
                win.height = 900
            } else if (tour.step === 2) {
                var view = settings.cameraViews.getCameraInstance("camA")
                if (!view && tour.waits++ < 20) {
                    tour.step -= 1
                    return
                }
                view.cvcamera.hardwareFunctionSpport({})
                view.cvcamera.videoFrameChanged()
            } else if (tour.step === 3) {
                var tile = settings.preview.tile
                if (!(tile.visible && tile.configId === "camA" && tile.controlBar.visible) && tour.waits++ < 40) {
                    tour.step -= 1
                    return
                }
                shooter.expect(tile.controlBar.visible, "the tile shows its control bar")
                tour.startRound("plain")
            } else if (tour.shown) {
                var name = "tip_" + tour.round + "_" + tour.shown.parent.objectName + "_" + tourLanguage
                tour.checkShownTip(tour.shown, name)
                S.grab(shooter, win, name, tour.knownTexts, ["Front camera"])
                tour.shown.hiddenTips()
                shooter.expect(!globalTip.visible, name + ": leaving hides the tip")
                tour.shown = null
            } else if (tour.pending.length > 0) {
                tour.shown = tour.pending.shift()
                tour.shown.showTips()
            } else if (tour.round === "plain") {
                AppActions.setIsBRB(true)
                tour.startRound("brb")
                shooter.expect(tour.pending.every(function(t) { return t.text === T.disabledForBrb }),
                               "during be-right-back every button says why it is disabled")
            } else if (tour.round === "brb") {
                AppActions.setIsBRB(false)
                EnvManager.fontSize = 150
                EnvManager.fontChanged()
                shooter.expect(win.syFontScale === 1.5, "the window follows the desktop's text size")
                tour.startRound("large")
            } else {
                EnvManager.fontSize = 100
                timer.stop()
                shooter.finish()
            }
        }
    }
}
