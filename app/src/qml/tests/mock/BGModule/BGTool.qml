pragma Singleton
import QtQuick

// Test stand-in of the background picture tool: `saveResult` is the answer of the next
// save (an `error` 1 map by default for anything not ending in a picture extension).
QtObject {
    property var calls: []
    property var saveResult: null

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function saveBackgroundImage(url) {
        record("saveBackgroundImage", arguments)
        if (saveResult !== null)
            return saveResult
        if (!/\.(jpe?g|png)$/i.test(String(url)))
            return { error: 1 }
        var base = String(url).replace(/^.*\//, "").replace(/\.[^.]*$/, "")
        return { name: base, icon: "file:///tmp/thumbnail_" + base + ".png", image: "/tmp/" + base + ".png", system: 0 }
    }
    function removeBackgroundImage(path) { record("removeBackgroundImage", arguments) }
}
