// When all cameras start or stop as the main window is shown or hidden and as the
// outputs come and go. Plain rules; the controller carries out the actions.
#pragma once

namespace lumora::controller {

// 1 cameras started, window shown; 2 started, hidden (running only for an output);
// 3 stopped, shown; 4 stopped, hidden.
enum CameraState { StartedActive = 1, StartedInactive = 2, StoppedActive = 3, StoppedInactive = 4 };

enum class CameraAction {
    None,
    // Logged with the flag below, then the start or stop signal.
    AnnounceStart,
    AnnounceStop,
    // The signal alone.
    EmitStart,
    EmitStop,
};

struct CameraStep {
    int next = StartedActive;
    CameraAction action = CameraAction::None;
    bool loggedActive = false;
};

CameraStep startMultiCameraStep(int state, bool active);
CameraStep stopMultiCameraStep(int state, bool active);
CameraStep windowStateStep(int state, bool active, bool outputRunning);
CameraStep outputStateStep(int state, bool outputRunning);
CameraStep suspendStep(int state);
CameraStep resumeStep(int state);

} // namespace lumora::controller
