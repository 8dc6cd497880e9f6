// The entry of the old-version clean-up, run once by the first-launch worker.
#pragma once

class DezuzazRPCHandler {
public:
    DezuzazRPCHandler() = delete;

    // Removes what the two older generations left behind (class registrations,
    // camera values, program folders) and restores the cameras' own values.
    // True when every step that ran succeeded; never throws. Blocks on the
    // service calls, so it belongs on a worker thread.
    static bool uninstallQLOldVersion();
};
