import QtQuick
import QtTest
import MultiCamera 1.0
import EnvManager 1.0
import VideoSourceManager 1.0
import FirstLaunchHandler 1.0
import TQAnalytics 1.0
import FeatureFlag 1.0
import BGModule 1.0
import SupQmlEnums 1.0
import FilterEvent 1.0
import BaseCamera 1.0
import AICamera 1.0
import AutoCamera 1.0
import Theme 1.0
import QuickFlux 1.1

// The stand-ins answer under the program's import names and versions.
TestCase {
    name: "NativeTypeStandIns"

    AICamera { id: camera }
    AutoCamera { id: autoCamera }
    FilterEvent { id: keys }
    SignalSpy { id: listSpy; target: VideoSourceManager; signalName: "cameraListChanged" }
    SignalSpy { id: tabSpy; target: keys; signalName: "myTab" }

    function test_enumValues() {
        compare(TransformInitType.Global, 0)
        compare(TransformInitType.Keystone, 4)
        compare(TransformInitType.Algo, 5)
    }

    function test_singletonsRecordAndAnswerFromScripts() {
        MultiCamera.results = { captureToPNG: false, lastStillFailure: "No space left on device" }
        compare(MultiCamera.lastStillFailure, "")
        verify(!MultiCamera.captureToPNG("file:///tmp/a.jpg"))
        compare(MultiCamera.lastStillFailure, "No space left on device", "set by the call, as the controller does")
        verify(MultiCamera.startRecording("file:///tmp/a.mp4"))
        compare(MultiCamera.calls.map(function(c) { return c.name }), ["captureToPNG", "startRecording"])
        MultiCamera.recommendResolution = Qt.size(1920, 1080)
        compare(MultiCamera.getRecommendResolution(2), Qt.size(1920, 1080))

        VideoSourceManager.devices = [{ id: "a", description: "A", isDefault: true }]
        VideoSourceManager.gathered = false
        verify(!VideoSourceManager.getCameraListBySignal())
        VideoSourceManager.gathered = true
        verify(VideoSourceManager.getCameraListBySignal())
        compare(listSpy.count, 1)
        compare(listSpy.signalArguments[0][0][0].id, "a")

        FirstLaunchHandler.ready = { 4: true }
        verify(FirstLaunchHandler.initialize(TransformInitType.Keystone))
        verify(!FirstLaunchHandler.initialize(TransformInitType.Global))

        FeatureFlag.flags = { "quillet-gallerymode": true }
        verify(FeatureFlag.getFeatureFlags()["quillet-gallerymode"])
        EnvManager.hasBattery = true
        verify(EnvManager.isHaveBattery())
        compare(BGTool.saveBackgroundImage("file:///tmp/x.gif").error, 1)
        compare(BGTool.saveBackgroundImage("file:///tmp/beach.png").name, "beach")
        TQAnalytics.collectEvent({ EventName: "AppLaunch" })
        compare(TQAnalytics.eventNames(), ["AppLaunch"])
        verify(AppTheme.isLight)
        verify(AppDispatcher !== null)
    }

    function test_cameraItemsKeepWhatTheyAreGiven() {
        camera.switches = { ZoomMultiple: 2 }
        camera.switches = { ZoomMultiple: 1 }
        compare(camera.switchesHistory.length, 2)
        compare(camera.switchesHistory[0].ZoomMultiple, 2)
        verify(!camera.setSize(Qt.size(1280, 720), true))
        camera.deviceId = "a"
        verify(camera.setSize(Qt.size(1920, 1080), true))
        verify(!camera.setSize(Qt.size(1920, 1080), true))
        autoCamera.addAICamera(camera)
        compare(autoCamera.candidates.length, 1)
        camera.setCameraShow(false)
        verify(!camera.cameraShow)
        keys.myTab()
        compare(tabSpy.count, 1)
    }
}
