import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Qt.labs.settings 1.0
import QuickFlux 1.1
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/middlewares"
import "qrc:/src/qml/exec"
import "qrc:/src/qml/components"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/components/share"
import "qrc:/src/qml/views"
import "qrc:/src/qml/views/camera"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/uiLogic.js" as L
import "qrc:/src/qml/util/ramda.js" as R

// The application window and the holder of the application-wide service objects, which
// every other component reaches by the ids declared here.
ApplicationWindow {
    id: mainWindow

    objectName: "QL_MainWindow"
    visible: false
    flags: layoutRight2Left ? Qt.Window | Qt.CustomizeWindowHint : Qt.Window
    color: "transparent"
    title: T.tqLumoraDF
    width: windowSettings.width > 0 ? windowSettings.width : 1024
    height: windowSettings.height > 0 ? windowSettings.height : 768
    minimumWidth: 528
    minimumHeight: 720

    readonly property var prefs: MainStore.appPrefs
    readonly property real syFontScale: sysEvent.fontScale
    readonly property bool isHighContrast: sysEvent.isHighContrast
    property bool mirror: layoutRight2Left
    property bool hasCheckWindowStatus: false
    property bool needResizeWindow: false
    readonly property bool canInitData: Boolean(loadQMLStatus)
    property int appTitleBarHeight: layoutRight2Left ? 0 : titleBarHeight
    readonly property QtObject theme: themeSkin.current
    // The program runs the Material style; its stock controls take our accent, not its pink.
    Material.accent: theme.themeColor
    readonly property size windowSize: Qt.size(width, height)
    property size desktopAvailableSize: Qt.size(Screen.desktopAvailableWidth, Screen.desktopAvailableHeight)
    readonly property bool isStopAllCamera: prefs.isStopAllCamera
    // Set by the shell: where no tray exists, closing only minimises.
    property bool hasSystemTray: false
    readonly property bool tutorialShown: prefs.isFirstStart || prefs.isShowTutorial
    property alias windowSettingsStatus: windowSettings.windowStatus
    readonly property alias windowSettingsWidth: windowSettings.width
    readonly property alias windowSettingsHeight: windowSettings.height
    readonly property alias toast: toastInstance
    readonly property alias dialogMiddleware: dialogMiddleware
    readonly property alias focusController: tabFocusController
    readonly property alias tutorialItem: tutorial
    readonly property alias statusBar: bottomStatusBar
    readonly property alias page: qlPage
    readonly property alias dialogs: dialogManager
    readonly property alias execLayer: exec
    readonly property alias autoCameraInstance: autoCameraComp
    readonly property alias multiCameraObject: multiCamera
    readonly property alias liveStreamWindow: liveStreamInstance

    LayoutMirroring.enabled: mirror
    LayoutMirroring.childrenInherit: true

    function getScreenSize() {
        var sizeClass = L.screenSizeClass(width)
        if (sizeClass !== prefs.screenSize)
            AppActions.setScreenSize(sizeClass)
    }
    function checkWindowMinSize() {
        var v = mainWindow.visibility
        if (v !== Window.Windowed && v !== Window.Maximized && v !== Window.FullScreen)
            return
        var m = L.minimumSize(desktopAvailableSize.width, desktopAvailableSize.height, appTitleBarHeight, width, height)
        minimumWidth = m.minimumWidth
        minimumHeight = m.minimumHeight
        if (v === Window.Windowed) {
            if (width > m.width)
                width = m.width
            if (height > m.height)
                height = m.height
        }
    }
    function initData() {
        AppActions.setQmlHasLoaded(true)
        aiModelCacheManager.showLoading("")
        console.log("Start checking data")
        dataManager.initData()
    }
    function showWindow() {
        var status = windowSettings.windowStatus
        console.log("showWindow windowStatus=" + status)
        if (status === C.WINDOW_STATUS.FullScreen) {
            showFullScreen()
            needResizeWindow = !hasCheckWindowStatus
        } else if (status === C.WINDOW_STATUS.Maximized) {
            showMaximized()
            needResizeWindow = !hasCheckWindowStatus
        } else {
            showNormal()
        }
        hasCheckWindowStatus = true
        raise()
        requestActivate()
        AppActions.setAppVisible(true)
    }
    function closeWindow() {
        // A window never shown (a start without a window) stays hidden.
        if (visible)
            showMinimized()
        if (hasSystemTray)
            hide()
        MultiCamera.setMultiCameraState(false)
        AppActions.setAppVisible(false)
    }

    onWindowSizeChanged: getScreenSize()
    onDesktopAvailableSizeChanged: checkWindowMinSize()
    onCanInitDataChanged: if (canInitData) initData()

    onVisibilityChanged: function(visibility) {
        console.log("showWindow visibility=" + visibility + ",hasCheckWindowStatus=" + hasCheckWindowStatus)
        if (!hasCheckWindowStatus)
            return
        if (visibility === Window.Windowed || visibility === Window.FullScreen || visibility === Window.Maximized) {
            windowSettings.windowStatus = visibility
            checkWindowMinSize()
        }
        if (visibility === Window.Windowed && needResizeWindow) {
            needResizeWindow = false
            var g = L.restoredGeometry(desktopAvailableSize.width, desktopAvailableSize.height, appTitleBarHeight)
            x = g.x
            y = g.y
            width = g.width
            height = g.height
        }
        AppActions.setCameraShowSwitch(!(visibility === Window.Minimized || visibility === Window.Hidden))
    }

    onClosing: function(close) {
        close.accepted = false
        console.log("============================= Hide application to SystemTray")
        if (prefs.borderlessSwitch)
            qlPage.closePopupWindow()
        // A running recording is stopped and kept, never lost with the window.
        if (L.isRecordingActive(prefs.recordStatus, C.RECORD_STATUS)) {
            AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
            var path = prefs.videoSavePath ? String(prefs.videoSavePath) : ""
            console.log("recording stopped and kept on closing: " + path)
            toastInstance.show(T.recordSavedOnClose.arg(path), null, true)
            dialogManager.closeSaveVideoDialog()
        }
        windowSettings.sync()
        closeWindow()
    }

    Component.onCompleted: {
        U.setMainWindow(mainWindow)
        var p = L.centredPosition(Screen.width, Screen.height, width, height)
        x = p.x
        y = p.y
        if (activeLaunch)
            showWindow()
        else
            closeWindow()
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.AppLaunch)
        if (canInitData)
            initData()
    }

    Settings {
        id: windowSettings
        category: "windowInfo"
        property real width: 0
        property real height: 0
        property int windowStatus: 0
    }
    Binding { target: windowSettings; property: "width"; value: mainWindow.width; when: mainWindow.hasCheckWindowStatus }
    Binding { target: windowSettings; property: "height"; value: mainWindow.height; when: mainWindow.hasCheckWindowStatus }

    FontLoader { source: "qrc:/src/resources/font/FormaDJRMicro-Regular.ttf" }
    font.family: C.appFontFamily

    SystemPalette { id: sysPalette }
    ThemeSkin { id: themeSkin; isLight: sysEvent.isLightTheme }
    AIModelCacheManager { id: aiModelCacheManager }
    DataManager {
        id: dataManager
        modelCache: aiModelCacheManager
        cameraViews: cameraInstanceList
    }
    EventManager { id: sysEvent; objectName: "EnvManager"; isLightTheme: isLightThemeLocal }

    Rectangle {
        anchors.fill: parent
        color: mainWindow.theme.windowBackgroundColor
    }

    TitleBar {
        id: myTitleBar
        anchors.top: parent.top
        width: parent.width
        height: layoutRight2Left ? 32 : 0
        visible: layoutRight2Left
        enabled: layoutRight2Left
        title: tqLumoraEnv === "prod" ? T.tqLumora : T.tqLumoraDF
        icon: "qrc:/src/resources/app_icon_df.ico"
    }

    Item {
        id: qlPageView
        objectName: "qlPageView"
        anchors.top: myTitleBar.bottom
        anchors.bottom: bottomStatusBar.top
        width: parent.width
        enabled: !mainWindow.tutorialShown
        QuilletPage {
            id: qlPage
            anchors.fill: parent
        }
    }

    BottomStatusBar {
        id: bottomStatusBar
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !mainWindow.tutorialShown
    }

    Tutorial {
        id: tutorial
        anchors.top: myTitleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: mainWindow.tutorialShown
    }

    TabFocusController { id: tabFocusController }
    GlobalToolTip { id: globalToolTip }
    BusyLoading { mainWindow: mainWindow }

    MiddlewareList {
        applyTarget: AppActions
        DialogMiddleware {
            id: dialogMiddleware
            defWindow: qlPageView
            questionElsewhere: dialogManager.asking
        }
    }

    // Above every popup, so a notice is seen over the dialog it is about.
    MyToast { id: toastInstance; parent: Overlay.overlay }

    DialogManager {
        id: dialogManager
        anchors.fill: parent
        pageHolder: qlPageView
        toast: toastInstance
        canvasObject: multiCamera
    }

    CameraViewManager { id: cameraInstanceList }
    AutoCameraComp { id: autoCameraComp }

    MyMultiCamera {
        id: multiCamera
        toast: toastInstance
        window: mainWindow
        dialogs: dialogManager
    }
    LiveStreamWindow { id: liveStreamInstance }

    Exec {
        id: exec
        cameraInstanceList: cameraInstanceList
        property var keystoneInfosCopy: U.clone(mainWindow.prefs.cameraKeystoneInfos || [])
        Connections {
            target: mainWindow.prefs
            function onCameraKeystoneInfosChanged() {
                try {
                    var now = mainWindow.prefs.cameraKeystoneInfos || []
                    if (now.length < exec.keystoneInfosCopy.length) {
                        exec.keystoneInfosCopy.forEach(function(record) {
                            if (!R.any(R.equals(record), now))
                                exec.keystone.close(record.configId)
                        })
                    }
                    exec.keystoneInfosCopy = U.clone(now)
                } catch (e) {
                    console.log("keystone clean-up:", e)
                }
            }
        }
    }

    Rectangle {
        id: topMask
        objectName: "topMask"
        anchors.fill: parent
        z: 10
        color: "#33ffffff"
        visible: mainWindow.isStopAllCamera
        MouseArea {
            anchors.fill: parent
            onClicked: {
                AppActions.setCameraShowSwitch(true)
                AppActions.setIsStopAllCamera(false)
            }
        }
    }
}
