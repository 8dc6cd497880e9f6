/*
 * Gives each frame its background effect, through the segmenting module once that is loaded and on
 * the whole picture until then. process() first checks the replacement picture, then either uses
 * segmenter or falls back to noSegProcessor and asks startWorker to run Start(). The flag
 * initialised hands segmenter from the worker to the frame thread: Start() sets it only after a
 * successful Init(), and process() tests it before touching segmenter.
 */
#include "background_replacement.h"

#include "lutransforms/support/log_param.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"

#include "lutransforms/transformer.h"

#include "rinvo/path_utils.h"
#include "rinvo/settings.h"
#include "rinvo/text_convert.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/tq_bkg_seg.h"

#include <chrono>
#include <filesystem>

namespace tqlu::qlm {

namespace {

constexpr int32_t kModePicture = 3;

// The cache flag of the model size the module picks for this power source.
const char* cacheKey(bool acPower) {
    return acPower ? "bkg_b" : "bkg_s";
}

// The picture of the picture mode, resolved as MakeProcessParam does, in UTF-8.
std::string resolvedPicture(const TransformSettings& settings) {
    if (Rinvo::isFile(settings.bgReplaceImage))
        return Rinvo::wideToUtf8(settings.bgReplaceImage);
    return Rinvo::wideToUtf8(Rinvo::joinPath(settings.appInfo.appPath, settings.bgReplaceImage));
}

_ReplaceParam processParam(const TransformSettings& settings) {
    _ReplaceParam param;
    MakeProcessParam(settings, param);
    return param;
}

} // namespace

// Only the picture mode resolves the path, first as given and then below the application folder. A
// missing file is logged, but its path is still passed on; process() has already turned such
// frames away through pictureUsable().
void MakeProcessParam(const TransformSettings& settings, _ReplaceParam& param) {
    std::wstring image = settings.bgReplaceImage;
    if (settings.bgReplaceType == kModePicture && !Rinvo::isFile(image)) {
        image = Rinvo::joinPath(settings.appInfo.appPath, image);
        if (!Rinvo::isFile(image)) {
            LT_LOGE << "image path not exist, path: " << Rinvo::wideToUtf8(image);
        }
    }
    param.mode = settings.bgReplaceType;
    param.imagePath = Rinvo::wideToUtf8(image);
    param.blurRatio = settings.bgReplaceBlurRatio;
}

BackgroudReplacement::~BackgroudReplacement() {
    // The worker writes segmenter, so it must have ended before the module is released.
    waitForWorker();
    segmenter.reset();
    noSegProcessor.reset();
}

std::mutex& BackgroudReplacement::startLock() {
    static std::mutex lock;
    return lock;
}

void BackgroudReplacement::onBeginStreaming(TransformSettings& settings, _FrameShareData&) {
    state = kStateStreamBeginning;
    cacheReady = false;
    bool ready = false;
    // The flag is kept per power source, because the key depends on it. When the lookup fails,
    // cacheReady stays false.
    if (TransformerConfig::getInstance().getBkgCacheReady(cacheKey(settings.sysInfo.acPower), ready))
        cacheReady = ready;
    state = cacheReady ? kStateCacheReady : kStateCacheNotReady;
}

void BackgroudReplacement::onEndStreaming() {
    state = kStateStreamEnded;
}

void BackgroudReplacement::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    // Switching on clears both kinds of refusal, the failed start and the unreadable picture.
    // Switching off changes neither.
    if (on) {
        startWorker.allowRetry();
        pictureCheck.retry();
    }
}

bool BackgroudReplacement::pictureUsable(const TransformSettings& settings) {
    const bool usable = pictureCheck.usable(resolvedPicture(settings));
    std::string refused;
    // This runs on every frame in picture mode, but takeRefusal() yields each refusal once, so the
    // user gets one report.
    if (pictureCheck.takeRefusal(refused))
        reportUnreadablePicture(refused);
    return usable;
}

bool BackgroudReplacement::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.bgReplaceStatus == 1 && settings.bgReplaceSwitch;
}

bool BackgroudReplacement::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                                   _FrameShareData& share) {
    // Without its picture the effect would show the camera's frame, or the module would
    // try the file again on every frame: the frame passes and the user is told once.
    if (settings.bgReplaceType == kModePicture && !pictureUsable(settings))
        return false;
    // The order of the two tests matters: until initialised is true, the worker may still be
    // assigning segmenter. The acquire load pairs with the release store in Start() and makes the
    // finished module visible here.
    if (initialised.load(std::memory_order_acquire) && segmenter) {
        // Set here rather than by the worker: the host reads the flag on this thread.
        cacheReady = true;
        state = kStateProcessing;
        const auto t0 = std::chrono::steady_clock::now();
        const _ReplaceParam param = processParam(settings);
        bool done = false;
        // The module is called with the input's own kind of matrix, so a GPU frame is not
        // downloaded for it here.
        if (input.isUMat()) {
            cv::UMat composed;
            done = segmenter->Process(input.getUMat(), param, composed);
            output.assign(composed);
        } else {
            cv::Mat composed;
            done = segmenter->Process(input.getMat(), param, composed);
            output.assign(composed);
        }
        if (done && share.debugOverlay) {
            const auto elapsed = std::chrono::steady_clock::now() - t0;
            const double millis = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1e6;
            share.debugItems.push_back({3, Rinvo::stringf("%.2lf)", millis), "BkgSeg cost:"});
        }
        return done;
    }

    // While the module loads the whole frame gets the effect, which keeps the room hidden.
    // A failed start is tried again on the next switch-on only, and every failure is
    // reported, so the user is told each time and the switch goes off.
    const bool done = processWithoutSegmenter(input, output, settings);
    // Comes after the fallback has composed this frame, so loading does not hold the frame back
    // unless bgReplaceWaitStart is set.
    if (!initialised.load(std::memory_order_acquire))
        startWorker.launch([this] { Start(); });
    if (settings.bgReplaceWaitStart) {
        // Blocks until the attempt ends. This frame keeps the whole-picture effect, and the next
        // one can use the segmenter.
        waitForWorker();
        if (initialised.load(std::memory_order_acquire))
            cacheReady = true;
    }
    return done;
}

bool BackgroudReplacement::processWithoutSegmenter(cv::InputArray input, cv::OutputArray output,
                                                   const TransformSettings& settings) {
    // Created on first use and kept apart from segmenter, so frames can be composed while the
    // worker is still initialising the other object. Init() is not called on it here.
    if (!noSegProcessor) {
        noSegProcessor = hasLogger(Transformer::m_logParam) ? std::make_shared<TQBkgSeg>(*Transformer::m_logParam)
                                                            : std::make_shared<TQBkgSeg>();
    }
    const _ReplaceParam param = processParam(settings);
    bool done = false;
    // The setting decides here, not the kind of the input as in the segmenter path.
    if (settings.sysInfo.bUseOpenCL) {
        cv::UMat composed;
        done = noSegProcessor->ProcessWithNoSeg(input.getUMat(), param, composed);
        output.assign(composed);
    } else {
        cv::Mat composed;
        done = noSegProcessor->ProcessWithNoSeg(input.getMat(), param, composed);
        output.assign(composed);
    }
    return done;
}

void BackgroudReplacement::waitForWorker() {
    startWorker.wait();
}

void BackgroudReplacement::Start() {
    const std::lock_guard lock(startLock());
    // Tested under the lock, so an attempt that waited for a successful one does not replace its
    // segmenter.
    if (initialised.load(std::memory_order_acquire))
        return;
    state = kStateWorkerRunning;
    LT_LOGI << "Start to init BackgroudReplacement.";
    if (!hasLogger(Transformer::m_logParam)) {
        LT_LOGE << "logParam is null.";
        failedStarts.fetch_add(1);
        failStart(*this, startWorker,
                  {"models/bkg/TQBkgSeg.edat", "models/bkg/TQYXSeg-b.edat", "models/bkg/TQYXSeg-s.edat"});
    } else {
        // Assigned before Init() runs, so a non-null segmenter does not mean that the module is
        // ready; only initialised says that.
        segmenter = std::make_shared<TQBkgSeg>(*Transformer::m_logParam);
        if (segmenter->Init(std::filesystem::path())) {
            // Must stay after Init(): the release store publishes everything the initialisation
            // wrote to the thread that reads the flag.
            initialised.store(true, std::memory_order_release);
            // A success clears the count, so failedStarts tells how many attempts have failed
            // since the last one that worked.
            failedStarts.store(0);
            LT_LOGI << "BackgroudReplacement Init Succeed.";
            // Recorded for the current power source, so that the next onBeginStreaming() under the
            // same source finds the cache ready.
            TransformerConfig::getInstance().setBkgCacheReady(cacheKey(Transformer::m_algoParam->sysInfo.bACPower),
                                                              true);
        } else {
            failedStarts.fetch_add(1);
            const std::string reason =
                failStart(*this, startWorker,
                          {"models/bkg/TQBkgSeg.edat", "models/bkg/TQYXSeg-b.edat", "models/bkg/TQYXSeg-s.edat"});
            LT_LOGE << "BackgroudReplacement Init failed. " << reason;
        }
    }
    // Reached after success and failure alike; this state says only that the attempt is over.
    state = kStateWorkerFinished;
}

void BackgroudReplacement::preGenerateCache(const _AlgoParam& algoParam, const _LogParam& logParam) {
    LT_LOGI << "Begin to gengrate bkg cache.";
    if (!hasLogger(&logParam)) {
        LT_LOGE << "logParam is null.";
        return;
    }
    // A temporary module is initialised just for the cache and let go again. The flag is written
    // only after Init() succeeded, since onBeginStreaming() relies on it.
    TQBkgSeg module(logParam);
    if (module.Init(std::filesystem::path())) {
        module.Uninit();
        TransformerConfig::getInstance().setBkgCacheReady(cacheKey(algoParam.sysInfo.bACPower), true);
        LT_LOGI << "BackgroudReplacement preGenerateCache succesful.";
    } else {
        LT_LOGE << "BackgroudReplacement preGenerateCache failed.";
    }
}

} // namespace tqlu::qlm
