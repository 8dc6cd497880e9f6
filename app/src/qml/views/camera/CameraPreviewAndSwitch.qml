import QtQuick

// The settings page's preview row: the current camera's picture and, beside it on wide
// windows, the camera list card. The drawer places the manual-keystone tip at mftX, mftY,
// mftW (under the picture).
Item {
    id: row

    // The row's arrangement: previewWidth, spacing and listWidth (settingsPageLogic.previewRow).
    property var arrangement: ({ previewWidth: 0, spacing: 0, listWidth: 0 })
    property bool showList: false
    property var cameraViews: null
    property var exec: null

    readonly property real mftW: arrangement.previewWidth
    readonly property real mftX: 0
    readonly property real mftY: height

    property alias preview: preview
    property alias listCard: listCard

    SingleCameraView {
        id: preview
        objectName: "singleCameraView"
        width: row.arrangement.previewWidth
        height: parent.height
        cameraViews: row.cameraViews
        exec: row.exec
    }
    CameraListView {
        id: listCard
        objectName: "cameraListCard"
        x: row.arrangement.previewWidth + row.arrangement.spacing
        width: row.arrangement.listWidth
        height: parent.height
        visible: row.showList
        cameraViews: row.cameraViews
    }
}
