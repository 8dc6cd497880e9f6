// Keystone detection in the frame pipeline: finds the corners of a document every
// keystoneInterval frames and publishes them for the correction and the main
// program; the picture itself passes unchanged.
#pragma once

#include "start_worker.h"

#include "lutransforms/itransform.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TQKeystone;
struct _LogParam;

namespace tqlu::qlm {

class Keystone : public ITransform {
public:
    Keystone();
    ~Keystone() override;

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    void Start();
    static void preGenerateCache(const _LogParam& logParam);

    // Serialises the start-ups of every instance.
    static std::mutex& startLock();

    std::shared_ptr<TQKeystone> detector;
    std::atomic<bool> initialised{false};
    StartWorker startWorker;

private:
    void showState(TransformState value);
};

} // namespace tqlu::qlm
