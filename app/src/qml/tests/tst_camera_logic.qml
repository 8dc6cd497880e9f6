import QtQuick
import QtTest
import "qrc:/src/qml/util/cameraLogic.js" as L
import "qrc:/src/qml/util/framingLogic.js" as F
import "qrc:/src/qml/util/settingsPageLogic.js" as P

// Camera status machine, requested sizes, canvas rectangles, zoom and pan numbers, and the
// camera settings page arrangement.
TestCase {
    name: "CameraLogic"

    // A camera item that records its calls; setSize answers like the real one.
    function fakeItem(sizeChanges) {
        return {
            calls: [],
            setSize: function(size, normal) { this.calls.push("setSize " + size.width + "x" + size.height); return sizeChanges },
            update: function() { this.calls.push("update") },
            release: function() { this.calls.push("release") },
            clearVideoSinkListFrame: function() { this.calls.push("clear") }
        }
    }
    function view(status) { return { cameraStatus: status, retryCount: 0, cameraId: "dev" } }
    readonly property var hd: ({ width: 1280, height: 720 })

    function test_openingAndTwoRetriesThenOccupied() {
        var v = view("closed"), item = fakeItem(false)
        L.showCamera(v, item, true, hd, false, false)
        compare(v.cameraStatus, "opening")
        compare(item.calls, ["setSize 1280x720", "update"])
        item.calls = []
        L.onOpenFailed(v, item)
        compare(v.cameraStatus, "reopening")
        compare(v.retryCount, 1)
        compare(item.calls, ["clear", "release", "update"])
        L.onOpenFailed(v, item)
        compare(v.cameraStatus, "reopening")
        compare(v.retryCount, 2)
        item.calls = []
        L.onOpenFailed(v, item)
        compare(v.cameraStatus, "occupied")
        compare(item.calls, ["clear"])
        var o = L.overlayInfo(v.cameraStatus, false, false)
        verify(o.grey && o.showRefresh)
        compare(o.label, "cameraBeUsed")
        // Refresh by the user opens again; a first frame resets the count.
        L.refreshCamera(v, item, false)
        compare(v.cameraStatus, "opening")
        verify(L.onRunning(v, true))
        compare(v.cameraStatus, "opened")
        compare(v.retryCount, 0)
    }

    function test_refreshDuringARetryOnlyMarksOpening() {
        var v = view("closed"), item = fakeItem(false)
        L.showCamera(v, item, true, hd, false, false)
        L.onOpenFailed(v, item)
        compare(v.cameraStatus, "reopening")
        item.calls = []
        L.refreshCamera(v, item, false)
        compare(v.cameraStatus, "opening")
        compare(item.calls, [])
        // Pressing again while opening does nothing either.
        L.refreshCamera(v, item, false)
        compare(item.calls, [])
    }

    function test_statusEdges() {
        var item = fakeItem(true)
        var v = view("init")
        L.showCamera(v, item, true, hd, false, false)
        compare(v.cameraStatus, "init")
        compare(item.calls, [])
        // The size changed: the item re-opens itself, so no update.
        v = view("closed")
        L.showCamera(v, item, true, hd, false, false)
        compare(item.calls, ["setSize 1280x720"])
        // A new size of an open camera marks "opening", except in be-right-back mode.
        v = view("opened")
        L.showCamera(v, item, true, hd, true, false)
        compare(v.cameraStatus, "opened")
        L.showCamera(v, item, true, hd, false, false)
        compare(v.cameraStatus, "opening")
        // No longer needed: released; the frames cleared only when all cameras stop.
        item.calls = []
        L.showCamera(v, item, false, hd, false, false)
        compare(v.cameraStatus, "closed")
        compare(item.calls, ["release"])
        v = view("opened")
        item.calls = []
        L.showCamera(v, item, false, hd, false, true)
        compare(item.calls, ["release", "clear"])
        // Available is not enough in "occupied"; a frame is.
        v = view("occupied")
        verify(!L.onRunning(v, false))
        verify(L.onRunning(v, true))
    }

    function test_overlay_data() {
        return [
            { tag: "occupied", status: "occupied", grey: true, label: "cameraBeUsed", refresh: true },
            { tag: "reopening", status: "reopening", grey: true, label: "cameraBeUsed", refresh: true },
            { tag: "opened", status: "opened", grey: false, label: "", refresh: false },
            { tag: "opening, no camera", status: "opening", noCamera: true, grey: true, label: "", refresh: false },
            { tag: "closed, all stopped", status: "closed", stopped: true, grey: true, label: "cameraNotAvailable", refresh: false },
            { tag: "closed", status: "closed", grey: false, label: "", refresh: false }
        ]
    }
    function test_overlay(data) {
        var o = L.overlayInfo(data.status, !!data.noCamera, !!data.stopped)
        compare(o.grey, data.grey)
        compare(o.label, data.label)
        compare(o.showRefresh, data.refresh)
    }

    function layout(type, res, width) {
        return { type: type, width: width, height: 480, resolution: { resolution: res },
                 sourceList: [{ configId: "a" }, { configId: "b" }] }
    }
    function test_requestedSize_data() {
        var T = L.LAYOUT
        return [
            { tag: "settings page", page: "cameraSetting", type: T.SPLIT_SCREEN, id: "a", w: 640, h: 480 },
            { tag: "split at 480p", page: "studio", type: T.SPLIT_SCREEN, id: "b", w: 428, h: 480 },
            { tag: "70/30 large", page: "studio", type: T.LARGE_AND_SMALL, id: "a", w: 0.7 * 856, h: 480 },
            { tag: "70/30 small", page: "studio", type: T.LARGE_AND_SMALL, id: "b", w: 0.3 * 856, h: 480 },
            { tag: "pip inset", page: "studio", type: T.PICTURE_IN_PICTRUE, id: "b", w: 192, h: 144 },
            { tag: "pip main", page: "studio", type: T.PICTURE_IN_PICTRUE, id: "a", w: 640, h: 480 }
        ]
    }
    function test_requestedSize(data) {
        var s = L.requestedSize({ curPageId: data.page, configId: data.id, layout: layout(data.type, "640x480", 856) })
        compare(s.width, data.w)
        compare(s.height, data.h)
    }

    function test_mustOpen_data() {
        var T = L.LAYOUT
        return [
            { tag: "current camera on settings page", page: "cameraSetting", id: "a", open: true },
            { tag: "other camera on settings page", page: "cameraSetting", id: "b", open: false },
            { tag: "studio, any source", page: "studio", type: T.SPLIT_SCREEN, id: "b", open: true },
            { tag: "studio, single first", page: "studio", type: T.SINGLE_SCREEN_FIRST, id: "b", open: false },
            { tag: "studio, single second", page: "studio", type: T.SINGLE_SCREEN_SECOND, id: "b", open: true },
            { tag: "all stopped", page: "cameraSetting", id: "a", stop: true, open: false }
        ]
    }
    function test_mustOpen(data) {
        compare(L.mustOpen({ configId: data.id, inList: true, canOpenCamera: true, isStopAllCamera: !!data.stop,
                             curCameraId: "a", curPageId: data.page, layout: layout(data.type || 2, "1280x720", 1280) }),
                data.open)
    }

    function tile(type, serial, extra) {
        var t = { settings: false, layoutType: type, layoutSerial: serial, canvas: { width: 1920, height: 1080 },
                  tileWidth: 200, tileHeight: 112, layoutW: 640, layoutH: 360, positionInfo: [500, 300, 2],
                  asked: { width: 1920, height: 1080 } }
        for (var k in extra) t[k] = extra[k]
        return t
    }
    function test_canvasRect_data() {
        var T = L.LAYOUT
        return [
            { tag: "pip inset moved inside", t: tile(T.PICTURE_IN_PICTRUE, 1), r: [1344, 756, 576, 324, 2] },
            { tag: "split second", t: tile(T.SPLIT_SCREEN, 1), r: [960, 0, 960, 1080, 2] },
            { tag: "70/30 small", t: tile(T.LARGE_AND_SMALL, 1), r: [1344, 0, 576, 1080, 2] },
            { tag: "settings 4:3 fit", t: tile(0, -1, { settings: true, asked: { width: 640, height: 480 } }),
              r: [240, 0, 1440, 1080, 2] }
        ]
    }
    function test_canvasRect(data) {
        var r = L.canvasRect(data.t)
        compare([r.x, r.y, r.width, r.height, r.z], data.r)
    }
    function test_canvasRectRefusesANonsenseRectangle() {
        compare(L.canvasRect(tile(L.LAYOUT.PICTURE_IN_PICTRUE, 0, { asked: { width: 0, height: 0 } })), null)
    }

    function test_previewBoxAndCameraArea() {
        var b = L.previewBox(1000, 400)
        compare([b.x, b.y, b.width, b.height, b.fillsWidth], [(1000 - 711) / 2, 0, 711, 400, false])
        b = L.previewBox(640, 400)
        compare([b.width, b.height, b.fillsWidth], [640, 360, true])
        var a = L.cameraArea(b, { width: 640, height: 480 }, true)
        compare([a.x, a.y, a.width, a.height], [80, 0, 480, 360])
        a = L.cameraArea(b, { width: 640, height: 480 }, false)
        compare([a.width, a.height], [640, 360])
    }

    // Zoom and pan.
    function wheel(zoom, notches) {
        var rot = F.rotationForZoom(zoom)
        for (var i = 0; i < Math.abs(notches); ++i) {
            var s = F.wheelStep(zoom, rot, notches > 0 ? 1 : -1, false)
            rot = s.rotation
            if (s.zoom !== null)
                zoom = s.zoom
        }
        return zoom
    }
    function test_wheel() {
        compare(wheel(1, 10), 2.5)
        compare(wheel(1, 30), 3)
        compare(wheel(1, -1), 1)
        compare(F.wheelStep(1, 0, -1, false).zoom, null)
        compare(F.wheelStep(2, 100, 1, true).zoom, null)
        fuzzyCompare(wheel(2.5, -4), 1.9, 1e-9)
    }
    function test_pinchAndSlider() {
        compare(F.pinchZoom(2, 1, 2), 3)
        compare(F.pinchZoom(2, 2, 1.5), 1.5)
        compare(F.pinchZoom(1.2, 1, 0.5), 1)
        compare(F.sliderZoom(0.94), 1.9)
    }
    function test_pan() {
        var wdh = F.diffHalf(1280, 2)
        compare(wdh, -640)
        compare(F.panValues(-960, 0, wdh, -360).ControlHorizontal, 5)
        compare(F.panValues(0, 0, wdh, -360).ControlHorizontal, -10)
        compare(F.panValues(-1280, -720, wdh, -360).ControlVertical, -10)
        compare(F.panValues(-1280, 0, wdh, -360).ControlVertical, 10)
        var p = F.contentPosition(5, 0, wdh, -360)
        compare([p.x, p.y], [-960, -360])
        // Kept inside; an exact 0 keeps the previous position on that axis.
        p = F.dragPosition(-2000, 0, { x: -100, y: -50 }, 1280, 720, 2)
        compare([p.x, p.y], [-1280, -50])
        compare(F.dragEndAction(1), "hint")
        compare(F.dragEndAction(2), "pan")
    }

    // Settings page.
    function cards(af, en, bg) {
        return [{ key: "af", shown: af, height: 254 }, { key: "en", shown: en, height: 329 }, { key: "bg", shown: bg, height: 300 }]
    }
    function rect(r) { return [r.x, r.y, r.width, r.height] }
    function test_cardsSmallAreStackedAfterTheList() {
        var l = P.cardLayout(P.SMALL, 800, true, cards(true, true, true))
        compare(rect(l.list), [0, 0, 800, 280])
        compare(rect(l.cards.af), [0, 296, 800, 254])
        compare(rect(l.cards.en), [0, 566, 800, 329])
        compare(rect(l.cards.bg), [0, 911, 800, 300])
        compare(l.restoreY, 1221)
    }
    function test_cardsNormalAreTwoPlusOne() {
        var l = P.cardLayout(P.NORMAL, 1016, false, cards(true, true, true))
        compare(l.list, null)
        compare(rect(l.cards.af), [0, 0, 500, 329])
        compare(rect(l.cards.en), [516, 0, 500, 329])
        compare(rect(l.cards.bg), [0, 345, 1016, 300])
        l = P.cardLayout(P.NORMAL, 1016, false, cards(true, false, true))
        compare(rect(l.cards.bg), [516, 0, 500, 300])
        compare(rect(l.cards.en), [0, 0, 0, 0])
    }
    function test_cardsLargeAreOneRow() {
        var l = P.cardLayout(P.LARGE, 1568, false, cards(true, true, true))
        compare(rect(l.cards.af), [0, 0, 512, 329])
        compare(rect(l.cards.en), [528, 0, 512, 329])
        compare(rect(l.cards.bg), [1056, 0, 512, 329])
        var one = P.cardLayout(P.LARGE, 1568, false, cards(false, false, true))
        compare(rect(one.cards.bg), [0, 0, 1568, 300])
        var none = P.cardLayout(P.SMALL, 800, false, cards(false, false, false))
        compare(none.restoreY, 0)
    }
    function test_previewRow() {
        var r = P.previewRow(1600, 400, true)
        compare([r.previewWidth, r.listWidth], [1600 - 464 - 16, 464])
        r = P.previewRow(1100, 400, true)
        fuzzyCompare(r.previewWidth, 711.11, 0.01)
        fuzzyCompare(r.listWidth, 1100 - 711.11 - 16, 0.01)
        r = P.previewRow(800, 400, false)
        compare([r.previewWidth, r.listWidth, r.spacing], [800, 0, 0])
    }
}
