import QtQuick
import QtTest
import QuickFlux 1.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/stores"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/ramda.js" as R

TestCase {
    name: "Utilities"

    // The store exists once something refers to it, as the root window does.
    readonly property var prefs: MainStore.appPrefs

    function initTestCase() {
        AppActions.setCameraList([])
        AppActions.checkConfiguration([{ id: "cam1", description: "Front", isDefault: true }])
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.ZoomMultiple = 1.5
        record.config.AutoFrameSwitch = 0
        record.config.BGReplaceImage = "office.jpg"
        AppActions.updateCameraConfig(record)
    }

    function test_bindReadsTheStoredValueWithItsType_data() {
        return [
            { tag: "switch stored as 0", camera: "cam1", key: "AutoFrameSwitch", def: undefined, expected: false },
            { tag: "zoom stored as 1.5", camera: "cam1", key: "ZoomMultiple", def: 1, expected: 1.5 },
            { tag: "text value", camera: "cam1", key: "BGReplaceImage", def: "", expected: "office.jpg" },
            { tag: "unknown camera gives the default", camera: "nope", key: "ZoomMultiple", def: 1, expected: 1 },
            { tag: "unknown camera, switch", camera: "nope", key: "KeystoneSwitch", def: undefined, expected: false },
            { tag: "pan stored as 0", camera: "cam1", key: "ControlHorizontal", def: undefined, expected: 0 },
            { tag: "key without a type reads as a switch", camera: "cam1", key: "EyeContactSwitch", def: undefined,
              expected: false }
        ]
    }
    function test_bindReadsTheStoredValueWithItsType(row) {
        compare(U.bind(row.camera, row.key, row.def), row.expected)
    }

    function test_storeReaders() {
        compare(U.getCameraConfig("cam1").camera.description, "Front")
        compare(U.getCameraConfig("missing"), null)
        compare(U.getSourceCIdByIndex(0), "cam1")
        compare(U.getSourceCIdByIndex(1), "none")
        compare(U.getSourceCIdByIndex(9), "none")
        compare(U.getLayoutResolution().id, -1)
        compare(U.getKeystoneType("cameraId"), 1)
        compare(U.getKeystoneType("cam1"), undefined)
    }

    function test_cloneIsDeepOrNull() {
        var source = { a: [1, { b: 2 }] }
        var copy = U.clone(source)
        copy.a[1].b = 3
        compare(source.a[1].b, 2)
        var cyclic = {}
        cyclic.self = cyclic
        compare(U.clone(cyclic), null)
        compare(U.clone(undefined), null)
    }

    function test_fileNameFromTheDate() {
        compare(U.getCurrentFileName(new Date(2024, 2, 7, 9, 5, 3)), "2024-03-07 09-05-03")
        verify(/^\d{4}-\d\d-\d\d \d\d-\d\d-\d\d$/.test(U.getCurrentFileName()))
    }

    function test_secondsToClockText_data() {
        return [
            { tag: "3725", seconds: 3725, text: "01:02:05" },
            { tag: "zero", seconds: 0, text: "00:00:00" },
            { tag: "hours above 99", seconds: 360000 + 59, text: "100:00:59" }
        ]
    }
    function test_secondsToClockText(row) {
        compare(U.secondToDate(row.seconds), row.text)
    }

    function test_colourParsing_data() {
        return [
            { tag: "three-digit white", text: "#fff", rgb: [1, 1, 1] },
            { tag: "six digits, any case", text: "#FF0080", rgb: [1, 0, 128 / 255] },
            { tag: "three digits double", text: "#08c", rgb: [0, 0x88 / 255, 0xcc / 255] },
            { tag: "a colour name", text: "red", rgb: [0, 0, 0] },
            { tag: "four digits", text: "#ffff", rgb: [0, 0, 0] },
            { tag: "no hash", text: "ffffff", rgb: [0, 0, 0] }
        ]
    }
    function test_colourParsing(row) {
        compare(U.hexColor2Rgb(row.text), row.rgb)
    }

    function test_formatDate_data() {
        var date = new Date(2024, 10, 5, 14, 3, 9, 7)
        return [
            { tag: "milliseconds unpadded", date: date, format: "hh:mm:ss.S", text: "14:03:09.7" },
            { tag: "one letter without padding", date: date, format: "d/M/yy", text: "5/11/24" },
            { tag: "quarter and long year", date: date, format: "yyyy q", text: "2024 4" },
            { tag: "padded fields", date: new Date(2024, 0, 2, 3, 4, 5, 123), format: "MM-dd hh mm ss S",
              text: "01-02 03 04 05 123" }
        ]
    }
    function test_formatDate(row) {
        compare(U.formatDate(row.date, row.format), row.text)
    }

    function test_timeoutRunsOnceAndCanBeCancelled() {
        var fired = []
        U.setTimeout(function() { fired.push("kept") }, 0)
        U.setTimeout(function() { fired.push("cancelled") }, 0).destroy()
        tryVerify(function() { return fired.length > 0 })
        wait(20)
        compare(fired, ["kept"])
    }

    function test_ramdaIsImportedAsR() {
        compare(R.map(function(x) { return x * 2 }, [1, 2, 3]), [2, 4, 6])
        compare(R.pipe(R.filter(R.lt(1)), R.sum)([1, 2, 3]), 5)
        compare(R.pluck("id", C.backgroundInitData), [1, 2, 3, 4, 5, 6, 7])
        verify(R.equals({ a: [1] }, { a: [1] }))
    }

    function test_constantsOfTheStoreAndLayers() {
        compare(Object.keys(C.defCameraConfig).length, 25)
        compare(C.defCameraConfig.ZoomMultiple, 1)
        compare(C.defCameraConfig.BGReplaceBlurRatio, 0.5)
        compare(C.backgroundInitData.map(function(b) { return b.name }),
                ["Off", "Blur", "Office 1", "Office 2", "Cafe", "Living room", "Outdoor"])
        verify(C.backgroundInitData.every(function(b) { return b.system === 1 }))
        compare(Object.keys(C.defFeatureFlags).length, 11)
        verify(Object.keys(C.defFeatureFlags).every(function(k) { return k.indexOf("quillet-") === 0 }))
        compare(C.ANALYTICS_TYPE.AutoFrameOn.EventPar8, "AUID_CAMERA_AUTOFRAME_on")
        Object.keys(C.ANALYTICS_TYPE).forEach(function(key) { compare(C.ANALYTICS_TYPE[key].EventName, key) })
        compare(C.getLayoutData().length, 9)
        compare(C.r1080p.resolution, "1920x1080")
    }

    function test_translationTable() {
        compare(T.tqLumoraDF, "TQ Lumora Video")
        compare(T.restoreDefaultText, "Restore Default")
        compare(T.getVersion("2.1.0"), "Version 2.1.0 ")
    }
}
