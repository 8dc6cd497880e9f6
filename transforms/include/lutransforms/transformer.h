// The transform host: process-wide set-up of the transform library and the
// per-frame pipeline over the registered video transforms of one camera stream.
#pragma once

#include "lutransforms/frame_share_data.h"
#include "lutransforms/itransform.h"
#include "lutransforms/transform_records.h"
#include "lutransforms/transforms_export.h"

#include <opencv2/core.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct _AlgoParam;
struct _LogParam;

namespace plog {
class IAppender;
}

namespace tqlu::qlm {

class LUTRANSFORMS_API Transformer {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    Transformer();
    // A transformer owns its transforms, so it is neither copied nor shared.
    Transformer(const Transformer&) = delete;
    Transformer& operator=(const Transformer&) = delete;
    ~Transformer();

    void init(TransformSettings& settings, bool installCrashDump);

    void onStartStreaming(TransformSettings& settings, _FrameShareData& share);
    void onPreTransform(const TransformSettings& settings, _FrameShareData& share);
    void transform(const cv::Mat& input, cv::Mat& output, TransformSettings& settings, _FrameShareData& share);
    void transform(const cv::UMat& input, cv::UMat& output, TransformSettings& settings, _FrameShareData& share);
    void onPostTransform();
    // For a caller that passes frames by the transforms for a while: each transform still
    // hears its switch go off and on, so that switching an effect on anew is seen as such.
    void updateSwitches(const TransformSettings& settings, const _FrameShareData& share);
    // Waits up to about 10 s for detached start-up workers before ending the stream.
    void onEndStreaming();

    TRANSFORM_POWER_USAGE_LEVEL getUsageLevel() const;
    bool isRunning() const;
    bool isThreadDetached() const;
    bool isModelCacheReady() const;

    // How onEndStreaming waits between its polls; tests count the polls instead of sleeping.
    void setSleeper(Sleeper sleeper);

    // Process-wide set-up, once before the first init. The first call also chooses the
    // OpenCL device in the environment, so it belongs before the process starts threads.
    static void initGlobal(const std::wstring& appPath, const std::wstring& storePath, int severity,
                           plog::IAppender* appender);
    static void UpdateSettingsBySysInfo(TransformSettings& settings);
    // Switches OpenCV's OpenCL use for the settings; the device stays the one initGlobal chose.
    static void setOpenCLDevice(TransformSettings& settings);
    // Hands the machine to the algorithm library; throws std::runtime_error on failure.
    static void algoInitGlobal(const TransformSettings& settings);

    static _AppInfo getAppInfo();
    static std::wstring getAppPath();
    static std::wstring getStorePath();
    static std::string getVersion();

    // Model-cache pre-generation of one model family, skipped when its cache is known to
    // be ready unless force is set. With async the work runs on a detached thread with
    // its own copy of the settings and the call returns at once.
    static void BKGPreGenerateCache(TransformSettings& settings, bool async, bool force);
    static void FaceDAPreGenerateCache(TransformSettings& settings, bool async, bool force);
    static void FaceSegGenerateCache(TransformSettings& settings, bool async, bool force);
    static void KeystonePreGenerateCache(TransformSettings& settings, bool async, bool force);
    static bool isFaceDACacheReady();
    static bool isFaceSegCacheReady();
    static bool isKeystoneCacheReady();
    // The background cache of the model size for the settings' power source.
    static bool isBKGacheReady(const TransformSettings& settings);

    static cv::Size getRecommendResolution(BM_TYPE type, int cameras);
    static void getRecommendResolution(BM_TYPE type, int& width, int& height, int cameras);

    static _AppInfo appInfo;
    static _AlgoParam* m_algoParam;
    static _LogParam* m_logParam;
    // Camera name to camera id of every stream between start and end in this process;
    // changed under m_runningCamerasMutex.
    static std::map<std::string, std::string> m_runningCameras;
    static std::mutex m_runningCamerasMutex;

private:
    friend class TransformerTestAccess;

    bool registerTransforms();
    bool registerTransform(ITransform* transform, unsigned id, const std::string& name,
                           TRANSFORM_POWER_USAGE_LEVEL level);
    bool registerTransform(const std::string& libraryPath, unsigned id, const std::string& name,
                           TRANSFORM_POWER_USAGE_LEVEL level);
    void unRegisterTransforms();
    void updateEnabled(const TransformSettings& settings, const _FrameShareData& share);
    void transform(cv::_InputOutputArray input, cv::_InputOutputArray output, TransformSettings& settings,
                   _FrameShareData& share);
    void recordTiming(const std::string& name, double millis, _FrameShareData& share);
    void initLogAndCrashDump(bool installCrashDump);

    static void initAppInfo(const std::wstring& appPath, const std::wstring& storePath, bool perUser);
    static void detectSysInfo();
    void FreeAlgoParam();

    std::string cameraKey;
    std::vector<ITransform*> transforms;
    TransformSettings* settings = nullptr;
    std::map<std::string, double> maxProcessMillis;
    std::map<std::string, int64_t> maxProcessFrame;
    Sleeper sleeper;
};

} // namespace tqlu::qlm
