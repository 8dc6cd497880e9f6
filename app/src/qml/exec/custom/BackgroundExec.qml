import QtQuick
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function setBGReplaceSwitch(cameraId, v) { atom.exec(cameraId, { BGReplaceSwitch: v }) }
    function setBGReplaceType(cameraId, v) { atom.exec(cameraId, { BGReplaceType: v }) }
    function setBGReplaceImage(cameraId, v) { atom.exec(cameraId, { BGReplaceImage: v }) }
    function setBGReplaceBlurRatio(cameraId, v) { atom.exec(cameraId, { BGReplaceBlurRatio: v }) }
    function closeBackground(cameraId) { atom.exec(cameraId, { BGReplaceSwitch: 0, BlurMepOpened: 0 }) }
    function openBlur(cameraId) {
        atom.exec(cameraId, { BGReplaceSwitch: 1, BGReplaceType: C.BACKGROUD_TRANSFORM_TYPE.BACKGROUD_BLUR })
    }
    function openMEPBlur(cameraId) {
        atom.exec(cameraId, { BGReplaceSwitch: 1, BGReplaceType: C.BACKGROUD_TRANSFORM_TYPE.BACKGROUD_BLUR,
                              BlurMepOpened: 1 })
    }
    function setBackgroundImage(cameraId, image) {
        atom.exec(cameraId, { BGReplaceSwitch: 1, BGReplaceType: C.BACKGROUD_TRANSFORM_TYPE.BACKGROUD_REPLACE,
                              BGReplaceImage: image })
    }
}
