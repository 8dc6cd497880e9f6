// The interface of one video transform. The host registers each transform with a
// unique priority id and calls it in ascending id order.
#pragma once

#include "lutransforms/frame_share_data.h"
#include "lutransforms/transform_records.h"
#include "lutransforms/transforms_export.h"

#include <opencv2/core.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace plog {
class IAppender;
}

namespace tqlu::qlm {

// Life-cycle values of ITransform::state. The host reads only kStateWorkerRunning.
enum TransformState : int32_t {
    kStateConstructed = 1,
    kStateStreamBeginning = 2,
    kStateCacheNotReady = 3,
    kStateCacheReady = 4,
    kStateWorkerRunning = 5,
    kStateWorkerFinished = 6,
    kStateProcessing = 7,
    kStateStreamEnded = 8,
    kStateDestroyed = 9,
};

class LUTRANSFORMS_API ITransform {
public:
    ITransform() = default;
    ITransform(const ITransform&) = delete;
    ITransform& operator=(const ITransform&) = delete;
    virtual ~ITransform() {
        state = kStateDestroyed;
        name.clear();
    }

    virtual void onBeginStreaming(TransformSettings& /*settings*/, _FrameShareData& /*share*/) {}
    virtual void onEndStreaming() {}
    virtual void onSwitchChanged(bool /*on*/) {}
    virtual void onPreTransform() {}
    virtual void onPostTransform() {}
    // True when the transform wrote the output; false leaves the input as the picture.
    virtual bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                         _FrameShareData& share) = 0;
    virtual bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) = 0;
    // Creates the library's logger when it has none yet; otherwise changes nothing.
    virtual void initLog(int severity, plog::IAppender* appender);

    // A start-up worker that could not set up the model says so; the host hands it on
    // once, in the share record of the next frame.
    void reportStartFailure(std::vector<std::string> missingArchives) {
        StartFailure failure;
        failure.missingArchives = std::move(missingArchives);
        report(std::move(failure));
    }
    // A picture the effect needs cannot be read; handed on the same way.
    void reportUnreadablePicture(std::string picture) {
        StartFailure failure;
        failure.unreadablePicture = std::move(picture);
        report(std::move(failure));
    }
    // Asked every frame: without a pending failure it takes no lock. The transform's name
    // is the host's to fill in.
    bool takeStartFailure(StartFailure& failure) {
        if (!startFailurePending.load())
            return false;
        const std::lock_guard lock(startFailureMutex);
        if (!startFailurePending.exchange(false))
            return false;
        failure = std::move(pendingFailure);
        pendingFailure = {};
        return true;
    }

    std::string name;
    // Written by the transform's own start-up worker while the processing thread reads it.
    std::atomic<int32_t> state{kStateConstructed};
    TRANSFORM_POWER_USAGE_LEVEL powerLevel = TRANSFORM_POWER_USAGE_NONE;
    // Set by a start-up worker too, while the processing thread reads it.
    std::atomic<bool> cacheReady{true};
    // The transform changes the pixels of its input picture; the host then never hands
    // it the caller's frame.
    bool processesInPlace = false;
    bool enabled = false;
    uint32_t id = 0;

private:
    std::mutex startFailureMutex;
    std::atomic<bool> startFailurePending{false};
    StartFailure pendingFailure;

    void report(StartFailure failure) {
        const std::lock_guard lock(startFailureMutex);
        pendingFailure = std::move(failure);
        startFailurePending.store(true);
    }
};

} // namespace tqlu::qlm
