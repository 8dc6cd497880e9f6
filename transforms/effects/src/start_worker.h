// The thread that sets up a transform's model away from the processing thread. At
// most one runs at a time, and the owner waits for it before it goes (in its own
// destructor, before its members go), so a worker never writes into a destroyed
// transform.
#pragma once

#include "lutransforms/transformer.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace tqlu::qlm {

class StartWorker {
public:
    StartWorker() = default;
    StartWorker(const StartWorker&) = delete;
    StartWorker& operator=(const StartWorker&) = delete;
    ~StartWorker() { wait(); }

    using Spawner = std::function<void(std::function<void()>)>;

    // Starts job unless the previous one is still running or a start failed since the
    // last allowRetry, and says whether it did.
    // beforeStart runs on the caller's thread once the start is decided and before the
    // job can run, so what it shows is never shown after the job's own last word.
    bool launch(std::function<void()> job, const std::function<void()>& beforeStart = {}) {
        if (failed.load() || running.exchange(true))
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
    // A failed start is not tried again on the next frame, only once the transform's
    // switch is turned on anew: a missing model then costs one attempt, not one a frame.
    void markFailed() { failed.store(true); }
    void allowRetry() { failed.store(false); }
    bool hasFailed() const { return failed.load(); }
    bool hasThread() const { return thread.joinable(); }
    // Tests run the job where they can wait for it instead of on a thread of its own.
    void setSpawner(Spawner runJob) { spawner = std::move(runJob); }

private:
    std::atomic<bool> running{false};
    std::atomic<bool> failed{false};
    std::thread thread;
    Spawner spawner;
};

// The model archives of the list (relative to the application folder) that are not there.
inline std::vector<std::string> missingArchives(std::initializer_list<const char*> archives) {
    const std::filesystem::path folder(Transformer::getAppPath());
    std::vector<std::string> missing;
    for (const char* archive : archives) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(folder / archive, error))
            missing.emplace_back(archive);
    }
    return missing;
}

// The reason of a failed start for the log: the missing archives, or that they would not load.
inline std::string startFailureReason(const std::vector<std::string>& missing) {
    if (missing.empty())
        return "the model archives are there but could not be loaded";
    std::string text = "missing model archive";
    for (const std::string& archive : missing)
        text += (&archive == &missing.front() ? " " : ", ") + archive;
    return text + " (in " + std::filesystem::path(Transformer::getAppPath()).string() + ")";
}

// After a failed start: no new attempt until the worker's allowRetry, and the host hears
// which archives were missing. Returns the reason for the transform's own log line; call
// it before that line, never inside it: a log line below the logger's level is not evaluated.
inline std::string failStart(ITransform& transform, StartWorker& worker, std::initializer_list<const char*> archives) {
    std::vector<std::string> missing = missingArchives(archives);
    std::string reason = startFailureReason(missing);
    worker.markFailed();
    transform.reportStartFailure(std::move(missing));
    return reason;
}

} // namespace tqlu::qlm
