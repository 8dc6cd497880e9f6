import QtQuick
import QtTest
import "qrc:/src/qml/util/studioLogic.js" as S

// Studio rules: source picking and swapping, the Auto layout's enabling and fall-back, the
// chooser and drawer sizes, the layouts' tile geometry, the inset's ratio, layout change
// detection and the automatic camera's activation and canvas place.
TestCase {
    name: "StudioLogic"

    function source(id) { return { x: 0, y: 0, z: 0, width: 1280, height: 720, type: id === "none" ? 0 : 1, configId: id } }
    function layout(type, a, b) {
        return { type: type, width: 1280, height: 720, resolution: { id: 2, resolution: "1280x720" }, fittingType: 2,
                 sourceList: [source(a), source(b)] }
    }

    function test_pickingASource_data() {
        return [
            { tag: "the other source's camera swaps the two", a: "A", b: "B", index: 0, pick: "B", want: ["B", "A"] },
            { tag: "from source 2 as well", a: "A", b: "B", index: 1, pick: "A", want: ["B", "A"] },
            { tag: "a third camera leaves the other alone", a: "A", b: "B", index: 0, pick: "C", want: ["C", "B"] },
            { tag: "the same camera again changes nothing", a: "A", b: "B", index: 0, pick: "A", want: ["A", "B"] },
            { tag: "an empty source taking the other's camera leaves that one empty", a: "none", b: "B", index: 0,
              pick: "B", want: ["B", "none"] }
        ]
    }
    function test_pickingASource(d) {
        var before = layout(2, d.a, d.b)
        var after = S.updateLayoutSource(before, d.index, { type: 1, configId: d.pick })
        compare(S.configIds(after), d.want)
        // The store's record is never changed in place.
        compare(S.configIds(before), [d.a, d.b])
        after.sourceList.forEach(function(s) { compare(s.type, s.configId === "none" ? 0 : 1, s.configId) })
    }

    function test_autoNeedsTwoCamerasAndFallsBackToTheSourceStillShowing_data() {
        return [
            { tag: "two cameras", a: "A", b: "B", enabled: true, fallback: -1 },
            { tag: "source 2 lost", a: "A", b: "none", enabled: false, fallback: S.LAYOUT.SINGLE_SCREEN_FIRST },
            { tag: "source 1 lost", a: "none", b: "B", enabled: false, fallback: S.LAYOUT.SINGLE_SCREEN_SECOND },
            { tag: "both lost", a: "none", b: "none", enabled: false, fallback: S.LAYOUT.SINGLE_SCREEN_SECOND },
            { tag: "empty id", a: "", b: "B", enabled: false, fallback: S.LAYOUT.SINGLE_SCREEN_SECOND }
        ]
    }
    function test_autoNeedsTwoCamerasAndFallsBackToTheSourceStillShowing(d) {
        var l = layout(S.LAYOUT.AUTO_SCREEN, d.a, d.b)
        compare(S.autoEnabled(l), d.enabled)
        compare(S.autoFallbackType(l), d.fallback)
        // Other layouts are never switched.
        l.type = S.LAYOUT.SPLIT_SCREEN
        compare(S.autoFallbackType(l), -1)
    }

    function test_chooserAndDrawerSizes() {
        // Three tiles a row, 80 to 95 wide.
        compare(S.chooserTileSize(1000).width, 95)
        compare(S.chooserTileSize(200).width, 80)
        fuzzyCompare(S.chooserTileSize(320).width, 88 - 0.001, 1e-9)
        fuzzyCompare(S.chooserTileSize(320).height, (88 - 0.001) * 0.52 + 28, 1e-9)
        compare(S.chooserHeight(150, 20, 50, true), 280)
        compare(S.chooserHeight(150, 20, 50, false), 210)

        var wide = S.drawerCards(932, false, 200)
        compare(wide.layout, { width: 300, height: 240 })
        compare(wide.source1, { width: 300, height: 240 })
        compare(wide.source2, { width: 299, height: 240 })
        compare(S.drawerCards(932, false, 280).layout.height, 280)
        var small = S.drawerCards(416, true, 280)
        compare(small.layout, { width: 416, height: 280 })
        compare(small.source1, { width: 200, height: 240 })
        compare(small.source2, { width: 200, height: 240 })
    }

    readonly property var hd: ({ width: 1280, height: 720 })
    readonly property var vga: ({ width: 640, height: 480 })

    function test_tileGeometry_data() {
        var L = S.LAYOUT
        return [
            { tag: "single fits a 4:3 camera", type: L.SINGLE_SCREEN_FIRST, index: 0, asked: vga, cam: true,
              want: { x: 120, y: 0, width: 720, height: 540, z: 1 } },
            { tag: "single without camera takes the box", type: L.SINGLE_SCREEN_SECOND, index: 1, asked: vga, cam: false,
              want: { x: 0, y: 0, width: 960, height: 540, z: 1 } },
            { tag: "split left", type: L.SPLIT_SCREEN, index: 0, asked: hd, cam: true,
              want: { x: 0, y: 0, width: 480, height: 540, z: 1 } },
            { tag: "split right", type: L.SPLIT_SCREEN, index: 1, asked: hd, cam: true,
              want: { x: 480, y: 0, width: 480, height: 540, z: 1 } },
            { tag: "70/30 large", type: L.LARGE_AND_SMALL, index: 0, asked: hd, cam: true,
              want: { x: 0, y: 0, width: 672, height: 540, z: 1 } },
            { tag: "70/30 small", type: L.LARGE_AND_SMALL, index: 1, asked: hd, cam: true,
              want: { x: 672, y: 0, width: 288, height: 540, z: 1 } },
            { tag: "pip main fits", type: L.PICTURE_IN_PICTRUE, index: 0, asked: vga, cam: true,
              want: { x: 120, y: 0, width: 720, height: 540, z: 1 } },
            { tag: "pip inset at the default ratio", type: L.PICTURE_IN_PICTRUE, index: 1, asked: vga, cam: true,
              want: { x: 0.11 * (960 - 288), y: 0.17 * (540 - 216), width: 288, height: 216, z: 4 } },
            { tag: "pip inset without camera has the canvas shape", type: L.PICTURE_IN_PICTRUE, index: 1, asked: vga,
              cam: false, want: { x: 0.11 * (960 - 288), y: 0.17 * (540 - 162), width: 288, height: 162, z: 4 } }
        ]
    }
    function test_tileGeometry(d) {
        var r = S.tileGeometry({ type: d.type, index: d.index, boxW: 960, boxH: 540, asked: d.asked, hasCamera: d.cam,
                                 canvas: hd, ratio: [0.11, 0.17] })
        ;["x", "y", "width", "height", "z"].forEach(function(k) { fuzzyCompare(r[k], d.want[k], 1e-9, k) })
    }

    function test_insetPushedFullyRightStoresOneAndStaysInside() {
        var g = { boxW: 960, boxH: 540, asked: hd, hasCamera: true, canvas: hd }
        // Dragged past the right edge: the ratio stops at 1.
        var ratio = S.dragRatio(900, 100, 960, 540, 288, 162)
        compare(ratio[0], 1.0)
        fuzzyCompare(ratio[1], 100 / (540 - 162), 1e-9)
        g.ratio = ratio
        var placed = S.insetRect(g)
        compare(placed.rect.x + placed.rect.width, 960)
        compare(placed.ratio, null)
        // After a resize the stored 1.0 keeps it at the right edge.
        g.boxW = 640
        g.boxH = 360
        compare(S.insetRect(g).rect.x + S.insetRect(g).rect.width, 640)
        // A ratio past the edge (older settings) is put back and reported for storing.
        g.ratio = [1.4, 0.5]
        placed = S.insetRect(g)
        compare(placed.rect.x, 640 - 192)
        compare(placed.ratio, [1.0, 0.5])
        compare(S.dragRatio(-20, -5, 960, 540, 288, 162), [0, 0])
        // A box with no free space gives no division by zero.
        compare(S.dragRatio(10, 10, 100, 50, 100, 50), [0, 0])
        compare(S.DEFAULT_INSET_RATIO, [0.11, 0.17])
    }

    function test_layoutChange() {
        var a = layout(2, "A", "B")
        compare(S.layoutChange(undefined, a).first, true)
        var b = S.clone(a)
        b.sourceList[1].configId = "C"
        var c = S.layoutChange(a, b)
        compare(c.changedSources, [1])
        verify(!c.sizeChanged && !c.typeChanged)
        b = S.clone(a)
        b.width = 856
        b.height = 480
        b.type = 3
        c = S.layoutChange(a, b)
        verify(c.sizeChanged && c.typeChanged)
        // A source that is new counts as changed.
        b = S.clone(a)
        b.sourceList.push(source("D"))
        compare(S.layoutChange(a, b).changedSources, [2])
    }

    function test_automaticCamera() {
        var auto = layout(S.LAYOUT.AUTO_SCREEN, "A", "B")
        verify(S.autoActive("studio", "studio", auto))
        verify(!S.autoActive("cameraSetting", "studio", auto))
        verify(!S.autoActive("studio", "studio", layout(2, "A", "B")))
        compare(S.autoActivation(true, false), "open")
        compare(S.autoActivation(false, true), "close")
        compare(S.autoActivation(true, true), "")
        compare(S.autoActivation(false, false), "")

        var p480 = { type: 5, width: 856, height: 480 }
        compare(S.autoCanvasRect(p480, vga), { x: 108, y: 0, width: 640, height: 480 })
        compare(S.autoCameraSize(true, p480), { width: 856, height: 480 })
        compare(S.autoCameraSize(false, p480), { width: 1280, height: 720 })

        var list = auto.sourceList
        verify(S.autoSourcesChanged(list, [source("C"), source("B")]))
        verify(S.autoSourcesChanged(list, [source("B"), source("A")]))
        // Losing a camera is the chooser's business (it leaves Auto), not a re-take.
        verify(!S.autoSourcesChanged(list, [source("A"), source("none")]))
        verify(!S.autoSourcesChanged(list, S.clone(list)))
    }
}
