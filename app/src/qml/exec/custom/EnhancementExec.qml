import QtQuick
import TQAnalytics 1.0
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function run(cameraId, change, eventName) {
        atom.exec(cameraId, change)
        if (eventName)
            TQAnalytics.collectEvent(C.ANALYTICS_TYPE[eventName])
    }

    function open(cameraId) { run(cameraId, { AutoSceneSwitch: 1 }, "EnhanceOn") }
    function close(cameraId) { run(cameraId, { AutoSceneSwitch: 0 }, "EnhanceOff") }
    function openBackLight(cameraId) { run(cameraId, { AutoSceneBackLight: 1 }, "BacklightEnhancementOn") }
    function closeBackLight(cameraId) { run(cameraId, { AutoSceneBackLight: 0 }, "BacklightEnhancementOff") }
    function openLowLight(cameraId) { run(cameraId, { AutoSceneLowLight: 1 }, "LowlightEnhancementOn") }
    function closeLowLight(cameraId) { run(cameraId, { AutoSceneLowLight: 0 }, "LowlightEnhancementOff") }
    function openAutoSceneColorCorrection(cameraId) {
        run(cameraId, { AutoSceneColorCorrection: 1 }, "NaturalToneOn")
    }
    function closeAutoSceneColorCorrection(cameraId) {
        run(cameraId, { AutoSceneColorCorrection: 0 }, "NaturalToneOff")
    }
    function openSkinSmoothing(cameraId) { run(cameraId, { SkinSmoothingSwitch: 1 }) }
    function closeSkinSmoothing(cameraId) { run(cameraId, { SkinSmoothingSwitch: 0 }) }
    function setSkinSmoothing(cameraId, v) { run(cameraId, { SkinSmoothing: v, SkinSmoothingSwitch: v <= 0 ? 0 : 1 }) }
    function openEyeContact(cameraId) { run(cameraId, { EyeContactSwitch: 1 }, "EyeContactOn") }
    function closeEyeContact(cameraId) { run(cameraId, { EyeContactSwitch: 0 }, "EyeContactOff") }
}
