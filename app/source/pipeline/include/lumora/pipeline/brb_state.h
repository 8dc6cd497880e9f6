// The stages of the be-right-back mode, one set of values for the frame processing
// (which ends its camera's stream) and the canvas (which freezes the last picture).
#pragma once

enum BrbState : int {
    BrbOff = 0,
    // Asked for: the processing emits one more frame, the canvas prepares its picture.
    BrbStarting = 1,
    // The processing has ended its stream and emits nothing.
    BrbStreamEnded = 2,
    // The canvas sends its frozen picture.
    BrbShowing = 3,
};
