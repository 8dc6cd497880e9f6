import QtQuick
import Qt5Compat.GraphicalEffects

// A picture, recoloured wholly to `colorizationColor` unless `isAddEffect` is false.
Item {
    id: view

    property url icon
    property color colorizationColor: mainWindow.theme.manTextColor
    property bool isAddEffect: true

    implicitWidth: 20
    implicitHeight: 20

    Image {
        id: picture
        anchors.fill: parent
        source: view.icon
        sourceSize: Qt.size(view.width * 2, view.height * 2)
        fillMode: Image.PreserveAspectFit
        mipmap: true
        visible: !view.isAddEffect
    }
    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: view.colorizationColor
        visible: view.isAddEffect
    }
}
