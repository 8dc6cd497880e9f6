import QtQuick
import QtQuick.Controls
import stores 0.1
import "../actions"
import "../components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/uiLogic.js" as L

// The two-page introduction of the first start; its first page decides the start at log-on.
Rectangle {
    id: tutorial

    readonly property var prefs: MainStore.appPrefs
    property alias currentIndex: swipe.currentIndex
    property alias followSystemStartup: followSystemStartup
    readonly property var cameraEntries: L.tutorialCameraEntries(prefs.cameraList, T.tqLumoraCameraDF)

    color: mainWindow.theme.windowBackgroundColor

    onVisibleChanged: if (visible) followSystemStartup.checked = prefs.isFirstStart || prefs.isAutoLauncherWithSystemStartup
    Component.onCompleted: followSystemStartup.checked = prefs.isFirstStart || prefs.isAutoLauncherWithSystemStartup

    function applyAutoStart(wanted) {
        var step = L.autoStartStep(wanted, prefs.isAutoLauncherWithSystemStartup)
        if (step === "add") {
            console.log("addAutoLauncherWithStartup")
            AppActions.setIsAutoLauncherWithSystemStartup(aiModelCacheManager.addAutoLauncherWithStartup())
        } else if (step === "remove") {
            console.log("removeAutoLauncherWithStartup")
            AppActions.setIsAutoLauncherWithSystemStartup(!aiModelCacheManager.removeAutoLauncherWithStartup())
        }
    }
    function previous() {
        if (swipe.currentIndex > 0)
            swipe.currentIndex -= 1
    }
    function next() {
        if (swipe.currentIndex < swipe.count - 1) {
            swipe.currentIndex += 1
            return
        }
        AppActions.setIsFirstStart(false)
        AppActions.setIsShowTutorial(false)
        applyAutoStart(followSystemStartup.checked)
        swipe.currentIndex = 0
        qlPageView.forceActiveFocus()
    }

    // Presses fall through to nothing behind the tutorial.
    MouseArea { anchors.fill: parent }

    SwipeView {
        id: swipe
        anchors.fill: parent
        anchors.bottomMargin: 90
        interactive: false
        clip: true

        Item {
            Column {
                anchors.centerIn: parent
                width: Math.min(600, tutorial.width * 0.75)
                spacing: 16
                Text {
                    width: parent.width
                    text: T.tutorialPage1Label
                    font.pixelSize: 30 * mainWindow.syFontScale
                    color: mainWindow.theme.manTextColor
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: T.tutorialPage1Tips
                    font.pixelSize: 14 * mainWindow.syFontScale
                    color: mainWindow.theme.secondaryTextColor
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                MyCheckBox {
                    id: followSystemStartup
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: T.startQLFollowSystemDF
                    color: mainWindow.theme.manTextColor
                    onClicked: tutorial.applyAutoStart(checked)
                }
                Image {
                    width: parent.width
                    height: 0.55 * width
                    source: "qrc:/src/resources/tutorial_img1.png"
                    fillMode: Image.PreserveAspectFit
                    mipmap: true
                }
            }
        }
        Item {
            Column {
                anchors.centerIn: parent
                width: Math.min(600, tutorial.width * 0.75)
                spacing: 16
                Text {
                    width: parent.width
                    text: T.tutorialPage2Label
                    font.pixelSize: 30 * mainWindow.syFontScale
                    color: mainWindow.theme.manTextColor
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: T.tutorialPage2TipsDF
                    font.pixelSize: 14 * mainWindow.syFontScale
                    color: mainWindow.theme.secondaryTextColor
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    id: dropDown
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(500, tutorial.width * 0.55)
                    height: 45 * (tutorial.cameraEntries.length + 1)
                    color: mainWindow.theme.cardBackgroundColor
                    border.color: mainWindow.theme.cardBorderColor
                    radius: 4
                    Column {
                        anchors.fill: parent
                        Item {
                            width: parent.width
                            height: 45
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: T.tutorialCameraInput
                                font.pixelSize: 14 * mainWindow.syFontScale
                                color: mainWindow.theme.manTextColor
                            }
                            Image {
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20
                                height: 20
                                source: "qrc:/src/resources/combo_arrow_down.svg"
                            }
                        }
                        Repeater {
                            objectName: "tutorialCameraEntries"
                            model: tutorial.cameraEntries
                            Rectangle {
                                required property var modelData
                                width: dropDown.width
                                height: 45
                                color: modelData.chosen ? mainWindow.theme.tutorialMainColor : "transparent"
                                Text {
                                    anchors.left: parent.left
                                    anchors.leftMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.label
                                    font.pixelSize: 14 * mainWindow.syFontScale
                                    color: modelData.chosen ? "#ffffff" : mainWindow.theme.manTextColor
                                }
                                Image {
                                    anchors.right: parent.right
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20
                                    height: 20
                                    visible: modelData.chosen
                                    source: "qrc:/src/resources/checkboxRight.png"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    PageIndicator {
        id: indicator
        objectName: "tutorialPageIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        count: swipe.count
        currentIndex: swipe.currentIndex
        focus: tutorial.visible
        activeFocusOnTab: true
        Keys.onRightPressed: tutorial.next()
        Keys.onLeftPressed: tutorial.previous()
        delegate: Rectangle {
            required property int index
            width: 10
            height: 10
            radius: 5
            color: index === indicator.currentIndex ? mainWindow.theme.tutorialMainColor : "transparent"
            border.color: mainWindow.theme.tutorialMainColor
            border.width: 1
        }
    }

    Image {
        id: previousButton
        objectName: "tutorialPrevious"
        width: 48
        height: 48
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 24
        visible: swipe.currentIndex > 0
        source: "qrc:/src/resources/tutorial_next_btn.svg"
        sourceSize: Qt.size(96, 96)
        rotation: tutorial.LayoutMirroring.enabled ? 0 : 180
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tutorial.previous() }
    }
    Image {
        id: nextButton
        objectName: "tutorialNext"
        width: 48
        height: 48
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        source: "qrc:/src/resources/tutorial_next_btn.svg"
        sourceSize: Qt.size(96, 96)
        rotation: tutorial.LayoutMirroring.enabled ? 180 : 0
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tutorial.next() }
    }
}
