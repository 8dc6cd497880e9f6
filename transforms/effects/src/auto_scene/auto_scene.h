// Automatic lighting correction: a local tone mapping through one table
// lut[level][blur][value], applied on the CPU or with OpenCL kernels.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>

#include <mutex>
#include <vector>

namespace tqlu::qlm {

class AutoScene {
public:
    static constexpr int kLevels = 13;
    static constexpr int kLevelStride = 256 * 256;

    AutoScene();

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

    cv::Mat lut; // kLevels x 256 x 256 bytes
    cv::UMat lutGpu;
    cv::Mat blur;
    cv::UMat blurGpu;
    float shiftA = 0.0f;
    float shiftB = 0.0f;

private:
    bool openCLReady();
    bool buildKernel(const char* source, const char* name, cv::ocl::Program& program, cv::ocl::Kernel& kernel);
    bool runKernel(cv::ocl::Kernel& kernel, const cv::UMat& picture);

    cv::ocl::Context clContext;
    cv::ocl::Device clDevice;
    cv::ocl::Program lutProgram, labProgram, colorProgram;
    cv::ocl::Kernel lutKernel, labKernel, colorKernel;
};

} // namespace tqlu::qlm
