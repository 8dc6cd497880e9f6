import QtQuick
import QtTest
import "qrc:/src/qml/util/saveFileLogic.js" as F

// Which file a save dialog's answer names: the typed name of Qt's Quick dialog joined to the
// folder it showed, or a native dialog's whole file URL; the kind's extension added once.
TestCase {
    name: "SaveFileLogic"

    // What a dialog hands over is a url value, as from the dialog itself.
    property url selected
    property url folder

    function test_theAnswerNamesAFileInTheFolderShown_data() {
        var pictures = "file:///home/u/Bilder"
        return [
            { tag: "typed, no extension", selected: "/home/u/Bilder/Urlaub Bär", folder: pictures,
              typed: "Urlaub Bär", kind: F.KIND.PHOTO, file: "/home/u/Bilder/Urlaub Bär.jpg" },
            { tag: "typed png stays png", selected: "/home/u/Bilder/a.png", folder: pictures, typed: "a.png",
              kind: F.KIND.PHOTO, file: "/home/u/Bilder/a.png" },
            { tag: "typed upper-case JPEG", selected: "", folder: pictures, typed: "B.JPEG",
              kind: F.KIND.PHOTO, file: "/home/u/Bilder/B.JPEG" },
            { tag: "dots in the name", selected: "", folder: pictures, typed: "v1.2 final",
              kind: F.KIND.PDF, file: "/home/u/Bilder/v1.2 final.pdf" },
            { tag: "a png as a PDF", selected: "", folder: pictures, typed: "a.png",
              kind: F.KIND.PDF, file: "/home/u/Bilder/a.png.pdf" },
            { tag: "characters a URL reads as its own", selected: "/home/u/Bilder/a", folder: pictures,
              typed: "a#1?x=%41", kind: F.KIND.PHOTO, file: "/home/u/Bilder/a#1?x=%41.jpg" },
            { tag: "video", selected: "/home/u/Videos/myclip", folder: "file:///home/u/Videos", typed: "myclip",
              kind: F.KIND.VIDEO, file: "/home/u/Videos/myclip.mp4" },
            { tag: "folder with a slash at its end", selected: "", folder: "file:///home/u/Videos/",
              typed: "c.mp4", kind: F.KIND.VIDEO, file: "/home/u/Videos/c.mp4" },
            // A native dialog: the whole file URL, the folder there.
            { tag: "native", selected: "file:///media/stick/Urlaub%20B%C3%A4r", folder: pictures, typed: null,
              kind: F.KIND.PHOTO, file: "/media/stick/Urlaub Bär.jpg" },
            { tag: "native, mp4 already", selected: "file:///home/u/Videos/x.MP4", folder: "", typed: null,
              kind: F.KIND.VIDEO, file: "/home/u/Videos/x.MP4" },
            // Nothing to write: no name, a path instead of a name, or no folder at all.
            { tag: "empty name", selected: "file:///home/u/Bilder/x.jpg", folder: pictures, typed: "",
              kind: F.KIND.PHOTO, file: "" },
            { tag: "blank name", selected: "", folder: pictures, typed: "   ", kind: F.KIND.PHOTO, file: "" },
            { tag: "parent folder", selected: "", folder: pictures, typed: "..", kind: F.KIND.PHOTO, file: "" },
            { tag: "a path typed", selected: "", folder: pictures, typed: "../../.bashrc", kind: F.KIND.PHOTO,
              file: "" },
            { tag: "an absolute path typed", selected: "", folder: pictures, typed: "/etc/x", kind: F.KIND.PHOTO,
              file: "" },
            { tag: "no folder", selected: "", folder: "", typed: "a", kind: F.KIND.PHOTO, file: "" },
            { tag: "a relative folder", selected: "", folder: "Bilder", typed: "a", kind: F.KIND.PHOTO, file: "" },
            { tag: "native without a scheme", selected: "/home/u/Bilder/a.jpg", folder: pictures, typed: null,
              kind: F.KIND.PHOTO, file: "" },
            { tag: "native, empty", selected: "", folder: pictures, typed: null, kind: F.KIND.PHOTO, file: "" },
            { tag: "native, a folder", selected: "file:///home/u/Bilder/", folder: "", typed: null,
              kind: F.KIND.PHOTO, file: "" }
        ]
    }
    function test_theAnswerNamesAFileInTheFolderShown(data) {
        selected = data.selected
        folder = data.folder
        var url = F.chosenFile(selected, folder, data.typed, data.kind)
        if (data.file === "") {
            compare(url, "")
            return
        }
        verify(url.indexOf("file:///") === 0, url)
        // Every character of the name survives as itself, so the file gets exactly that name.
        compare(decodeURIComponent(url.substring("file://".length)), data.file)
        compare(F.displayName(url), data.file.split("/").pop())
    }

    function test_extensions_data() {
        return [
            { tag: "photo", name: "a", kind: F.KIND.PHOTO, result: "a.jpg" },
            { tag: "photo jpeg", name: "a.jpeg", kind: F.KIND.PHOTO, result: "a.jpeg" },
            { tag: "photo with another suffix", name: "a.pdf", kind: F.KIND.PHOTO, result: "a.pdf.jpg" },
            { tag: "hidden-looking name", name: ".jpg", kind: F.KIND.PHOTO, result: ".jpg.jpg" },
            { tag: "pdf", name: "a.PDF", kind: F.KIND.PDF, result: "a.PDF" },
            { tag: "video", name: "a.mkv", kind: F.KIND.VIDEO, result: "a.mkv.mp4" }
        ]
    }
    function test_extensions(data) {
        compare(F.withExtension(data.name, data.kind), data.result)
    }
}
