// Camera sources with scripted video inputs and a timer that fires only when told to.
#pragma once

#include "lumora/cameras/camera_manager.h"

#include <QStringList>

#include <memory>

namespace lumora::cameras::test {

// Shared between the test and the timer handed to the manager, so the counts stay readable
// whichever goes first.
struct ManualTimer {
    int created = 0;
    int starts = 0;
    std::function<void()> timeout;
    int interval = 0;

    void fire() {
        // Runs a copy, so the callback stays alive even if it replaces timeout while running.
        auto run = timeout;
        run();
    }
};

// The lambdas from sources() point back to this object: it must outlive the manager and stay in
// place, and changes to its lists show at the next call.
struct FakeSources {
    QList<CameraInput> inputs;
    QStringList sensors;
    QString friendlyName;
    QStringList friendlyAsked;
    std::shared_ptr<ManualTimer> timer = std::make_shared<ManualTimer>();

    CameraSources sources() {
        CameraSources s;
        s.videoInputs = [this] { return inputs; };
        s.sensorCameras = [this] { return sensors; };
        s.usbFriendlyName = [this](const QString& id) {
            friendlyAsked.append(id);
            return friendlyName;
        };
        auto manual = timer;
        s.timer = [manual](int interval, std::function<void()> timeout) -> std::unique_ptr<DebounceTimer> {
            struct Timer final : DebounceTimer {
                explicit Timer(std::shared_ptr<ManualTimer> m) : manual(std::move(m)) {}
                void start() override { ++manual->starts; }
                std::shared_ptr<ManualTimer> manual;
            };
            ++manual->created;
            manual->interval = interval;
            // A newly made timer overwrites the earlier callback; fire() runs the latest one.
            manual->timeout = std::move(timeout);
            return std::make_unique<Timer>(manual);
        };
        return s;
    }
};

} // namespace lumora::cameras::test
