/*
 * Searches every keystoneInterval-th frame for document corners and publishes them in the shared
 * frame data, leaving the picture alone. The detector is built on a worker thread: process()
 * launches it while nothing is initialised, Start() fills detector and then raises initialised,
 * and from then on process() uses the detector. The state value shows how far this has got.
 * preGenerateCache() runs the same initialisation on a short-lived detector and records the cache
 * as ready.
 */
#include "keystone.h"

#include "lutransforms/support/log_param.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"
#include "lutransforms/transformer.h"

#include "tqalgo/tq_keystone.h"

#include <chrono>
#include <cstdio>

namespace tqlu::qlm {

namespace {

// Counting in nanoseconds keeps the fraction that a whole millisecond count would drop: 1234567 ns
// becomes "1.23)", closing bracket included.
std::string millisText(std::chrono::steady_clock::duration elapsed) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf)",
                  static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 1e6);
    return text;
}

} // namespace

Keystone::Keystone() = default;

// The worker works on this object: it must be gone before the object is.
Keystone::~Keystone() {
    startWorker.wait();
}

// The function-local static gives the whole process one mutex, created on first use in a
// thread-safe way.
std::mutex& Keystone::startLock() {
    static std::mutex lock;
    return lock;
}

void Keystone::showState(TransformState value) {
    // 5 stays while a worker runs, so that the host's end-of-stream wait still sees it.
    if (!startWorker.isRunning())
        state = value;
}

void Keystone::onBeginStreaming(TransformSettings&, _FrameShareData&) {
    showState(kStateStreamBeginning);
    bool ready = false;
    // Both the return value and the flag it fills must be true, so a failed read counts as a cache
    // that is not ready.
    cacheReady = TransformerConfig::getInstance().getKeystoneCacheReady(ready) && ready;
    showState(cacheReady ? kStateCacheReady : kStateCacheNotReady);
}

void Keystone::onEndStreaming() {
    showState(kStateStreamEnded);
}

void Keystone::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    if (on)
        startWorker.allowRetry();
}

bool Keystone::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.keystoneStatus == 1 && settings.keystoneSwitch;
}

bool Keystone::process(cv::InputArray input, cv::OutputArray, const TransformSettings& settings,
                       _FrameShareData& share) {
    // The acquire load pairs with the release store in Start(): a thread that sees true here also
    // sees the finished detector.
    if (initialised.load(std::memory_order_acquire) && detector) {
        state = kStateProcessing;
        // The main program never stores 0; taken as every frame rather than a division by zero.
        const uint64_t interval = share.keystoneInterval > 0 ? static_cast<uint64_t>(share.keystoneInterval) : 1;
        // With an interval of 5, frames 0, 5 and 10 are searched. On the others the published
        // corners are left as they stand and only keystoneUpdated drops to false.
        if (share.frameIndex % interval != 0) {
            share.keystoneUpdated = false;
            return false;
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (input.isUMat())
            detector->Process(input.getUMat(), share.keystoneCorners);
        else
            detector->Process(input.getMat(), share.keystoneCorners);
        share.keystoneUpdated = true;
        share.keystoneFound = !share.keystoneCorners.empty();
        if (share.debugOverlay)
            share.debugItems.push_back({3, millisText(std::chrono::steady_clock::now() - t0), "Kst cost:"});
        // The result travels in share alone; false tells the caller that no output picture was
        // written.
        return false;
    }
    // One worker at a time: queued workers would only repeat the same attempt. 5 is
    // shown before the thread runs, so that the host's end-of-stream wait sees it.
    if (startWorker.launch([this] { Start(); }, [this] { state = kStateWorkerRunning; }) && settings.keystoneWaitStart)
        startWorker.wait();
    return false;
}

// Holds startLock() throughout, so instances initialise one after another. An exception derived
// from std::exception is handled as a failed start, just like an Init() that returns false.
void Keystone::Start() {
    const std::lock_guard guard(startLock());
    try {
        if (!initialised) {
            state = kStateWorkerRunning;
            LT_LOGI << "Start to init Keystone.";
            if (!hasLogger(Transformer::m_logParam)) {
                LT_LOGE << "logParam is null.";
                startWorker.markFailed();
            } else {
                // The pointer is written while initialised is still false. process() tests that
                // flag first, so it does not read detector during this assignment.
                detector = std::make_shared<TQKeystone>(*Transformer::m_logParam);
                if (detector->Init(std::filesystem::path())) {
                    initialised.store(true, std::memory_order_release);
                    LT_LOGI << "Keystone Init Succeed.";
                    cacheReady = true;
                    TransformerConfig::getInstance().setKeystoneCacheReady(true);
                } else {
                    const std::string reason = failStart(*this, startWorker, {"models/kst/TQKeystone.edat"});
                    LT_LOGE << "Keystone Init failed. " << reason;
                }
            }
        }
    } catch (const std::exception& error) {
        const std::string reason = failStart(*this, startWorker, {"models/kst/TQKeystone.edat"});
        LT_LOGE << "Keystone Init failed: " << error.what() << ". " << reason;
    }
    // 6 is shown before the next worker may start, so it never hides that worker's 5.
    state = kStateWorkerFinished;
}

void Keystone::preGenerateCache(const _LogParam& logParam) {
    LT_LOGI << "Begin to gengrate kst cache.";
    if (!hasLogger(&logParam)) {
        LT_LOGE << "logParam is null.";
        return;
    }
    // Only the effect of Init() is wanted here, so the detector is local and taken down at once;
    // the ready flag is set after success only.
    TQKeystone keystone(logParam);
    if (keystone.Init(std::filesystem::path())) {
        keystone.Uninit();
        TransformerConfig::getInstance().setKeystoneCacheReady(true);
        LT_LOGI << "Keystone preGenerateCache succesful.";
    } else {
        LT_LOGE << "Keystone preGenerateCache failed.";
    }
}

} // namespace tqlu::qlm
