import QtQuick
import QtTest
import "qrc:/src/qml/stores"
import "qrc:/src/qml/constants/Constants.js" as C

// The store started on a settings file with one value damaged: that value is replaced by
// its default, logged once with its key and written back; every other value is kept; and
// the store then builds a usable camera list and layout from the two cameras present.
// Each case runs the real store on the real file, started twice.
TestCase {
    id: testCase
    name: "StoredValues"

    property int storesClosed: 0
    Component { id: storeComponent; AppStore { Component.onDestruction: testCase.storesClosed += 1 } }

    property var store: null
    property string goodFile: ""
    property var goodValues: ({})

    readonly property var devices: [
        { id: "camA", description: "Front camera", isDefault: true },
        { id: "camB", description: "Document camera", isDefault: false }
    ]

    readonly property var keys: [
        ["cameraSettings", "allUsedCameraList"], ["cameraSettings", "cameraList"],
        ["cameraSettings", "autoCameraList"], ["cameraSettings", "cameraMaxResolutionList"],
        ["cameraSettings", "curCameraId"], ["cameraSettings", "initialized"], ["cameraSettings", "curPageId"],
        ["appSettings", "isFirstStart"], ["appSettings", "isAutoLauncherWithSystemStartup"],
        ["layoutSettings", "layoutConfig"], ["layoutSettings", "isSidebarExpand"],
        ["pipPage", "smallPreviewPositionRatio"], ["cacheCharacter", "cacheCharacter"],
        ["keystoneSettings", "keystoneType"], ["keystoneSettings", "cameraKeystoneInfos"],
        ["background", "bgData"], ["background", "bgId"]
    ]

    // What a damaged value becomes. The next picture id stays above the user's picture 100.
    readonly property var defaults: ({
        allUsedCameraList: [], cameraList: [], autoCameraList: [], cameraMaxResolutionList: { cameraId: "x" },
        curCameraId: "", initialized: false, curPageId: "cameraSetting", isFirstStart: true,
        isAutoLauncherWithSystemStartup: false, layoutConfig: undefined, isSidebarExpand: true,
        smallPreviewPositionRatio: [0.11, 0.17], cacheCharacter: [], keystoneType: { cameraId: 1 },
        cameraKeystoneInfos: [], bgData: [], bgId: 101
    })

    function camera(id, index) {
        return {
            id: id,
            camera: { id: id, isDefault: index === 0, position: 0, description: "Camera " + id, resolutions: [],
                      index: index, selected: false, resolution: "1920x1080", maxResolution: "1280x720",
                      realOpenResolution: "1920x1080" },
            config: JSON.parse(JSON.stringify(C.defCameraConfig))
        }
    }
    function withChange(record, change) {
        var copy = JSON.parse(JSON.stringify(record))
        change(copy)
        return copy
    }
    function source(x, width, configId) {
        return { x: x, y: 0, z: 1, width: width, height: 1080, type: 1, configId: configId }
    }
    function layout(change) {
        var value = {
            type: C.LAYOUT_TYPE.SPLIT_SCREEN, width: "1920", height: "1080",
            resolution: { id: 4, name: "1080p (FHD)", resolution: "1920x1080" }, fittingType: 3,
            // The tiles write a side taken from the canvas as the canvas has it: a text.
            sourceList: [source(0, "960", "camB"), source(960, 960, "camA")]
        }
        if (change)
            change(value)
        return value
    }
    function corners() {
        return [{ width: 1200, height: 40 }, { width: 60, height: 30 }, { width: 80, height: 700 },
                { width: 1250, height: 690 }]
    }
    function keystoneRecord(change) {
        var value = { configId: "camA", type: 2, rightResolution: "1280x720", points: corners() }
        if (change)
            change(value)
        return value
    }
    function backgrounds() {
        return C.backgroundInitData.map(function(b) { return JSON.parse(JSON.stringify(b)) })
               .concat([{ id: 100, name: "Mine", icon: "file:///pictures/mine.png", image: "/pictures/mine.png",
                          system: 0 }])
    }

    // Every key holds a sound value that differs from its default. camC was seen once and is
    // unplugged now.
    function goodSettings() {
        return {
            allUsedCameraList: [camera("camA", 0), camera("camB", 1), camera("camC", 2)],
            cameraList: [camera("camA", 0), camera("camB", 1)],
            autoCameraList: ["camA", "camB"],
            cameraMaxResolutionList: { cameraId: "x", camA: "1920x1080" },
            curCameraId: "camB", initialized: true, curPageId: "studio",
            isFirstStart: false, isAutoLauncherWithSystemStartup: true,
            layoutConfig: layout(), isSidebarExpand: false,
            smallPreviewPositionRatio: [0.5, 0.25],
            cacheCharacter: ["a"],
            keystoneType: { cameraId: 1, camA: 2 },
            cameraKeystoneInfos: [keystoneRecord()],
            bgData: backgrounds(), bgId: 105
        }
    }

    function readFile() {
        var request = new XMLHttpRequest()
        request.open("GET", "file://" + testSettingsFile, false)
        request.send()
        return request.responseText
    }
    function writeFile(text) {
        verify(testFiles.write(testSettingsFile, text))
        compare(readFile(), text)
    }

    function openStore() {
        store = storeComponent.createObject(null)
        verify(store)
        return store
    }
    // Destroying the store writes its settings objects' pending values.
    function closeStore() {
        var closed = storesClosed
        store.destroy()
        store = null
        tryVerify(function() { return storesClosed > closed }, 5000, "store destroyed")
    }
    // As the interface reads it; the store's own auto-camera list is not the persisted one.
    function valueOf(group, key) { return key === "autoCameraList" ? store.settingsGroups[group][key] : store[key] }
    // JSON text with the members of every record in one order.
    function canonical(value) {
        return JSON.stringify(value, function(key, v) {
            if (!v || Object.prototype.toString.call(v) !== "[object Object]")
                return v
            var sorted = {}
            Object.keys(v).sort().forEach(function(k) { sorted[k] = v[k] })
            return sorted
        })
    }
    function snapshot() {
        var values = {}
        keys.forEach(function(k) { values[k[1]] = canonical(valueOf(k[0], k[1])) })
        return values
    }

    // The INI line of one key, changed by `edit` (null removes it).
    function editLine(text, group, key, edit) {
        var lines = text.split("\n")
        var inGroup = false
        for (var i = 0; i < lines.length; ++i) {
            var header = /^\[(.*)\]$/.exec(lines[i])
            if (header) {
                inGroup = header[1] === group
                continue
            }
            if (inGroup && lines[i].indexOf(key + "=") === 0) {
                var value = lines[i].substring(key.length + 1)
                var edited = edit === null ? null : edit(value)
                if (edited === null)
                    lines.splice(i, 1)
                else
                    lines[i] = key + "=" + edited
                return lines.join("\n")
            }
        }
        fail("no line " + group + "/" + key)
    }
    // Damage as a crash or a full disk leaves it: the value cut short, or bytes overwritten.
    // A cut never ends on a backslash, which would join the next line.
    function cut(value) { return value.substring(0, Math.floor(value.length / 2)).replace(/\\+$/, "") }
    function overwrite(value) {
        var at = Math.floor(value.length / 3)
        return value.substring(0, at) + "ZZZZZZZZZZZZZZZZZZZZ" + value.substring(at + 20)
    }

    function initTestCase() {
        openStore()
        var good = goodSettings()
        keys.forEach(function(k) { store.settingsGroups[k[0]][k[1]] = good[k[1]] })
        closeStore()
        goodFile = readFile()
        openStore()
        goodValues = snapshot()
        closeStore()
        Object.keys(good).forEach(function(key) {
            verify(goodValues[key] !== canonical(defaults[key]), "sound value of " + key + " is its default")
        })
    }

    function test_damagedValue_data() {
        var rows = []
        function row(tag, group, key, how) {
            how.tag = group + "/" + key + ": " + tag
            how.group = group
            how.key = key
            rows.push(how)
        }
        keys.forEach(function(k) { row("missing", k[0], k[1], { missing: true }) })

        var cs = "cameraSettings"
        row("number for a list", cs, "allUsedCameraList", { text: "42" })
        row("text for a list", cs, "allUsedCameraList", { text: "garbage" })
        row("list of texts", cs, "allUsedCameraList", { text: "camA, camB" })
        row("cut short", cs, "allUsedCameraList", { damage: cut })
        row("bytes overwritten", cs, "allUsedCameraList", { damage: overwrite })
        row("map for a list", cs, "allUsedCameraList", { value: { id: "camA" } })
        row("zoom out of range", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { r.config.ZoomMultiple = 9 })] })
        row("rotation out of range", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { r.config.Rotate = 12 })] })
        row("switch as text", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { r.config.KeystoneSwitch = "on" })] })
        row("record without its camera", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { delete r.camera })] })
        row("camera of another id", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { r.camera.id = "camB" })] })
        row("same camera twice", cs, "allUsedCameraList", { value: [camera("camA", 0), camera("camA", 0)] })
        row("resolution not a size", cs, "allUsedCameraList",
            { value: [withChange(camera("camA", 0), function(r) { r.camera.resolution = "big" })] })

        row("number for a list", cs, "cameraList", { text: "42" })
        row("cut short", cs, "cameraList", { damage: cut })
        row("bytes overwritten", cs, "cameraList", { damage: overwrite })
        row("record without configuration", cs, "cameraList",
            { value: [withChange(camera("camA", 0), function(r) { delete r.config })] })
        row("no camera of that id now", cs, "cameraList",
            { value: [camera("camX", 0), camera("camA", 1)], kept: true })

        row("text for a list", cs, "autoCameraList", { text: "garbage" })
        row("map for a list", cs, "autoCameraList", { value: { a: 1 } })
        row("list for a map", cs, "cameraMaxResolutionList", { value: ["a", "b"] })
        row("number for a text", cs, "cameraMaxResolutionList", { value: { cameraId: 3 } })
        row("text for a map", cs, "cameraMaxResolutionList", { text: "garbage" })

        row("list for a text", cs, "curCameraId", { text: "camA, camB" })
        row("no camera of that id now", cs, "curCameraId", { text: "camX", kept: true })
        row("neither true nor false", cs, "initialized", { text: "maybe" })
        row("number for a page", cs, "curPageId", { text: "42" })
        row("unknown page", cs, "curPageId", { text: "Studio" })

        row("neither true nor false", "appSettings", "isFirstStart", { text: "maybe" })
        row("number for a flag", "appSettings", "isAutoLauncherWithSystemStartup", { text: "2" })

        var ls = "layoutSettings"
        row("text for a record", ls, "layoutConfig", { text: "garbage" })
        row("number for a record", ls, "layoutConfig", { text: "42" })
        row("cut short", ls, "layoutConfig", { damage: cut })
        row("bytes overwritten", ls, "layoutConfig", { damage: overwrite })
        row("list for a record", ls, "layoutConfig", { value: [1, 2] })
        row("unknown layout type", ls, "layoutConfig", { value: layout(function(l) { l.type = 9 }) })
        row("empty canvas", ls, "layoutConfig", { value: layout(function(l) { l.width = 0 }) })
        row("canvas side as words", ls, "layoutConfig", { value: layout(function(l) { l.height = "tall" }) })
        row("one source", ls, "layoutConfig", { value: layout(function(l) { l.sourceList.pop() }) })
        row("source position as text", ls, "layoutConfig",
            { value: layout(function(l) { l.sourceList[1].x = "left" }) })
        row("source without camera id", ls, "layoutConfig",
            { value: layout(function(l) { delete l.sourceList[0].configId }) })
        row("resolution not a size", ls, "layoutConfig",
            { value: layout(function(l) { l.resolution.resolution = "1920 by 1080" }) })
        row("no camera of those ids now", ls, "layoutConfig",
            { value: layout(function(l) { l.sourceList[0].configId = "camX"; l.sourceList[1].configId = "camY" }),
              kept: true })
        row("neither true nor false", ls, "isSidebarExpand", { text: "yes" })

        var pip = "pipPage"
        row("texts for numbers", pip, "smallPreviewPositionRatio", { text: "x, y" })
        row("one number", pip, "smallPreviewPositionRatio", { text: "0.5" })
        row("three numbers", pip, "smallPreviewPositionRatio", { text: "0.5, 0.25, 0.1" })
        row("out of range", pip, "smallPreviewPositionRatio", { text: "1.5, 0.2" })
        row("empty text", pip, "smallPreviewPositionRatio", { text: "\"\", 0.2" })
        row("map for a list", "cacheCharacter", "cacheCharacter", { value: { a: 1 } })

        var ks = "keystoneSettings"
        row("text for a map", ks, "keystoneType", { text: "garbage" })
        row("list for a map", ks, "keystoneType", { value: ["camA"] })
        row("cut short", ks, "keystoneType", { damage: cut })
        row("kind out of range", ks, "keystoneType", { value: { cameraId: 1, camA: 7 } })
        row("no camera of that id", ks, "keystoneType", { value: { cameraId: 1, camX: 2 } })
        row("text for a list", ks, "cameraKeystoneInfos", { text: "garbage" })
        row("cut short", ks, "cameraKeystoneInfos", { damage: cut })
        // Qt cannot decode this one at all: it reads as missing, so there is nothing to log.
        row("bytes overwritten", ks, "cameraKeystoneInfos", { damage: overwrite, silent: true })
        row("no camera of that id", ks, "cameraKeystoneInfos",
            { value: [keystoneRecord(function(r) { r.configId = "camX" })] })
        row("three corners", ks, "cameraKeystoneInfos", { value: [keystoneRecord(function(r) { r.points.pop() })] })
        row("corner outside the picture", ks, "cameraKeystoneInfos",
            { value: [keystoneRecord(function(r) { r.points[2].width = 5000 })] })
        row("manual without corners", ks, "cameraKeystoneInfos",
            { value: [keystoneRecord(function(r) { delete r.points })] })
        row("kind out of range", ks, "cameraKeystoneInfos", { value: [keystoneRecord(function(r) { r.type = 5 })] })

        var bg = "background"
        row("text for a list", bg, "bgData", { text: "garbage" })
        row("cut short", bg, "bgData", { damage: cut })
        row("bytes overwritten", bg, "bgData", { damage: overwrite })
        row("picture without a name", bg, "bgData",
            { value: backgrounds().map(function(b) { delete b.name; return b }) })
        row("some pictures without ids", bg, "bgData",
            { value: backgrounds().map(function(b) { if (b.system === 0) delete b.id; return b }) })
        row("older list without ids", bg, "bgData",
            { value: [{ name: "Old", icon: "old.png", image: "/old.png", system: 0 }], kept: true })
        row("text for a number", bg, "bgId", { text: "abc" })
        row("below the first user id", bg, "bgId", { text: "5" })
        row("id of a picture already added", bg, "bgId", { text: "100" })
        row("not a whole number", bg, "bgId", { text: "102.5" })
        return rows
    }

    function test_damagedValue(row) {
        writeFile(goodFile)
        if (row.value !== undefined) {
            openStore()
            store.settingsGroups[row.group][row.key] = row.value
            closeStore()
        }
        var text = readFile()
        if (row.missing)
            text = editLine(text, row.group, row.key, null)
        else if (row.text !== undefined)
            text = editLine(text, row.group, row.key, function() { return row.text })
        else if (row.damage)
            text = editLine(text, row.group, row.key, row.damage)
        writeFile(text)

        // Logged once, with its key; nothing else is.
        var logged = !row.missing && !row.kept && !row.silent
        if (logged)
            ignoreWarning(new RegExp("^Stored value " + row.group + "/" + row.key + " is damaged"))
        failOnWarning(/^Stored value/)

        var expected = canonical(row.kept ? (row.value !== undefined ? row.value : row.text) : defaults[row.key])
        for (var start = 1; start <= 2; ++start) {
            openStore()
            var values = snapshot()
            compare(values[row.key], expected, "start " + start)
            keys.forEach(function(k) {
                if (k[1] !== row.key)
                    compare(values[k[1]], goodValues[k[1]], "start " + start + ": " + k[1] + " kept")
            })
            if (start === 2)
                checkUsable(row)
            closeStore()
        }
    }

    // Started on what the file holds, the store places both cameras.
    function checkUsable(row) {
        store.checkConfiguration(devices)
        compare(store.cameraList.map(function(r) { return r.id }).sort(), ["camA", "camB"])
        verify(["camA", "camB"].indexOf(store.curCameraId) >= 0, store.curCameraId)
        verify([C.cameraSettingID, C.studioID].indexOf(store.curPageId) >= 0, store.curPageId)
        var layout = store.layoutConfig
        compare(layout.sourceList.length, 2)
        compare(layout.sourceList.map(function(s) { return s.configId }).sort(), ["camA", "camB"])
        compare(store.cameraNames.length, 2)
        verify(store.bgData.length >= C.backgroundInitData.length)
        var ratio = store.smallPreviewPositionRatio
        verify(ratio.length === 2 && ratio.every(function(n) { return n >= 0 && n <= 1 }), JSON.stringify(ratio))
        if (row.key === "bgData" && row.kept)
            compare(store.bgData[store.bgData.length - 1].id, 105)
        if (row.key === "curCameraId" && row.kept)
            compare(store.curCameraId, "camA")
    }

    function test_soundFileIsKeptWhole() {
        writeFile(goodFile)
        failOnWarning(/^Stored value/)
        openStore()
        var values = snapshot()
        keys.forEach(function(k) { compare(values[k[1]], goodValues[k[1]], k[1]) })
        compare(store.smallPreviewPositionRatio, [0.5, 0.25])
        store.checkConfiguration(devices)
        compare(store.layoutConfig.sourceList.map(function(s) { return s.configId }), ["camB", "camA"])
        compare(store.curCameraId, "camB")
        compare(store.bgId, 105)
        closeStore()
    }
}
