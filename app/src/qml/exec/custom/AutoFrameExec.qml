import QtQuick
import TQAnalytics 1.0
import "../../constants/Constants.js" as C

QtObject {
    property QtObject atom

    function collect(name, par2) {
        var event = JSON.parse(JSON.stringify(C.ANALYTICS_TYPE[name]))
        if (par2 !== undefined)
            event.EventPar2 = par2
        TQAnalytics.collectEvent(event)
    }
    function setPart(cameraId, part) {
        atom.exec(cameraId, { AutoFrameSwitch: 1, AutoFramePartOfBody: part, GallerySwitch: 0, AutoFramingMepOpened: 0 })
    }

    function open(cameraId, intercept) {
        atom.exec(cameraId, { AutoFrameSwitch: 1 }, intercept)
        collect("AutoFrameOn")
    }
    function close(cameraId) {
        atom.exec(cameraId, { AutoFrameSwitch: 0 })
        collect("AutoFrameOff")
    }
    function set2Wide(cameraId) {
        setPart(cameraId, C.AUTOFRAMING_PART_BODY.PART_UPPER_BODY)
        collect("AutoFrameModeChange", 0)
    }
    function set2Portrait(cameraId) {
        setPart(cameraId, C.AUTOFRAMING_PART_BODY.PART_HEAD_SHOULDER)
        collect("AutoFrameModeChange", 1)
    }
    function set2Tight(cameraId) {
        setPart(cameraId, C.AUTOFRAMING_PART_BODY.PART_HEAD)
        // The analytics service knows the tight preset as 3.
        collect("AutoFrameModeChange", 3)
    }
    function set2Gallery(cameraId) {
        atom.exec(cameraId, { AutoFrameSwitch: 0, AutoFramePartOfBody: C.AUTOFRAMING_PART_BODY.GALLERY,
                              GallerySwitch: 1, AutoFramingMepOpened: 0 })
        collect("GalleryViewOn")
    }
    function openMPeople(cameraId) { atom.exec(cameraId, { AutoFrameMultiPeople: 1 }) }
    function closeMPeople(cameraId) { atom.exec(cameraId, { AutoFrameMultiPeople: 0 }) }
    function openMEPAutoFrame(cameraId, type) {
        atom.exec(cameraId, { AutoFrameSwitch: 1, AutoFramingMepOpened: 1, GallerySwitch: 0, AutoFramePartOfBody: type })
    }
    function closeMEPAutoFrame(cameraId) { atom.exec(cameraId, { AutoFrameSwitch: 0, AutoFramingMepOpened: 0 }) }
    function closeGallery(cameraId) {
        atom.exec(cameraId, { GallerySwitch: 0 })
        collect("GalleryViewOff")
    }
}
