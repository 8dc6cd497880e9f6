/*
 * Checks the camera state rules as a table: each row calls one step function with a starting state
 * and its inputs, and names the expected next state and action. The step functions return their
 * result as a value, so no camera, window or thread is needed and the rows do not depend on each
 * other. One test body runs for every row, and the row's name becomes the test's name.
 */
#include "lumora/controller/camera_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace lumora::controller;

struct StepCase {
    const char* name;
    // Held as a call, so the step runs inside the test body and not while the table is being
    // built.
    std::function<CameraStep()> step;
    int next;
    CameraAction action;
    // Compared only for the two announcing actions; in rows with another action its value decides
    // nothing.
    bool loggedActive;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of the
// bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraStateTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CameraStateTest, EachEventMovesTheStateAsTheRulesSay) {
    const StepCase& c = GetParam();
    const CameraStep step = c.step();
    EXPECT_EQ(step.next, c.next);
    EXPECT_EQ(step.action, c.action);
    if (step.action == CameraAction::AnnounceStart || step.action == CameraAction::AnnounceStop) {
        EXPECT_EQ(step.loggedActive, c.loggedActive);
    }
}

using A = CameraAction;

// In the window rows 1 and 2 are running and 3 and 4 stopped, the odd number being the shown
// window. Hiding from 1 gives 4 with EmitStop when no output is on, but 2 with no action when one
// is. Ending the last output stops the cameras from 2, while in 1 the window still needs them.
// Lock and unlock leave the number alone: locking in 2 emits a stop yet stays 2, so the state
// still says what to start again at unlock. Row names must be unique and hold only letters, digits
// or underscores, as GoogleTest demands of the names the last lambda returns.
INSTANTIATE_TEST_SUITE_P(
    Rules, CameraStateTest,
    ::testing::Values(
        StepCase{"ShownFromTrayWhileStopped", [] { return startMultiCameraStep(4, true); }, 1, A::AnnounceStart, true},
        StepCase{"StartedHiddenWhileStopped", [] { return startMultiCameraStep(3, false); }, 2, A::AnnounceStart,
                 false},
        StepCase{"ShownWhileRunningForAnOutput", [] { return startMultiCameraStep(2, true); }, 1, A::None, true},
        StepCase{"StartHiddenWhileRunningHidden", [] { return startMultiCameraStep(2, false); }, 2, A::None, false},
        StepCase{"StartWhileRunningShown", [] { return startMultiCameraStep(1, false); }, 1, A::None, false},
        StepCase{"HiddenWithoutOutput", [] { return windowStateStep(1, false, false); }, 4, A::EmitStop, false},
        StepCase{"HiddenWhileRecording", [] { return windowStateStep(1, false, true); }, 2, A::None, false},
        StepCase{"ShownAgainWhileRecording", [] { return windowStateStep(2, true, true); }, 1, A::None, false},
        StepCase{"HiddenAgainWithoutOutput", [] { return windowStateStep(2, false, false); }, 4, A::EmitStop, false},
        StepCase{"ShownWhileStopped", [] { return windowStateStep(4, true, false); }, 3, A::None, false},
        StepCase{"HiddenWhileStoppedAndOutputOn", [] { return windowStateStep(3, false, true); }, 4, A::None, false},
        StepCase{"ReaderAttachesWhileStoppedHidden", [] { return outputStateStep(4, true); }, 2, A::AnnounceStart,
                 false},
        StepCase{"ReaderAttachesWhileStoppedShownGoesToTwo", [] { return outputStateStep(3, true); }, 2,
                 A::AnnounceStart, false},
        StepCase{"OutputOnWhileRunning", [] { return outputStateStep(1, true); }, 1, A::None, false},
        StepCase{"LastOutputEndsWhileHidden", [] { return outputStateStep(2, false); }, 4, A::AnnounceStop, false},
        StepCase{"LastOutputEndsWhileShown", [] { return outputStateStep(1, false); }, 1, A::None, false},
        StepCase{"OutputEndsWhileStopped", [] { return outputStateStep(3, false); }, 3, A::None, false},
        StepCase{"StopWhileRunning", [] { return stopMultiCameraStep(1, true); }, 3, A::AnnounceStop, true},
        StepCase{"StopWhileStopped", [] { return stopMultiCameraStep(4, false); }, 4, A::None, false},
        StepCase{"LockWhileRunning", [] { return suspendStep(2); }, 2, A::EmitStop, false},
        StepCase{"LockWhileStoppedHidden", [] { return suspendStep(4); }, 4, A::None, false},
        StepCase{"UnlockWhileRunning", [] { return resumeStep(1); }, 1, A::EmitStart, false},
        StepCase{"UnlockWhileStopped", [] { return resumeStep(3); }, 3, A::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
