// Blurs, greys or replaces the background behind the person through the background
// module. The module loads on a start-up worker; until it is ready every frame gets
// the effect on the whole picture. A failed start is reported each time and tried
// again when the switch goes on anew.
#pragma once

#include "background_picture_check.h"
#include "start_worker.h"

#include "lutransforms/itransform.h"

#include <atomic>
#include <memory>
#include <mutex>

struct _AlgoParam;
struct _LogParam;
struct _ReplaceParam;
class TQBkgSeg;

namespace tqlu::qlm {

// The module's per-frame request from the user's settings; mainPersonOnly is left as it is.
void MakeProcessParam(const TransformSettings& settings, _ReplaceParam& param);

class BackgroudReplacement : public ITransform {
public:
    ~BackgroudReplacement() override;

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The worker's body: one attempt to initialise the segmenting module.
    void Start();
    // Returns when no start-up worker runs any more.
    void waitForWorker();
    static void preGenerateCache(const _AlgoParam& algoParam, const _LogParam& logParam);
    // Serialises module initialisations of every instance in the process.
    static std::mutex& startLock();

    bool isInitialised() const { return initialised.load(std::memory_order_acquire); }
    int32_t failedStartCount() const { return failedStarts.load(); }

private:
    // For the picture mode: the picture can be read; a refusal is reported once.
    bool pictureUsable(const TransformSettings& settings);
    bool processWithoutSegmenter(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings);

    std::atomic<bool> initialised{false};
    std::atomic<int32_t> failedStarts{0};
    std::shared_ptr<TQBkgSeg> segmenter;
    std::shared_ptr<TQBkgSeg> noSegProcessor;
    BackgroundPictureCheck pictureCheck;
    // Last: destroyed first, so a running worker ends before the members it uses go.
    StartWorker startWorker;
};

} // namespace tqlu::qlm
