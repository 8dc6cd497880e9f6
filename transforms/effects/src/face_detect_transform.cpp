#include "face_detect_transform.h"

#include "lutransforms/support/algo_params.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace tqlu::qlm {

namespace {

// Detector set-ups are serialised across all instances of the process.
std::mutex& startMutex() {
    static std::mutex mutex;
    return mutex;
}

// The frame of the latest detection of any instance, for the debug overlay only.
std::atomic<int64_t> latestDetectionFrame{0};

constexpr int kNoWish = 9999;

bool groupActive(int32_t status, bool on) {
    return status == 1 && on;
}

// One bit per feature group that wants faces.
unsigned activeGroups(const TransformSettings& s) {
    return (groupActive(s.autoFrameStatus, s.autoFrameSwitch) ? 1u : 0u) |
           (groupActive(s.galleryStatus, s.gallerySwitch) ? 2u : 0u) |
           (groupActive(s.autoSceneStatus, s.autoSceneSwitch) ? 4u : 0u) |
           (groupActive(s.skinSmoothingStatus, s.skinSmoothingSwitch) ? 8u : 0u) |
           (groupActive(s.autoCameraStatus, s.autoCameraSwitch) ? 16u : 0u);
}

bool alignmentWanted(const TransformSettings& s) {
    return groupActive(s.autoCameraStatus, s.autoCameraSwitch) ||
           groupActive(s.skinSmoothingStatus, s.skinSmoothingSwitch);
}

} // namespace

FaceDetectTransform::FaceDetectTransform(FaceDetectorFactory detectorFactory, SteadyClock steadyClock,
                                         const _LogParam* log)
    : factory(std::move(detectorFactory)), clock(std::move(steadyClock)), logParam(log) {}

FaceDetectTransform::~FaceDetectTransform() = default;

const _LogParam* FaceDetectTransform::currentLogParam() const {
    return logParam ? logParam : logParamForTransforms;
}

bool FaceDetectTransform::isEnabled(const TransformSettings& s, const _FrameShareData&) {
    return groupActive(s.autoFrameStatus, s.autoFrameSwitch) || groupActive(s.galleryStatus, s.gallerySwitch) ||
           groupActive(s.autoSceneStatus, s.autoSceneSwitch) ||
           groupActive(s.skinSmoothingStatus, s.skinSmoothingSwitch) ||
           groupActive(s.autoCameraStatus, s.autoCameraSwitch);
}

void FaceDetectTransform::resetTiming() {
    adaptCountdown = 5;
    detectCount = 0;
    detectTicks = 0;
    detectStartTick = 0;
    intervalAdapted = false;
}

void FaceDetectTransform::onBeginStreaming(TransformSettings&, _FrameShareData&) {
    resetTiming();
    state = kStateStreamBeginning;
    bool ready = false;
    TransformerConfig::getInstance().getFaceDACacheReady(ready);
    cacheReady = ready;
    state = ready ? kStateCacheReady : kStateCacheNotReady;
}

void FaceDetectTransform::onEndStreaming() {
    state = kStateStreamEnded;
}

void FaceDetectTransform::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    if (on) {
        resetTiming();
        worker.allowRetry();
    }
}

int FaceDetectTransform::chooseInterval(const TransformSettings& s, int recommended) {
    const std::pair<bool, int32_t> wishes[] = {
        {groupActive(s.autoFrameStatus, s.autoFrameSwitch), s.autoFrameFaceInterval},
        {groupActive(s.galleryStatus, s.gallerySwitch), s.galleryFaceInterval},
        {groupActive(s.autoSceneStatus, s.autoSceneSwitch), s.autoSceneFaceInterval},
        {groupActive(s.skinSmoothingStatus, s.skinSmoothingSwitch), s.skinSmoothingFaceInterval},
        {groupActive(s.autoCameraStatus, s.autoCameraSwitch), s.autoCameraFaceInterval},
    };
    int interval = kNoWish;
    for (const auto& [active, wish] : wishes)
        if (active && wish != 0)
            interval = std::min(interval, static_cast<int>(wish));
    if (interval >= kNoWish || interval < 1)
        return recommended;
    return std::min(interval, 60);
}

int FaceDetectTransform::recommendInterval(double meanMillis) {
    const int whole = static_cast<int>(meanMillis);
    const int interval = 10 * (whole / 5);
    return std::clamp(interval, 20, 60);
}

void FaceDetectTransform::waitForWorker() {
    worker.wait();
}

bool FaceDetectTransform::process(cv::InputArray input, cv::OutputArray, const TransformSettings& settings,
                                  _FrameShareData& share) {
    share.facesUpdated = false;
    // A feature that wants faces and was just switched on may try a failed start again,
    // though the transform itself stayed on for another one.
    const unsigned groups = activeGroups(settings);
    if ((groups & ~lastGroups) != 0)
        worker.allowRetry();
    lastGroups = groups;
    if (!initialised.load(std::memory_order_acquire)) {
        // While one worker sets up the detector, later frames wait for its result
        // instead of queueing more workers behind the lock.
        worker.launch([this] { Start(); });
        return false;
    }
    state = kStateProcessing;
    alignFaces = trackFaces = alignmentWanted(settings);

    const cv::Size size = input.size();
    if (size != frameSize) {
        share.faces.clear();
        share.framedFaces.clear();
        LT_LOGI << "change resolution (" << frameSize.width << "," << frameSize.height << ") to (" << size.width << ","
                << size.height << ")";
        frameSize = size;
    }

    const int interval = chooseInterval(settings, recommendedInterval);
    share.faceInterval = interval;
    if (share.frameIndex % static_cast<uint64_t>(interval) == 0) {
        detectStartTick = clock();
        detectFaces(input, share);
        if (detectStartTick != 0) {
            ++detectCount;
            detectTicks += clock() - detectStartTick;
            detectStartTick = 0;
        }
        --adaptCountdown;
        if (!intervalAdapted && adaptCountdown <= 0) {
            const double mean = detectCount == 0 ? 0.0 : static_cast<double>(detectTicks) / 1e9 / detectCount * 1000.0;
            LT_LOGI << "Face Detection time :" << mean;
            recommendedInterval = recommendInterval(mean);
            intervalAdapted = true;
            adaptCountdown = 5;
            LT_LOGI << "Recommend Face Detection Interval:" << recommendedInterval;
        }
    }

    if (share.debugOverlay) {
        char text[96];
        std::snprintf(text, sizeof text, "%d, align:%d, track:%d", interval, alignFaces ? 1 : 0, trackFaces ? 1 : 0);
        share.debugItems.push_back({3, std::string(text), "Interval"});
        if (share.facesUpdated)
            latestDetectionFrame.store(static_cast<int64_t>(share.frameIndex), std::memory_order_relaxed);
        std::snprintf(text, sizeof text, "%lu faces on frame %lld", static_cast<unsigned long>(share.faces.size()),
                      static_cast<long long>(latestDetectionFrame.load(std::memory_order_relaxed)));
        share.debugItems.push_back({3, std::string(text), "Detect"});
    }
    return false;
}

_FaceData FaceDetectTransform::toFaceData(const _FaceInfo& info, bool aligned, uint64_t frameIndex) {
    const _FaceBox& box = info.alignBox;
    _FaceData face;
    face.x = static_cast<int32_t>(box.x1);
    face.y = static_cast<int32_t>(box.y1);
    face.width = static_cast<int32_t>(box.x2 - box.x1);
    face.height = static_cast<int32_t>(box.y2 - box.y1);
    face.landmarks = info.landmarks;
    face.frameIndex = frameIndex;
    if (aligned) {
        // Aligned landmarks stop at the brows: grow the box upwards over the forehead.
        int grow = static_cast<int>(std::floor(static_cast<float>(face.height) * 0.35));
        if (grow > face.y)
            grow = face.y - 1;
        face.y -= grow;
        face.height += grow;
    }
    face.y += static_cast<int>(face.height * -0.1);
    if (face.y < 0)
        face.y = 0;
    return face;
}

void FaceDetectTransform::detectFaces(cv::InputArray input, _FrameShareData& share) {
    std::vector<_FaceInfo> infos;
    if (alignFaces) {
        detector->detectAligned(input, infos, trackFaces);
    } else {
        std::vector<_FaceBox> boxes;
        detector->detect(input, boxes);
        for (const _FaceBox& box : boxes) {
            _FaceInfo info;
            info.detBox = info.extendBox = info.alignBox = box;
            info.landmarks = box.landmarks;
            infos.push_back(std::move(info));
        }
    }
    share.faces.clear();
    share.framedFaces.clear();
    share.facesUpdated = true;
    for (const _FaceInfo& info : infos) {
        const _FaceData face = toFaceData(info, alignFaces, share.frameIndex);
        share.faces.push_back(face);
        share.framedFaces.push_back(face);
    }
}

void FaceDetectTransform::Start() {
    const std::lock_guard lock(startMutex());
    if (initialised.load(std::memory_order_acquire))
        return;
    state = kStateWorkerRunning;
    LT_LOGI << "Start to init FaceDetect.";
    const _LogParam* log = currentLogParam();
    if (!log || !log->appender) {
        LT_LOGE << "logParam is null.";
        worker.markFailed();
        state = kStateWorkerFinished;
        return;
    }
    detector = factory(*log);
    if (detector && detector->init()) {
        initialised.store(true, std::memory_order_release);
        LT_LOGI << "FaceDetect Init Succeed.";
        cacheReady = true;
        TransformerConfig::getInstance().setFaceDACacheReady(true);
    } else {
        const std::string reason = failStart(*this, worker,
                                             {"models/fd/TQFaceDet.edat", "models/fd/TQY7Face.edat",
                                              "models/fd/TQYXFace.edat", "models/fa/TQFaceAlign.edat"});
        LT_LOGE << "FaceDetect Init failed. " << reason;
    }
    state = kStateWorkerFinished;
}

void FaceDetectTransform::preGenerateCache(const _LogParam* log, const FaceDetectorFactory& factory) {
    LT_LOGI << "Begin to gengrate facedet cache.";
    if (!log || !log->appender) {
        LT_LOGE << "logParam is null.";
        return;
    }
    std::shared_ptr<FaceDetector> temporary = factory(*log);
    if (temporary && temporary->init()) {
        temporary->uninit();
        TransformerConfig::getInstance().setFaceDACacheReady(true);
        LT_LOGI << "Facedet preGenerateCache succesful.";
    } else {
        LT_LOGE << "Facedet preGenerateCache failed.";
    }
}

} // namespace tqlu::qlm
