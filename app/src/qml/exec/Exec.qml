import QtQuick
import "lib"
import "custom"

// The feature-switch layer: every feature change of a camera goes through one of its
// executors (exec.zoom.setValue(cameraId, 2), exec.autoFrame.open(cameraId), ...).
Item {
    id: execRoot

    // The camera view manager, through which the layer reaches a camera's item.
    property var cameraInstanceList: null

    readonly property Constant constant: Constant {}
    readonly property Atom atom: Atom {
        constant: execRoot.constant
        cameraInstanceList: execRoot.cameraInstanceList
    }

    readonly property PanExec pan: PanExec { atom: execRoot.atom }
    readonly property ZoomExec zoom: ZoomExec { atom: execRoot.atom }
    readonly property RotateExec rotate: RotateExec { atom: execRoot.atom }
    readonly property KeystoneExec keystone: KeystoneExec { atom: execRoot.atom }
    readonly property AutoFrameExec autoFrame: AutoFrameExec { atom: execRoot.atom }
    readonly property BackgroundExec background: BackgroundExec { atom: execRoot.atom }
    readonly property EnhancementExec enhancement: EnhancementExec { atom: execRoot.atom }
    readonly property RestoreExec restore: RestoreExec { atom: execRoot.atom }
    readonly property GalleryExec gallery: GalleryExec { atom: execRoot.atom }
}
