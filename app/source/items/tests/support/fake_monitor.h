// A control monitor that records its life and lets a test play a change made by
// another application.
#pragma once

#include "lumora/camera/control_monitor.h"

#include <atomic>

namespace lumora::items::test {

struct MonitorLog {
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<camera::ControlNotify*> sink{nullptr};
};

class FakeMonitor final : public camera::ControlMonitor {
public:
    explicit FakeMonitor(MonitorLog& log) : log(log) {}
    int addSubscription(const camera::Guid&, std::uint32_t) override { return camera::kOk; }
    int start() override {
        ++log.starts;
        return camera::kOk;
    }
    int stop() override {
        ++log.stops;
        return camera::kOk;
    }
    void shutdown() override {}

private:
    MonitorLog& log;
};

inline camera::MonitorFactory monitorFactoryOf(MonitorLog& log) {
    return [&log](const std::string&, camera::ControlNotify& sink, int& status) {
        log.sink = &sink;
        status = camera::kOk;
        return std::make_unique<FakeMonitor>(log);
    };
}

} // namespace lumora::items::test
