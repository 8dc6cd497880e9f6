/*
 * Decides what a change of window or output means for the cameras, as pure functions: each step
 * takes the current state and answers with the next state, the action to carry out and the flag to
 * log. Nothing is stored or emitted here, so the caller must keep the next state and perform the
 * action itself.
 */
#include "lumora/controller/camera_state.h"

namespace lumora::controller {

namespace {

bool started(int state) {
    return state == StartedActive || state == StartedInactive;
}

int startedState(bool active) {
    return active ? StartedActive : StartedInactive;
}

int stoppedState(bool active) {
    return active ? StoppedActive : StoppedInactive;
}

} // namespace

CameraStep startMultiCameraStep(int state, bool active) {
    if (!started(state)) {
        return {startedState(active), CameraAction::AnnounceStart, active};
    }
    if (state == StartedInactive && active) {
        return {StartedActive, CameraAction::None, active};
    }
    return {state, CameraAction::None, active};
}

CameraStep stopMultiCameraStep(int state, bool active) {
    if (started(state)) {
        return {stoppedState(active), CameraAction::AnnounceStop, active};
    }
    return {state, CameraAction::None, active};
}

CameraStep windowStateStep(int state, bool active, bool outputRunning) {
    if (!started(state)) {
        return {stoppedState(active), CameraAction::None, active};
    }
    // An output still needs the cameras: they keep running behind the hidden window.
    if (outputRunning) {
        return {startedState(active), CameraAction::None, active};
    }
    return {stoppedState(active), CameraAction::EmitStop, active};
}

CameraStep outputStateStep(int state, bool outputRunning) {
    if (outputRunning) {
        if (!started(state)) {
            return {StartedInactive, CameraAction::AnnounceStart, false};
        }
        return {state, CameraAction::None, false};
    }
    // StartedActive is left alone when the output ends, because the cameras are then still wanted
    // without it; only StartedInactive, where the output alone kept them running, is stopped.
    if (state == StartedInactive) {
        return stopMultiCameraStep(state, false);
    }
    return {state, CameraAction::None, false};
}

// The state stays as it is, so that resumeStep can tell from it whether the cameras have to start
// again.
CameraStep suspendStep(int state) {
    return {state, started(state) ? CameraAction::EmitStop : CameraAction::None, false};
}

CameraStep resumeStep(int state) {
    return {state, started(state) ? CameraAction::EmitStart : CameraAction::None, false};
}

} // namespace lumora::controller
