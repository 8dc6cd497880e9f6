import QtQuick
import "../../actions"
import "../../stores"
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function restoreCameraConfig(cameraId, intercept) {
        atom.exec(cameraId, JSON.parse(JSON.stringify(C.defCameraConfig)), intercept)
        AppActions.removeCameraKeystoneInfo(cameraId)
    }
    function restoreAllCameraConfig(intercept) {
        var prefs = MainStore.appPrefs
        for (var i = 0; i < prefs.cameraNames.length; ++i)
            restoreCameraConfig(prefs.cameraList[i].id, intercept)
    }
}
