.pragma library
// Which file a save dialog's answer names. Qt 6.4's own Quick file dialog (the fallback where
// the desktop has no native one) turns a typed name into a URL without a scheme, so the name is
// read from its name field and joined to the folder the dialog showed; a native dialog answers
// with the whole file URL. Whatever arrives, the result is a file URL inside a folder, or "".

// The extension a kind of file gets when its name has none of its own.
var KIND = { PHOTO: "photo", PDF: "pdf", VIDEO: "video" }

function suffixOf(name) {
    var dot = name.lastIndexOf(".")
    return dot > 0 ? name.substring(dot + 1).toLowerCase() : ""
}

// `name` with the kind's extension added unless it already ends in one the kind is written as
// ("a.png" stays a PNG photo, "Urlaub.Bär" becomes "Urlaub.Bär.jpg").
function withExtension(name, kind) {
    var suffix = suffixOf(name)
    if (kind === KIND.PDF)
        return suffix === "pdf" ? name : name + ".pdf"
    if (kind === KIND.VIDEO)
        return suffix === "mp4" ? name : name + ".mp4"
    return suffix === "jpg" || suffix === "jpeg" || suffix === "png" ? name : name + ".jpg"
}

// A name that stays a file inside the folder shown: not empty, not "." or "..", no "/" (a path
// typed into the name field would leave the folder the user looked at).
function isUsableName(name) {
    return typeof name === "string" && name.trim() !== "" && name !== "." && name !== ".."
        && name.indexOf("/") < 0 && name.indexOf("\u0000") < 0
}

function isFileUrl(text) {
    return /^file:\/\/\//.test(text)
}

// The folder part and the decoded name of a file URL; null when it is none.
function splitFileUrl(text) {
    text = String(text)
    if (!isFileUrl(text))
        return null
    var slash = text.lastIndexOf("/")
    try {
        return { folder: text.substring(0, slash), name: decodeURIComponent(text.substring(slash + 1)) }
    } catch (e) {
        return null
    }
}

// The chosen file as a file URL with the kind's extension, or "" when the answer names no file
// in a folder. `typedName` is the text of the Quick dialog's name field (null for a native
// dialog), `currentFolder` the folder that dialog showed.
function chosenFile(selectedFile, currentFolder, typedName, kind) {
    var folder = ""
    var name = ""
    if (typedName !== null && typedName !== undefined) {
        folder = String(currentFolder)
        name = String(typedName)
    } else {
        var parts = splitFileUrl(selectedFile)
        if (!parts)
            return ""
        folder = parts.folder
        name = parts.name
    }
    folder = folder.replace(/\/+$/, "")
    if (!isFileUrl(folder + "/") || !isUsableName(name))
        return ""
    return folder + "/" + encodeURIComponent(withExtension(name, kind))
}

// The folder of a file URL, and its last part decoded, for messages.
function folderOf(url) {
    var text = String(url)
    return text.substring(0, text.lastIndexOf("/"))
}
function displayName(url) {
    var parts = splitFileUrl(url)
    return parts ? parts.name : String(url).split("/").pop()
}
