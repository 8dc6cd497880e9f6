import QtQuick
import MultiCamera 1.0
import stores 0.1
import "../../actions"
import "qrc:/src/qml/constants/Translation.js" as T

// Be-right-back: the canvas shows the waiting picture in place of the cameras while on.
ShareButton {
    id: brb

    readonly property var prefs: MainStore.appPrefs
    property var closeKeystonePop: null

    objectName: "brbButton"
    icon: prefs.isBRB ? "qrc:/src/resources/share/brb_active.svg" : "qrc:/src/resources/share/brb.svg"
    tip: prefs.isBRB ? T.brbOffTips : T.brbOn
    monochrome: !prefs.isBRB

    onClicked: {
        var on = !prefs.isBRB
        AppActions.setIsBRB(on)
        if (on) {
            MultiCamera.startBRBmode()
            if (typeof closeKeystonePop === "function")
                closeKeystonePop()
        } else {
            MultiCamera.stopBRBmode()
        }
    }
    // A screen reader user hears the new state of the button they just pressed.
    onTipChanged: {
        if (activeFocus && typeof NarratorManager !== "undefined" && NarratorManager)
            NarratorManager.speak(tip)
    }
}
