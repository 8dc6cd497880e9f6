/*
 * Sends each pixel through a 256-entry row of a tone table, the row being picked by the pixel's
 * byte in blur. The cv::Mat forms rewrite the picture in place on the CPU, while the cv::UMat
 * forms run OpenCL kernels into new buffers. When two levels differ, the CPU forms blend the
 * tables first and the OpenCL forms blend the two finished pictures. All four hold startLock()
 * throughout. The kernels must have been prepared before a cv::UMat form is called: lutGpu is
 * filled in prepareLutKernel(), and the Lab form also needs prepareLabKernels().
 */
#include "auto_scene.h"
#include "lace_kernels.h"

#include "lutransforms/support/transform_log.h"

#include <opencv2/core/utility.hpp>

namespace tqlu::qlm {

namespace {

// The fraction is dropped: 100 and 110 at weights 0.75 and 0.25 give 102.5, stored as 102. Nothing
// clamps here, so the weights must be non-negative and sum to at most one.
uchar blended(const uchar* old, const uchar* next, int v, float weightOld, float weightNext) {
    return static_cast<uchar>(
        static_cast<int>(static_cast<float>(old[v]) * weightOld + static_cast<float>(next[v]) * weightNext));
}

// Truncates first and saturates second: 250 + 10.7 becomes 260 and then 255, and 3 - 5.5 becomes
// -2 and then 0.
uchar shifted(uchar value, float shift) {
    return cv::saturate_cast<uchar>(static_cast<int>(static_cast<float>(value) + shift));
}

// Drops the fraction before the sum, unlike shifted(): with a shift of -2.5, 100 becomes 97 there,
// while a kernel receives -2. Shifts outside -128 to 127 are clamped.
signed char kernelShift(float shift) {
    return cv::saturate_cast<signed char>(static_cast<int>(shift));
}

// Every pixel of picture through fn(pixel, blur byte), rows split over the workers.
// The width and fn live in locals: a store through a byte pointer may alias any
// memory the compiler cannot see is private, so it would reload them for every pixel.
template <typename Fn> void forEachPixel(cv::Mat& picture, const cv::Mat& blur, Fn fn) {
    // Workers get disjoint rows, so the writes need no lock. The call returns after the last row,
    // which keeps the captured references and the caller's table pointers valid. The picture needs
    // three bytes per pixel, and blur one byte per pixel and at least the same size.
    cv::parallel_for_(cv::Range(0, picture.rows), [&picture, &blur, fn](const cv::Range& rows) {
        const Fn apply = fn;
        const int cols = picture.cols;
        for (int y = rows.start; y < rows.end; ++y) {
            uchar* pixel = picture.ptr<uchar>(y);
            const uchar* g = blur.ptr<uchar>(y);
            for (int x = 0; x < cols; ++x, pixel += 3)
                apply(pixel, g[x]);
        }
    });
}

// A pixel's three values through its row of the table.
inline void lookUpPixel(const uchar* row, uchar* p) {
    // Each value indexes the row before it is overwritten, so working in place is sound.
    p[0] = row[p[0]];
    p[1] = row[p[1]];
    p[2] = row[p[2]];
}

// The fade of two levels as one table of blur row x value: each pixel then costs one
// lookup per channel instead of two lookups and two products. Its 65536 entries are far
// fewer than a frame's values.
const uchar* fadeTable(std::vector<uchar>& table, const uchar* old, const uchar* next, float weightOld,
                       float weightNext) {
    // The vector keeps its size between calls, so only the first call allocates.
    table.resize(256 * 256);
    // i is the offset of a blur row: blur 3 and value 10 land at 3 * 256 + 10 = 778.
    for (int i = 0; i < 256 * 256; i += 256)
        for (int v = 0; v < 256; ++v)
            table[i + v] = blended(old + i, next + i, v, weightOld, weightNext);
    return table.data();
}

} // namespace

// One lock for every instance in the process, created at the first call.
std::mutex& AutoScene::startLock() {
    static std::mutex lock;
    return lock;
}

void AutoScene::LACE_LUT(cv::Mat& picture, float weightOld, float weightNext, int level, int levelNext) {
    const std::lock_guard guard(startLock());
    if (picture.empty()) {
        LT_LOGE << "frame  is empty";
        return;
    }
    // Neither level is checked here; both must lie inside the tables that BuildTable() wrote.
    const uchar* old = lut.ptr<uchar>() + level * kLevelStride;
    const uchar* next = lut.ptr<uchar>() + levelNext * kLevelStride;
    // With no fade the weights are ignored and the stored table is read directly, which saves
    // building 65536 entries.
    if (level == levelNext) {
        forEachPixel(picture, blur, [old](uchar* p, int g) { lookUpPixel(old + g * 256, p); });
        return;
    }
    // fadeLut is shared by calls on this object, so the lock must stay held until the pixels are
    // done.
    const uchar* faded = fadeTable(fadeLut, old, next, weightOld, weightNext);
    forEachPixel(picture, blur, [faded](uchar* p, int g) { lookUpPixel(faded + g * 256, p); });
}

void AutoScene::LACE_LUT_Lab(cv::Mat& picture, float weightOld, float weightNext, int level, int levelNext, int mode) {
    const std::lock_guard guard(startLock());
    if (picture.empty()) {
        LT_LOGE << "frame  is empty";
        return;
    }
    const uchar* old = lut.ptr<uchar>() + level * kLevelStride;
    const uchar* next = lut.ptr<uchar>() + levelNext * kLevelStride;
    // Mode 0 only shifts the colours, mode 1 does both, and mode 2 only maps the lightness.
    const bool mapLightness = mode == 1 || mode == 2;
    const bool shiftColour = mode != 2;
    const uchar* lightness =
        mapLightness && level != levelNext ? fadeTable(fadeLut, old, next, weightOld, weightNext) : old;
    // Local copies let the lambda capture the two values instead of this.
    const float a = shiftA, b = shiftB;
    forEachPixel(picture, blur, [=](uchar* p, int g) {
        if (mapLightness)
            p[0] = lightness[g * 256 + p[0]];
        if (shiftColour) {
            p[1] = shifted(p[1], a);
            p[2] = shifted(p[2], b);
        }
    });
}

// Work item (x, y) stands for one pixel. OpenCV rounds the global size up to a multiple of the
// local one, so a width of 100 runs 104 columns. The final true waits for completion, so the
// result can be used at once.
bool AutoScene::runKernel(cv::ocl::Kernel& kernel, const cv::UMat& picture) {
    size_t global[] = {static_cast<size_t>(picture.cols), static_cast<size_t>(picture.rows)};
    size_t local[] = {8, 8};
    return kernel.run(2, global, local, true);
}

void AutoScene::LACE_LUT(cv::UMat& picture, float weightOld, float weightNext, int level, int levelNext) {
    const std::lock_guard guard(startLock());
    if (picture.empty()) {
        LT_LOGE << "frame  is empty";
        return;
    }
    const auto launch = [&](int lev, cv::UMat& out) {
        out.create(picture.size(), CV_8UC3);
        // WriteOnly passes the rows and columns along with the buffer, which the NoSize forms
        // leave out. The order must match the kernel's parameter list.
        lutKernel.args(cv::ocl::KernelArg::ReadOnlyNoSize(picture), cv::ocl::KernelArg::ReadOnlyNoSize(blurGpu),
                       cv::ocl::KernelArg::PtrReadOnly(lutGpu), cv::ocl::KernelArg::WriteOnly(out), lev);
        if (!runKernel(lutKernel, picture)) {
            LT_LOGE << "OpenCL kernel launch failed";
        }
    };
    cv::UMat o1;
    launch(level, o1);
    if (level == levelNext) {
        // Points the caller's header at the new buffer without copying pixels.
        picture = o1;
        return;
    }
    cv::UMat o2;
    // The second launch reads the same unmapped picture as the first, so picture must not change
    // before both are done.
    launch(levelNext, o2);
    // Rounds to the nearest value, where blended() on the CPU truncates.
    cv::addWeighted(o1, weightOld, o2, weightNext, 0.0, picture);
}

void AutoScene::LACE_LUT_Lab(cv::UMat& picture, float weightOld, float weightNext, int level, int levelNext, int mode) {
    const std::lock_guard guard(startLock());
    if (picture.empty()) {
        LT_LOGE << "frame  is empty";
        return;
    }
    // Mode 2 runs the same kernel as mode 1, with both shifts at zero.
    const signed char ca = mode == 2 ? 0 : kernelShift(shiftA);
    const signed char cb = mode == 2 ? 0 : kernelShift(shiftB);
    const auto launchLab = [&](int lev, cv::UMat& out) {
        out.create(picture.size(), CV_8UC3);
        labKernel.args(cv::ocl::KernelArg::ReadOnlyNoSize(picture), cv::ocl::KernelArg::ReadOnlyNoSize(blurGpu),
                       cv::ocl::KernelArg::PtrReadOnly(lutGpu), ca, cb, cv::ocl::KernelArg::WriteOnly(out), lev);
        return runKernel(labKernel, picture);
    };
    cv::UMat o1;
    bool ran;
    // This kernel takes neither blur nor table, so the levels do not matter in mode 0.
    if (mode == 0) {
        o1.create(picture.size(), CV_8UC3);
        colorKernel.args(cv::ocl::KernelArg::ReadOnlyNoSize(picture), ca, cb, cv::ocl::KernelArg::WriteOnly(o1));
        ran = runKernel(colorKernel, picture);
    } else {
        ran = launchLab(level, o1);
    }
    if (!ran) {
        LT_LOGE << "LACE_LUT_LAB Kernel failed:" << mode;
    }
    // Mode 0 has nothing to fade, even while the levels differ.
    if (mode == 0 || level == levelNext) {
        picture = o1;
        return;
    }
    cv::UMat o2;
    if (!launchLab(levelNext, o2)) {
        LT_LOGE << "LACE_LUT_LAB Kernel failed in transition";
    }
    cv::addWeighted(o1, weightOld, o2, weightNext, 0.0, picture);
}

// Runs through every check instead of stopping at the first failure, so that the log names each
// missing part.
bool AutoScene::openCLReady() {
    bool ok = true;
    if (!cv::ocl::haveOpenCL()) {
        LT_LOGE << "OpenCL is not available...\n";
        ok = false;
    }
    clContext = cv::ocl::Context::getDefault(true);
    if (!clContext.ptr()) {
        LT_LOGE << "OpenCL Context is not available...\n";
        ok = false;
    }
    clDevice = cv::ocl::Device::getDefault();
    if (!clDevice.compilerAvailable()) {
        LT_LOGE << "OpenCL compiler is not available...\n";
        ok = false;
    }
    return ok;
}

// Uploads lut as it stands now, so the tables must be complete before this call.
void AutoScene::prepareLutKernel() {
    lut.copyTo(lutGpu);
    openCLReady();
    cv::String error;
    lutProgram = cv::ocl::Program(cv::ocl::ProgramSource(kLaceLutSource), "", error);
    if (!lutProgram.ptr()) {
        LT_LOGE << "Can't compile OpenCL program:" << error;
    }
    // A build can leave a log even when it succeeds, so this is tested apart from the program
    // pointer.
    if (!error.empty()) {
        LT_LOGE << "OpenCL program build log:" << error;
    }
    if (cv::ocl::Kernel("LACE_LUT", lutProgram).empty()) {
        LT_LOGE << "Can't get OpenCL kernel";
    }
    lutKernel = cv::ocl::Kernel("LACE_LUT", lutProgram);
    if (lutKernel.empty()) {
        LT_LOGE << "Can't get OpenCL kernel";
    }
}

// name must equal the kernel function's name in source. The results go into the caller's program
// and kernel even on failure, where an empty kernel marks it.
bool AutoScene::buildKernel(const char* source, const char* name, cv::ocl::Program& program, cv::ocl::Kernel& kernel) {
    bool ok = true;
    cv::String error;
    program = cv::ocl::Program(cv::ocl::ProgramSource(source), "", error);
    if (!program.ptr()) {
        LT_LOGE << "Can't compile OpenCL program:" << error;
        ok = false;
    }
    if (!error.empty()) {
        LT_LOGE << "OpenCL program build log:" << error;
    }
    kernel = cv::ocl::Kernel(name, program);
    if (kernel.empty()) {
        LT_LOGE << "Can't get OpenCL kernel:" << error;
        ok = false;
    }
    return ok;
}

bool AutoScene::prepareLabKernels() {
    bool ok = openCLReady();
    // buildKernel() stands left of && so that both programs are built, and their errors logged,
    // even when an earlier step failed.
    ok = buildKernel(kLaceLutLabSource, "LACE_LUT_LAB", labProgram, labKernel) && ok;
    ok = buildKernel(kColorSource, "COLOR", colorProgram, colorKernel) && ok;
    if (!colorKernel.empty() && ok) {
        LT_LOGI << "Init succeed: OpenCL enabled\n";
    }
    return ok;
}

} // namespace tqlu::qlm
