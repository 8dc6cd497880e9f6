import QtQuick
import QtMultimedia
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/cameraLogic.js" as L

// The video of one tile: a video output whose sink is attached to the camera of `configId`
// while that camera is shown here, and detached otherwise.
Item {
    id: mvop

    readonly property var prefs: MainStore.appPrefs
    // The camera view manager.
    property var cameraViews: null
    property string configId: C.noneCameraID
    property int layoutSerial: -1
    property int layoutType: -1
    property string mvopName: ""
    property var videoOutputInstance: null
    // The config whose camera holds the output's sink now, and that camera's view.
    property string shownConfigId: C.noneCameraID
    property var shownView: null
    // A config's view is made anew when the camera list is rebuilt.
    readonly property var targetView: {
        void [prefs.cameraList, cameraViews ? cameraViews.configs : null, cameraViews ? cameraViews.count : 0]
        return cameraOf(configId)
    }

    readonly property bool wanted: L.sinkWanted({
        canOpenCamera: prefs.canOpenCamera,
        configId: configId,
        curPageId: prefs.curPageId,
        curLayoutType: prefs.layoutConfig ? prefs.layoutConfig.type : -1,
        layoutSerial: layoutSerial,
        layoutType: layoutType
    })

    function cameraOf(id) { return cameraViews ? cameraViews.getCameraInstance(id) : null }

    function attach() {
        var view = cameraOf(configId)
        if (videoOutputInstance && shownConfigId === configId && shownView === view)
            return
        if (videoOutputInstance && shownConfigId !== C.noneCameraID)
            detach()
        if (!videoOutputInstance)
            videoOutputInstance = outputComponent.createObject(mvop)
        if (!view)
            return
        view.addVideoSink(videoOutputInstance.videoSink)
        shownConfigId = configId
        shownView = view
    }
    function detach() {
        if (!videoOutputInstance || shownConfigId === C.noneCameraID)
            return
        // A view no longer in the manager is being destroyed; its camera drops its sinks itself.
        if (shownView && cameraOf(shownConfigId) === shownView)
            shownView.removeVideoSink(videoOutputInstance.videoSink)
        shownConfigId = C.noneCameraID
        shownView = null
    }
    function evaluate() {
        if (wanted)
            attach()
        else
            detach()
    }

    onWantedChanged: evaluate()
    onConfigIdChanged: evaluate()
    onTargetViewChanged: evaluate()
    Component.onCompleted: evaluate()
    Component.onDestruction: detach()

    Component {
        id: outputComponent
        VideoOutput {
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
        }
    }
}
