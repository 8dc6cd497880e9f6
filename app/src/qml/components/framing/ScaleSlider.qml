import QtQuick
import QtQuick.Controls
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/framingLogic.js" as F

// A camera setting between 0 and 1 on a 0..10 slider; right-to-left layouts turn the slider
// round so that the strong end stays where the reader's eye ends.
Item {
    id: scale

    property string sliderLabel: ""
    property string bindSliderValue: ""
    property string camId: ""
    property real parentWidth: 0
    // Called with the camera id and the new value 0..1.
    property var moveHandle: null
    property string directionLabel: "top"
    property bool fullWidth: true
    property bool mirror: !!mainWindow.mirror
    property bool isShowNum: false
    property real sliderValue: -1
    property real stepSizeArg: 1
    property int snapModeArg: Slider.NoSnap
    required property bool enableBtn
    property alias slider: slider

    signal release(real value)

    readonly property bool labelOnTop: directionLabel === "top"
    // A stored 0 is a value too, so only a missing key falls back to the default.
    readonly property real storedValue: {
        var record = (MainStore.appPrefs.cameraList, U.getCameraConfig(camId))
        var v = record && record.config ? record.config[bindSliderValue] : undefined
        return v !== undefined ? v : (C.defCameraConfig[bindSliderValue] || 0)
    }

    function moved(position) {
        var value = F.scaleSliderValue(position, mirror)
        if (value === sliderValue)
            return
        sliderValue = value
        if (typeof moveHandle === "function")
            moveHandle(camId, value)
    }

    enabled: enableBtn
    width: F.scaleSliderWidth(fullWidth, parentWidth, labelOnTop, label.implicitWidth)
    implicitHeight: labelOnTop ? label.implicitHeight + 4 + sliderBox.height : Math.max(label.implicitHeight, sliderBox.height)

    Text {
        id: label
        y: scale.labelOnTop ? 0 : (scale.height - height) / 2
        text: scale.sliderLabel
        font.pixelSize: 14 * mainWindow.syFontScale
        color: scale.enabled ? mainWindow.theme.manTextColor : mainWindow.theme.disabledTextColor
    }
    Item {
        id: sliderBox
        x: scale.labelOnTop ? 0 : label.implicitWidth + 24
        y: scale.labelOnTop ? label.implicitHeight + 4 : 0
        width: scale.width - x
        height: slider.implicitHeight + (scale.isShowNum ? marks.height : 0)
        Slider {
            id: slider
            width: parent.width
            from: 0
            to: 10
            stepSize: scale.stepSizeArg
            snapMode: scale.snapModeArg
            rotation: scale.mirror ? 180 : 0
            value: F.scaleSliderPosition(scale.storedValue, scale.mirror)
            onMoved: scale.moved(value)
            onPressedChanged: if (!pressed) scale.release(value)
        }
        Item {
            id: marks
            visible: scale.isShowNum
            anchors.top: slider.bottom
            width: slider.width
            height: 16
            Repeater {
                model: ["0", "5", "10"]
                Text {
                    required property string modelData
                    required property int index
                    x: index * (marks.width - width) / 2
                    text: modelData
                    font.pixelSize: 12 * mainWindow.syFontScale
                    color: mainWindow.theme.secondaryTextColor
                }
            }
        }
    }
}
