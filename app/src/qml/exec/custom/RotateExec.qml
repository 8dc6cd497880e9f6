import QtQuick
import TQAnalytics 1.0
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function rotate(cameraId, value) {
        atom.exec(cameraId, { Rotate: value })
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.Rotate)
    }
}
