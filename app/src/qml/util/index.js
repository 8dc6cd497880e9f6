.pragma library
// Small helpers that read the application store (imported as U). The store is reached
// as the module "stores", so the engine's import path must hold qrc:/src/qml.
.import stores 0.1 as Stores
.import "../exec/lib/rules.js" as Rules

function bind(cameraId, attribute, defaultValue) {
    var fallback = defaultValue === undefined ? 0 : defaultValue
    try {
        var record = getCameraConfig(cameraId)
        if (!record || !record.config || !record.config[attribute])
            return Rules.convert(attribute, fallback)
        return Rules.convert(attribute, record.config[attribute])
    } catch (e) {
        return Rules.convert(attribute, fallback)
    }
}

function getCameraConfig(configId) {
    var list = Stores.MainStore.appPrefs.cameraList || []
    for (var i = 0; i < list.length; ++i) {
        if (list[i] && list[i].id === configId)
            return list[i]
    }
    return null
}

function getSourceCIdByIndex(index) {
    var layout = Stores.MainStore.appPrefs.layoutConfig
    if (!layout || !layout.sourceList || !layout.sourceList[index])
        return "none"
    return layout.sourceList[index].configId
}

function getLayoutResolution() {
    var layout = Stores.MainStore.appPrefs.layoutConfig
    return layout ? layout.resolution : null
}

function getKeystoneType(cameraId) {
    try {
        return Stores.MainStore.appPrefs.keystoneType[cameraId]
    } catch (e) {
        return 1
    }
}

function clone(value) {
    try {
        return JSON.parse(JSON.stringify(value))
    } catch (e) {
        return null
    }
}

// Parent of the timers of setTimeout; the root window sets itself here.
var mainWindowItem = null

function setMainWindow(window) {
    mainWindowItem = window
}

// One-shot timer under the main window (or the store when there is none); destroy() cancels it.
function setTimeout(callback, timeout) {
    var owner = mainWindowItem || Stores.MainStore
    var timer = Qt.createQmlObject("import QtQuick; Timer { repeat: false }", owner, "U.setTimeout")
    timer.interval = timeout
    timer.triggered.connect(function() {
        try {
            callback()
        } finally {
            timer.destroy()
        }
    })
    timer.start()
    return {
        destroy: function() {
            try {
                timer.stop()
                timer.destroy()
            } catch (e) {
                console.error("setTimeout destroy err:", e)
            }
        }
    }
}

function pad2(n) {
    return n < 10 ? "0" + n : String(n)
}

function secondToDate(seconds) {
    var hours = Math.floor(seconds / 3600)
    var minutes = Math.floor((seconds % 3600) / 60)
    return [pad2(hours), pad2(minutes), pad2(Math.floor(seconds % 60))].join(":")
}

// The default name of saved pictures; `date` defaults to now.
function getCurrentFileName(date) {
    return formatDate(date || new Date(), "yyyy-MM-dd hh-mm-ss")
}

function hexColor2Rgb(text) {
    var match = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(String(text))
    if (!match)
        return [0, 0, 0]
    var digits = match[1]
    if (digits.length === 3)
        digits = digits[0] + digits[0] + digits[1] + digits[1] + digits[2] + digits[2]
    return [0, 2, 4].map(function(at) { return parseInt(digits.substr(at, 2), 16) / 255 })
}

function formatDate(date, format) {
    var year = String(date.getFullYear())
    var fields = {
        M: date.getMonth() + 1,
        d: date.getDate(),
        h: date.getHours(),
        m: date.getMinutes(),
        s: date.getSeconds(),
        q: Math.floor(date.getMonth() / 3) + 1
    }
    var text = String(format).replace(/y+/g, function(run) { return year.substr(Math.max(0, 4 - run.length)) })
    Object.keys(fields).forEach(function(letter) {
        text = text.replace(new RegExp(letter + "+", "g"), function(run) {
            return run.length === 1 ? String(fields[letter]) : pad2(fields[letter])
        })
    })
    return text.replace(/S/g, String(date.getMilliseconds()))
}
