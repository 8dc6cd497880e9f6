/*
 * A background worker runs Start(), which loads the face segmenter and builds the tables, while
 * process() passes frames through until the tables are ready. After that each frame goes through
 * correct(): a blurred grey picture is made, frames with new detections refresh the measurements,
 * and the levels and colour shifts move on before the tables are applied in place. Two atomic
 * flags hand the worker's results to the streaming side. A missing segmenter holds back only the
 * skin tone.
 */
#include "auto_scene.h"

#include "lutransforms/support/log_param.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"
#include "lutransforms/transformer.h"

#include "tqalgo/tq_face_seg.h"

#include <opencv2/imgproc.hpp>

namespace tqlu::qlm {

AutoScene::AutoScene() {
    processesInPlace = true; // the correction is done on the input picture
    const int sizes[] = {kLevels, 256, 256};
    lut.create(3, sizes, CV_8U);
    lut.setTo(0);
}

// The worker works on this object: it must be gone before the object is.
AutoScene::~AutoScene() {
    startWorker.wait();
}

void AutoScene::showState(TransformState value) {
    // 5 stays while a worker runs, so that the host's end-of-stream wait still sees it.
    if (!startWorker.isRunning())
        state = value;
}

void AutoScene::reloadCacheFlag() {
    bool ready = false;
    // Both the lookup and the value it delivers must be true; a failed lookup counts as no cache.
    cacheReady = TransformerConfig::getInstance().getFaceSegCacheReady(ready) && ready;
    showState(cacheReady ? kStateCacheReady : kStateCacheNotReady);
}

void AutoScene::onBeginStreaming(TransformSettings& settings, _FrameShareData&) {
    showState(kStateStreamBeginning);
    if (settings.autoSceneColorCorrection)
        reloadCacheFlag();
}

void AutoScene::onEndStreaming() {
    showState(kStateStreamEnded);
    // Only the measurements and fades return to their starting values. The segmenter, the tables
    // and their ready flags survive, so the next stream needs no new start-up.
    noFaceCount = 0;
    shiftA = shiftB = 0.0f;
    currentRef = candidateRef = candidateCount = 0;
    firstMeasurement = true;
    laceLevel = laceLevelNext = 12;
    itpCount = 0;
    itpOld = 1.0f;
    itpNext = 0.0f;
    lowlightLevel = lowlightLevelNext = 12;
    itpCountLow = 0;
    itpOldLow = 1.0f;
    itpNextLow = 0.0f;
}

void AutoScene::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    if (on)
        startWorker.allowRetry();
    // With this cleared, the next frame that wants natural tone counts as newly switched on.
    skinToneWasWanted = false;
}

bool AutoScene::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.autoSceneStatus == 1 && settings.autoSceneSwitch;
}

bool AutoScene::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                        _FrameShareData& share) {
    backLightMode = settings.autoSceneBackLight;
    lowLightMode = settings.autoSceneLowLight;
    const bool skinToneWanted = settings.autoSceneColorCorrection;
    // Natural tone switched on anew may try a failed face segmenter again, though the
    // correction itself stayed on.
    if (skinToneWanted && !skinToneWasWanted)
        startWorker.allowRetry();
    skinToneWasWanted = skinToneWanted;
    // The acquire loads pair with the release stores in Start(): whoever sees a flag set also sees
    // the segmenter or tables written before it.
    const bool segmenterReady = faceSegReady.load(std::memory_order_acquire);
    const bool ready = tablesReady.load(std::memory_order_acquire);
    if ((!segmenterReady && skinToneWanted) || !ready) {
        if (skinToneWanted)
            reloadCacheFlag();
        // One worker at a time: queued workers would only repeat the same attempt. 5 is
        // shown before the thread runs, so that the host's end-of-stream wait sees it.
        startWorker.launch([this] { Start(); },
                           [&] {
                               useOpenCL = settings.sysInfo.bUseOpenCL;
                               state = kStateWorkerRunning;
                           });
        // With tables but no segmenter the frame is still corrected below; without tables it is
        // left untouched.
        if (!ready)
            return false;
    }
    // Back-light and low-light correction go on while the face segmenter loads or has
    // failed; only the skin tone waits for it.
    skinToneMode = skinToneWanted && segmenterReady;
    showState(kStateProcessing);
    if (!lowLightMode)
        lowlightStrength = 0;
    // Faces and brightness are measured only on frames with fresh detections; the frames between
    // reuse the last results.
    detectionFrame = share.facesUpdated;
    if (settings.sysInfo.bUseOpenCL) {
        cv::UMat picture = input.getUMat();
        processFrame(picture, share);
        if (!output.isUMat()) {
            LT_LOGE << "output should be cv::UMat, not cv::Mat";
            throw cv::Exception();
        }
        output.assign(picture);
        return true;
    }
    cv::Mat picture = input.getMat();
    processFrame(picture, share);
    if (output.isUMat()) {
        LT_LOGE << "output should be cv::Mat, not cv::UMat";
        throw cv::Exception();
    }
    output.assign(picture);
    return true;
}

void AutoScene::Start() {
    // The lock is shared by all instances, so their start-ups run one after another.
    const std::lock_guard guard(startLock());
    try {
        // Each part is skipped once it is ready, so a retry repeats only what failed before.
        if (!faceSegReady) {
            state = kStateWorkerRunning;
            LT_LOGI << "Start to init faceseg.";
            // Without a logger only the face segmenter waits; the tables do not need one.
            if (!hasLogger(Transformer::m_logParam)) {
                LT_LOGE << "logParam is null.";
            } else {
                faceSegmenter = std::make_shared<TQFaceSeg>(*Transformer::m_logParam);
                if (faceSegmenter->Init(std::filesystem::path())) {
                    // Set only after Init() succeeded, which keeps process() from using a
                    // segmenter that is still loading.
                    faceSegReady.store(true, std::memory_order_release);
                    LT_LOGI << "FaceSeg Init Succeed.";
                    cacheReady = true;
                    TransformerConfig::getInstance().setFaceSegCacheReady(true);
                } else {
                    const std::string reason = failStart(*this, startWorker, {"models/fs/TQFaceSeg.edat"});
                    LT_LOGE << "FaceSeg Init failed. " << reason;
                }
            }
        }
        if (tablesReady) {
            finishWorker();
            return;
        }
        BuildTable();
        bool ready = true;
        if (useOpenCL) {
            // If the kernels fail, tablesReady stays false and process() goes on returning false
            // and asking for a worker.
            ready = prepareLabKernels();
        } else {
            LT_LOGI << "Init succeed: OpenCL disabled\n";
        }
        tablesReady.store(ready, std::memory_order_release);
    } catch (const std::exception& error) {
        // An exception leaving a thread's function would end the program. Caught here, it leaves
        // the unfinished part's flag false, and finishWorker() still runs.
        LT_LOGE << "start-up failed: " << error.what();
    }
    finishWorker();
}

// 6 is shown before the next worker may start, so it never hides that worker's 5.
void AutoScene::finishWorker() {
    state = kStateWorkerFinished;
}

void AutoScene::preGenerateCache(const _LogParam& logParam) {
    LT_LOGI << "Begin to gengrate faceseg cache.";
    if (!hasLogger(&logParam)) {
        LT_LOGE << "logParam is null.";
        return;
    }
    // This segmenter is a throwaway: it is initialised for the cache alone, and the flag set
    // afterwards is what reloadCacheFlag() reads.
    TQFaceSeg segmenter(logParam);
    if (segmenter.Init(std::filesystem::path())) {
        segmenter.Uninit();
        TransformerConfig::getInstance().setFaceSegCacheReady(true);
        LT_LOGI << "Faceseg preGenerateCache succesful.";
    } else {
        LT_LOGE << "Faceseg preGenerateCache failed.";
    }
}

void AutoScene::measureSkin(cv::InputArray picture, cv::InputArray labPicture, cv::OutputArray crop) {
    const int cols = picture.cols(), rows = picture.rows();
    // The box is doubled around the face's centre and cut to the picture: a 100x80 face at (20,
    // 40) has its centre at (70, 80) and gives x 0 to 170 and y 0 to 160. The result overwrites
    // faceRect, so a second call without a fresh face rectangle would double it again.
    const int w2 = static_cast<int>(faceRect.width * 2.0), h2 = static_cast<int>(faceRect.height * 2.0);
    const int cx = faceRect.width / 2 + faceRect.x, cy = faceRect.height / 2 + faceRect.y;
    const int left = std::max(cx - w2 / 2, 0), top = std::max(cy - h2 / 2, 0);
    const int right = std::min(cx + w2 / 2, cols), bottom = std::min(cy + h2 / 2, rows);
    faceRect = cv::Rect(left, top, right - left, bottom - top);
    bool segmented;
    cv::Mat mask;
    if (picture.isUMat()) {
        cv::UMat maskGpu;
        segmented = faceSegmenter->Process(picture.getUMat()(faceRect), maskGpu);
        labPicture.getUMat()(faceRect).copyTo(crop);
        maskGpu.copyTo(mask);
    } else {
        segmented = faceSegmenter->Process(picture.getMat()(faceRect), mask);
        labPicture.getMat()(faceRect).copyTo(crop);
    }
    // A failed segmentation hands back the picture itself, which is no mask.
    if (!segmented || mask.type() != CV_8UC1 || mask.size() != faceRect.size())
        return;
    // After an early return skinMean keeps its last good value, and correct() passes that to
    // updateSkinTone().
    skinMean = cv::mean(crop, mask);
}

template <typename Picture>
void AutoScene::correct(Picture& picture, _FrameShareData& share, Picture& grayPic, Picture& blurPic, Picture& labPic,
                        std::vector<Picture>& planes, Picture& cropPic) {
    if (skinToneMode) {
        cv::cvtColor(picture, labPic, cv::COLOR_BGR2Lab);
        cv::split(labPic, planes);
        // In Lab mode the lightness plane serves as the grey picture, which saves a second
        // conversion.
        grayPic = planes[0];
    } else {
        cv::cvtColor(picture, grayPic, cv::COLOR_BGR2GRAY);
    }
    cv::GaussianBlur(grayPic, blurPic, cv::Size(5, 5), 0, 0);
    if (detectionFrame) {
        analyseFaces(grayPic, share.framedFaces);
        if (lowLightMode) {
            measureFrameMean(grayPic);
            decideLowlight(share.framedFaces);
        }
        if (skinToneMode) {
            if (!faceSegReady)
                return;
            if (noFaceCount == 0)
                measureSkin(picture, labPic, cropPic);
            updateSkinTone(skinMean);
        }
    }
    if (skinToneMode) {
        // Each frame covers 5% of the remaining way, so the colour glides. From 0 to a target of
        // 10 it goes 0.5, 0.975 and so on, passing half after 14 frames.
        shiftA = static_cast<float>(0.05 * shiftATarget + 0.95 * shiftA);
        shiftB = static_cast<float>(0.05 * shiftBTarget + 0.95 * shiftB);
    }
    // Outside the detection branch, so the levels can keep moving on frames without new
    // detections.
    updateLaceLevel();
    updateLowlightLevel();
    // The pass is skipped only when both ends of the fade are level 12; a fade from or to 12 still
    // needs it.
    const bool lowlight = lowLightMode && !(lowlightLevel == 12 && lowlightLevelNext == 12);
    if (skinToneMode) {
        LACE_LUT_Lab(labPic, itpOld, itpNext, laceLevel, laceLevelNext, backLightMode ? 1 : 0);
        // Mode 2 touches the lightness alone. The call above has already shifted the colours, and
        // they must not be shifted twice.
        if (lowlight)
            LACE_LUT_Lab(labPic, itpOldLow, itpNextLow, lowlightLevel, lowlightLevelNext, 2);
        cv::cvtColor(labPic, picture, cv::COLOR_Lab2BGR);
        return;
    }
    if (backLightMode)
        LACE_LUT(picture, itpOld, itpNext, laceLevel, laceLevelNext);
    // This pass works on the back-light result, but the blurred picture still comes from the
    // uncorrected frame.
    if (lowlight)
        LACE_LUT(picture, itpOldLow, itpNextLow, lowlightLevel, lowlightLevelNext);
}

void AutoScene::processFrame(cv::Mat& picture, _FrameShareData& share) {
    // The table functions read the member blur directly, so it must be the one passed here; the
    // UMat overload does the same with blurGpu.
    correct(picture, share, gray, blur, lab, labPlanes, labCrop);
}

void AutoScene::processFrame(cv::UMat& picture, _FrameShareData& share) {
    correct(picture, share, grayGpu, blurGpu, labGpu, labPlanesGpu, labCropGpu);
}

} // namespace tqlu::qlm
