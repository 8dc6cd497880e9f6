import QtQuick
import TQAnalytics 1.0
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function open(cameraId) {
        atom.exec(cameraId, { GallerySwitch: 1 })
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.GalleryViewOn)
    }
    function close(cameraId) {
        atom.exec(cameraId, { GallerySwitch: 0 })
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.GalleryViewOff)
    }
}
