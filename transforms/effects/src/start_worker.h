// The thread that sets up a transform's model away from the processing thread. At
// most one runs at a time, and the owner waits for it before it goes, so a worker
// never writes into a destroyed transform.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace tqlu::qlm {

class StartWorker {
public:
    StartWorker() = default;
    StartWorker(const StartWorker&) = delete;
    StartWorker& operator=(const StartWorker&) = delete;
    ~StartWorker() { wait(); }

    // Starts job unless the previous one is still running.
    void launch(std::function<void()> job) {
        if (running.exchange(true))
            return;
        wait();
        thread = std::thread([this, job = std::move(job)] {
            job();
            running.store(false);
        });
    }
    void wait() {
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> running{false};
    std::thread thread;
};

} // namespace tqlu::qlm
