// Automatic lighting correction: a local tone mapping through one table
// lut[level][blur][value] (dark surroundings lifted, very bright ones lowered),
// with back-light, low-light and skin-tone control, applied on the CPU or with
// OpenCL kernels.
#pragma once

#include "start_worker.h"

#include "lutransforms/itransform.h"

#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TQFaceSeg;
struct _LogParam;

namespace tqlu::qlm {

class AutoScene : public ITransform {
public:
    static constexpr int kLevels = 13;
    static constexpr int kLevelStride = 256 * 256;
    using CurvePoints = std::vector<cv::Point>;

    AutoScene();
    ~AutoScene() override;

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    void Start();
    void BuildTable();
    static void preGenerateCache(const _LogParam& logParam);

    void processFrame(cv::Mat& picture, _FrameShareData& share);
    void processFrame(cv::UMat& picture, _FrameShareData& share);
    void analyseFaces(cv::InputArray grayPicture, const std::vector<_FaceData>& faces);
    void measureFrameMean(cv::InputArray grayPicture);
    void decideLowlight(const std::vector<_FaceData>& faces);
    void updateLaceLevel();
    void updateLowlightLevel();
    void updateSkinTone(cv::Scalar mean);

    // Table application in place; the matrix forms use blur, the UMat forms blurGpu.
    void LACE_LUT(cv::Mat& picture, float weightOld, float weightNext, int level, int levelNext);
    void LACE_LUT(cv::UMat& picture, float weightOld, float weightNext, int level, int levelNext);
    // mode 0 shifts the colour channels, 1 maps the lightness and shifts, 2 maps the lightness.
    void LACE_LUT_Lab(cv::Mat& picture, float weightOld, float weightNext, int level, int levelNext, int mode);
    void LACE_LUT_Lab(cv::UMat& picture, float weightOld, float weightNext, int level, int levelNext, int mode);

    // Copies lut to lutGpu and prepares the LACE_LUT kernel; failures only leave messages.
    void prepareLutKernel();
    // Prepares the LACE_LUT_LAB and COLOR kernels; true when every step succeeded.
    bool prepareLabKernels();

    // Serialises the start-ups and table applications of every instance.
    static std::mutex& startLock();

    // Start-up
    std::shared_ptr<TQFaceSeg> faceSegmenter;
    std::atomic<bool> faceSegReady{false};
    std::atomic<bool> tablesReady{false};
    bool tablesBuilt = false;
    bool useOpenCL = false;
    StartWorker startWorker;

    // Per-frame inputs
    bool backLightMode = true;
    bool lowLightMode = true;
    bool skinToneMode = false;
    bool skinToneWasWanted = false; // natural tone was asked for on the last frame
    bool detectionFrame = false;

    // Scene measurements
    int32_t noFaceCount = 0;
    cv::Rect faceRect;
    int32_t faceMean = 127;
    int32_t frameMean = 0;

    // Level control
    int32_t laceLevel = 12, laceLevelNext = 12, itpCount = 0;
    float itpOld = 1.0f, itpNext = 0.0f;
    int32_t lowlightLevel = 12, lowlightLevelNext = 12, itpCountLow = 0;
    float itpOldLow = 1.0f, itpNextLow = 0.0f;
    int32_t lowlightStrength = 0;
    int32_t itpSteps = 20;
    int32_t levelCount = kLevels;

    // Tone curves and tables
    CurvePoints brightCurve{{0, 0}, {61, 153}, {153, 240}, {255, 255}};
    CurvePoints toneCurve{{0, 0}, {78, 73}, {177, 182}, {255, 255}};
    CurvePoints darkCurve{{0, 0}, {102, 51}, {170, 130}, {255, 255}};
    std::vector<uchar> brightTable, toneTable, darkTable;
    cv::Mat lut;                // kLevels x 256 x 256 bytes
    std::vector<uchar> fadeLut; // 256 x 256: the fade of two levels of lut, made per frame
    cv::UMat lutGpu;

    // Skin-tone mode
    cv::Scalar skinMean;
    std::vector<cv::Point2f> skinRefs{{15, 7},  {21, 16}, {12, 15}, {28, 24}, {24, 27},
                                      {25, 28}, {4, 17},  {15, 30}, {15, 19}, {9, 10}};
    int32_t currentRef = 0, candidateRef = 0, candidateCount = 0;
    bool firstMeasurement = true;
    float shiftATarget = 0.0f, shiftBTarget = 0.0f;
    float shiftA = 0.0f, shiftB = 0.0f;

    // Working pictures, kept so their buffers are reused from frame to frame
    cv::Mat gray, blur, lab, faceCrop, labCrop;
    std::vector<cv::Mat> labPlanes;
    cv::UMat grayGpu, blurGpu, labGpu, faceCropGpu, labCropGpu;
    std::vector<cv::UMat> labPlanesGpu;

private:
    template <typename Picture>
    void correct(Picture& picture, _FrameShareData& share, Picture& grayPic, Picture& blurPic, Picture& labPic,
                 std::vector<Picture>& planes, Picture& cropPic);
    void measureSkin(cv::InputArray picture, cv::InputArray labPicture, cv::OutputArray crop);
    void showState(TransformState value);
    void reloadCacheFlag();
    void finishWorker();
    bool openCLReady();
    bool buildKernel(const char* source, const char* name, cv::ocl::Program& program, cv::ocl::Kernel& kernel);
    bool runKernel(cv::ocl::Kernel& kernel, const cv::UMat& picture);

    cv::ocl::Context clContext;
    cv::ocl::Device clDevice;
    cv::ocl::Program lutProgram, labProgram, colorProgram;
    cv::ocl::Kernel lutKernel, labKernel, colorKernel;
};

// The curve through points (Catmull-Rom), at parameter t in steps of 1 / points.size().
cv::Point2f CatmullRomCurve(const AutoScene::CurvePoints& points, float t);

} // namespace tqlu::qlm
