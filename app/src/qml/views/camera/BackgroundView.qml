import QtQuick
import QtQuick.Controls
import BGModule 1.0
import TQAnalytics 1.0
import Theme 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/backgroundLogic.js" as B
import "qrc:/src/qml/util/uiLogic.js" as L

// The background card: off, blur, the built-in pictures and the user's own, for one camera.
Item {
    id: panel

    readonly property var prefs: MainStore.appPrefs
    property string camId: prefs.curCameraId
    property var exec: null
    property var cameraViews: null
    property var modelCache: null
    // Opens the file chooser: openChooseFileDialog(callback).
    property var dialogs: null
    property var closeKeystonePop: null

    readonly property var bgData: prefs.bgData
    readonly property var initData: C.backgroundInitData
    property int bgIndex: 0
    readonly property var record: { prefs.cameraList; return U.getCameraConfig(camId) }
    readonly property var config: record && record.config ? record.config : ({})
    readonly property string bgImage: config.BGReplaceImage || ""
    readonly property bool bgReplaceSwitch: !!config.BGReplaceSwitch
    readonly property int bgReplaceType: config.BGReplaceType === undefined ? B.TYPE_BLUR : config.BGReplaceType
    readonly property var cameraInstance: cameraViews ? cameraViews.getCameraInstance(camId) : null
    readonly property bool isSupportMEP: cameraInstance ? !!cameraInstance.isSupportMEP : false
    readonly property bool useMEP: !!prefs.featureFlags["quillet-mepbackgroundblur"] && isSupportMEP
    readonly property bool enableBtn: !prefs.isBRB
    readonly property int compHeight: column.implicitHeight + 40
    property bool modelFilled: false
    property alias backgroundModel: backgroundModel
    property alias tileRepeater: tileRepeater
    property alias addTile: addTile
    property alias blurSlider: blurSlider

    onCompHeightChanged: AppActions.setBackgroundCompHeignt(compHeight)
    onConfigChanged: syncSelection()
    Component.onCompleted: {
        AppActions.setBackgroundCompHeignt(compHeight)
        if (prefs.canOpenCamera)
            fillModel()
    }
    Connections {
        target: panel.prefs
        function onCanOpenCameraChanged() {
            if (panel.prefs.canOpenCamera && !panel.modelFilled)
                panel.fillModel()
        }
    }

    ListModel { id: backgroundModel }

    function fillModel() {
        backgroundModel.clear()
        ;(bgData || []).forEach(function(r) { backgroundModel.append(U.clone(r)) })
        modelFilled = true
        syncSelection()
    }

    function syncSelection() {
        var tile = B.selectedTile(bgData, config, bgIndex)
        bgIndex = tile.index
        if (tile.turnOff && exec)
            exec.background.closeBackground(camId)
    }

    function collect(index) {
        var event = U.clone(C.ANALYTICS_TYPE.BackgroundChange)
        event.EventPar2 = B.eventValue(index)
        TQAnalytics.collectEvent(event)
    }

    function select(index, image) {
        if (!prefs.isBackgroundModelReady && modelCache && typeof modelCache.checkBackgroundCache === "function") {
            AppActions.setBackgroundData({ bgIdx: index, bgImg: image })
            modelCache.checkBackgroundCache(function(bgIdx, bgImg) { panel.apply(bgIdx, bgImg) })
        } else {
            apply(index, image)
        }
        collect(index)
    }

    function apply(index, image) {
        console.log("bgIdx:", index, "bgImg:", image)
        if (!exec)
            return
        bgIndex = index
        if (index === B.TILE_OFF)
            exec.background.closeBackground(camId)
        else if (index === B.TILE_BLUR)
            useMEP ? exec.background.openMEPBlur(camId) : exec.background.openBlur(camId)
        else
            exec.background.setBackgroundImage(camId, image)
        if (index >= B.TILE_BLUR && typeof closeKeystonePop === "function")
            closeKeystonePop()
    }

    function addPicture(url) {
        var saved = BGTool.saveBackgroundImage(String(url))
        if (!saved || saved.error) {
            AppActions.showDialog({ type: "icon", titleText: T.dialogImageError, contentText: T.dialogImageErrorText,
                                    parentView: addTile, offsetX: -100, offsetY: 0 })
            console.log("Uploaded file is not a valid image. Only JPG, JPEG and PNG files within 5MB are allowed.")
            return
        }
        var entry = { id: prefs.bgId, name: saved.name, icon: saved.icon, image: saved.image, system: 0 }
        console.log("Add new bg:", JSON.stringify(entry))
        backgroundModel.append(entry)
        AppActions.setBgData((bgData || []).concat([entry]))
        AppActions.setBgId(prefs.bgId + 1)
        bgIndex = backgroundModel.count - 1
        if (exec)
            exec.background.setBackgroundImage(camId, entry.image)
    }

    function askDelete(index, tileItem) {
        var entry = backgroundModel.get(index)
        AppActions.showDialog({
            type: "dialog", titleShow: false, textFormat: Text.RichText,
            contentText: T.askTextTips + " <b>" + L.escapeRichText(entry.name) + "</b> ?",
            negativeButtonShow: false, affirmativeText: T.deleteStr, closeButtonShow: true,
            parentView: tileItem, offsetX: -60, offsetY: -100,
            affirmativeFunc: function() { panel.deletePicture(index) }
        })
    }

    function deletePicture(index) {
        var entry = U.clone(backgroundModel.get(index))
        if (!entry || !B.isUserPicture(entry))
            return
        if (bgIndex === index) {
            bgIndex = B.TILE_OFF
            if (exec)
                exec.background.closeBackground(camId)
        }
        BGTool.removeBackgroundImage(entry.icon)
        BGTool.removeBackgroundImage(entry.image)
        var list = (bgData || []).filter(function(r) { return r.id !== entry.id })
        console.log("Delete bg:", JSON.stringify(entry))
        AppActions.setBgData(list)
        backgroundModel.remove(index)
        bgIndex = B.indexAfterDelete(bgIndex, index)
        if (!exec)
            return
        B.camerasUsing(prefs.cameraList, entry.image).forEach(function(id) {
            exec.background.setBGReplaceSwitch(id, 0)
            exec.background.setBGReplaceType(id, B.TYPE_BLUR)
            exec.background.setBGReplaceImage(id, "")
        })
    }

    Column {
        id: column
        x: 20
        y: 20
        width: panel.width - 40
        spacing: 12

        Text {
            text: T.background
            font.pixelSize: 16 * mainWindow.syFontScale
            font.weight: Font.DemiBold
            color: mainWindow.theme.manTextColor
        }

        Row {
            spacing: 12
            visible: panel.bgReplaceSwitch && panel.bgReplaceType === B.TYPE_BLUR && !panel.useMEP
            ScaleSlider {
                id: blurSlider
                objectName: "blurSlider"
                sliderLabel: T.blur
                bindSliderValue: "BGReplaceBlurRatio"
                camId: panel.camId
                parentWidth: column.width
                directionLabel: "left"
                snapModeArg: Slider.SnapAlways
                enableBtn: panel.enableBtn
                moveHandle: function(id, value) { if (panel.exec) panel.exec.background.setBGReplaceBlurRatio(id, value) }
                MyToolTip { text: T.disabledForBrb; disabled: panel.enableBtn }
            }
        }

        Flow {
            id: tiles
            width: parent.width
            spacing: 8
            // Four to a row in a narrow card; a wide card keeps tiles at a picture-like size.
            readonly property real tileWidth: Math.min((width - 3 * spacing) / 4, 110)

            Repeater {
                id: tileRepeater
                model: backgroundModel
                delegate: Item {
                    id: tile
                    objectName: "backgroundTile" + index
                    readonly property bool selected: index === panel.bgIndex
                    property bool touched: false
                    readonly property bool showDelete: B.isUserPicture(model) && (hover.hovered || touched)
                    property alias deleteBadge: badge
                    width: tiles.tileWidth
                    height: picture.height + name.implicitHeight + 6
                    enabled: panel.enableBtn
                    Accessible.role: Accessible.Button
                    Accessible.name: name.text

                    Rectangle {
                        id: picture
                        width: parent.width
                        height: width * 68 / 120
                        radius: 4
                        color: index === 0 ? AppTheme.colorWhite : "transparent"
                        border.width: 2
                        border.color: tile.selected || hover.hovered ? mainWindow.theme.themeColor : "#CCCCCC"
                        Image {
                            anchors.fill: parent
                            anchors.margins: 2
                            source: B.iconUrl(model.icon)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        id: name
                        anchors.top: picture.bottom
                        anchors.topMargin: 6
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: B.tileName(model, panel.initData)
                        font.pixelSize: 12 * mainWindow.syFontScale
                        color: mainWindow.theme.manTextColor
                    }
                    HoverHandler { id: hover }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (!tile.selected)
                                panel.select(index, model.image)
                        }
                        onPressed: function(mouse) {
                            if (mouse.source !== Qt.MouseEventNotSynthesized) {
                                tile.touched = true
                                touchTimer.restart()
                            }
                        }
                    }
                    Image {
                        id: badge
                        objectName: "deleteBadge"
                        visible: tile.showDelete
                        anchors.right: picture.right
                        anchors.top: picture.top
                        anchors.margins: -6
                        width: 20
                        height: 20
                        source: "qrc:/src/resources/Camera/delete.png"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: panel.askDelete(index, tile)
                        }
                    }
                    Timer {
                        id: touchTimer
                        interval: 5000
                        onTriggered: tile.touched = false
                    }
                    MyToolTip { text: T.disabledForBrb; disabled: panel.enableBtn }
                }
            }

            Item {
                id: addTile
                objectName: "addBackgroundTile"
                width: tiles.tileWidth
                height: tiles.tileWidth * 68 / 120 + addText.implicitHeight + 6
                enabled: panel.enableBtn
                Accessible.role: Accessible.Button
                Accessible.name: T.addNew
                Rectangle {
                    id: addBox
                    width: parent.width
                    height: width * 68 / 120
                    radius: 4
                    color: "transparent"
                    border.width: 2
                    border.color: addHover.hovered ? mainWindow.theme.themeColor : "#CCCCCC"
                    Image {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        source: "qrc:/src/resources/Camera/add_new.png"
                    }
                }
                Text {
                    id: addText
                    anchors.top: addBox.bottom
                    anchors.topMargin: 6
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: T.addNew
                    font.family: "Forma DJR Micro"
                    font.pixelSize: 12 * mainWindow.syFontScale
                    color: mainWindow.theme.manTextColor
                }
                HoverHandler { id: addHover }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (panel.dialogs)
                            panel.dialogs.openChooseFileDialog(function(url) { panel.addPicture(url) })
                    }
                }
                MyToolTip { text: T.disabledForBrb; disabled: panel.enableBtn }
            }
        }
    }
}
