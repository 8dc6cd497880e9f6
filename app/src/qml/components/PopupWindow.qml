import QtQuick
import QtQuick.Window
import Qt.labs.settings 1.0
import TQAnalytics 1.0
import stores 0.1
import "../actions"
import "../views/camera"
import "../views/studio"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/shareLogic.js" as S

// "Share as Window": the processed picture alone in a window of its own, for sharing one
// window in a meeting program. Only shows; it never places cameras on the canvas.
Window {
    id: popup

    readonly property var prefs: MainStore.appPrefs
    readonly property var theme: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.theme : null
    readonly property var canvas: prefs.layoutConfig || C.defLayout
    readonly property var contentRect: S.fitRect(width, height, canvas.width, canvas.height)
    property var cameraViews: typeof cameraInstanceList !== "undefined" ? cameraInstanceList : null
    // The main page tells which preview the window copies: the studio's or the settings'.
    property bool studioShown: false
    property alias content: content

    title: T.tqLumoraDFView
    width: popupSettings.width
    height: popupSettings.height
    minimumWidth: 640
    minimumHeight: 360
    color: theme ? theme.windowBackgroundColor : "#F9F9F9"
    visible: true

    Settings {
        id: popupSettings
        category: "popupWindowInfo"
        property real width: 1280
        property real height: 720
    }
    onWidthChanged: popupSettings.width = width
    onHeightChanged: popupSettings.height = height

    Component.onCompleted: {
        var main = U.mainWindowItem
        var area = main && main.screen ? main.screen : Screen
        x = area.virtualX + (area.width - width) / 2
        y = area.virtualY + Math.max(0, (area.height - height) / 2)
    }
    onClosing: {
        content.active = false
        AppActions.setBorderlessSwitch(false)
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.FloatingWindowStop)
    }

    Loader {
        id: content
        objectName: "popupContent"
        x: popup.contentRect.x
        y: popup.contentRect.y
        width: popup.contentRect.width
        height: popup.contentRect.height
        sourceComponent: popup.studioShown ? studioPreview : settingsPreview
    }
    Component {
        id: settingsPreview
        SingleCameraView {
            objectName: "popupSettingsPreview"
            isOutPutVideo: true
            cameraViews: popup.cameraViews
        }
    }
    Component {
        id: studioPreview
        MixerView {
            objectName: "popupStudioPreview"
            isOutPutVideo: true
        }
    }
}
