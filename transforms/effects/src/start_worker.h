// The thread that sets up a transform's model away from the processing thread. At
// most one runs at a time, and the owner waits for it before it goes (in its own
// destructor, before its members go), so a worker never writes into a destroyed
// transform.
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

    using Spawner = std::function<void(std::function<void()>)>;

    // Starts job unless the previous one is still running, and says whether it did.
    // beforeStart runs on the caller's thread once the start is decided and before the
    // job can run, so what it shows is never shown after the job's own last word.
    bool launch(std::function<void()> job, const std::function<void()>& beforeStart = {}) {
        if (running.exchange(true))
            return false;
        if (beforeStart)
            beforeStart();
        auto body = [this, job = std::move(job)] {
            job();
            running.store(false);
        };
        if (spawner) {
            spawner(std::move(body));
            return true;
        }
        // The last job has ended, so this waits at most for its thread to finish.
        wait();
        thread = std::thread(std::move(body));
        return true;
    }
    void wait() {
        if (thread.joinable())
            thread.join();
    }
    bool isRunning() const { return running.load(); }
    bool hasThread() const { return thread.joinable(); }
    // Tests run the job where they can wait for it instead of on a thread of its own.
    void setSpawner(Spawner runJob) { spawner = std::move(runJob); }

private:
    std::atomic<bool> running{false};
    std::thread thread;
    Spawner spawner;
};

} // namespace tqlu::qlm
