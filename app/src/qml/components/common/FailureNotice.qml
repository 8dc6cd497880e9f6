import QtQuick
import "../../actions"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/failureNoticeLogic.js" as N

// Failures that come within a moment of each other (a camera's effects that cannot start, the
// layout that needed them) gathered and told in one notice, once.
Item {
    id: notice

    property var gathered: []

    // `kind`: N.KIND.LAYOUT or N.KIND.EFFECT.
    function add(sentence, kind) {
        if (!sentence)
            return
        gathered = N.gather(gathered, sentence, kind)
        timer.restart()
    }
    function tell() {
        var text = N.text(gathered)
        gathered = []
        if (text !== "")
            AppActions.showDialog({ type: "icon", titleText: T.effectCannotRunTitle, contentText: text,
                                    textFormat: Text.PlainText })
    }

    Timer {
        id: timer
        interval: 300
        onTriggered: notice.tell()
    }
}
