// The background module's pixel work per frame, each beside the OpenCV primitive it
// stands on: the compositor's blur and picture modes on the CPU and through OpenCL,
// the optical-flow frame, the person segmenter's post-processing over 8400
// candidates and the matting network's alpha to mask.
#include "bkg/bkg_blend.h"
#include "bkg/bkg_blur.h"
#include "bkg/bkg_optflow.h"
#include "bkg/bkg_replace.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg_decode.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Feeds synthetic frames, masks and network outputs through the background module's functions and,
// beside them, through the bare OpenCV calls, at 1280x720 and 1920x1080. The frame size comes from
// the two benchmark arguments, width first, and inputs are built before the timed loop, so a pass
// holds one frame's work. The compositor runs share one template, instantiated with cv::Mat for
// the CPU and cv::UMat for the device. Results are kept from being optimised away but are not
// checked, so a wrong picture would go unnoticed here.
cv::Size FrameSize(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The upper bound of randu is exclusive, so 256 gives the full range 0 to 255. Successive calls
// draw on from the same generator and give different pictures.
cv::Mat Frame(cv::Size size) {
    cv::Mat frame(size, CV_8UC3);
    cv::randu(frame, 0, 256);
    return frame;
}

// A person in the middle third with a soft edge, as a network leaves it.
SegMask PersonMask(cv::Size size) {
    SegMask mask;
    mask.mask = cv::Mat::zeros(size, CV_32FC1);
    // At 1280x720 this is x 426, y 120, 426 wide and 600 high, so the person reaches the bottom
    // edge. The truncating divisions keep the rectangle inside the frame at other sizes too.
    const cv::Rect person(size.width / 3, size.height / 6, size.width / 3, size.height * 5 / 6);
    mask.mask(person).setTo(1.0f);
    // With sigma 0 OpenCV derives it from the kernel: 0.3 * (15 - 1) + 0.8 = 5. The edge becomes a
    // ramp reaching about 15 pixels to either side, which gives the blend values between 0 and 1.
    cv::GaussianBlur(mask.mask, mask.mask, cv::Size(31, 31), 0);
    // The region spans the whole frame instead of the person's box, so work bounded by it covers
    // every pixel.
    mask.roi = cv::Rect(0, 0, size.width, size.height);
    return mask;
}

// The file stays on disk after the return; the caller has to remove it.
std::string Picture(cv::Size size) {
    const std::string path = (std::filesystem::temp_directory_path() / "bench_bkg_picture.png").string();
    cv::imwrite(path, Frame(size));
    return path;
}

_ReplaceParam Mode(int mode, const std::string& picture = {}) {
    _ReplaceParam param;
    param.mode = mode;
    param.imagePath = picture;
    return param;
}

// Image and onDevice have to agree: the callers pair cv::UMat with true and cv::Mat with false.
template <class Image> void RunCompositor(benchmark::State& state, int mode, bool onDevice) {
    const cv::Size size = FrameSize(state);
    // The picture is 1920x1080 whatever the frame size, so at 1280x720 it is 1.5 times the frame
    // each way.
    const std::string picture = mode == 3 ? Picture(cv::Size(1920, 1080)) : std::string();
    // One replacer serves the whole run, so anything it keeps between calls carries over, as in a
    // stream.
    BkgReplace replacer(onDevice);
    Image frame;
    // copyTo fills either container, so for cv::UMat the upload happens here, before timing
    // starts.
    Frame(size).copyTo(frame);
    SegMask mask = PersonMask(size);
    if (onDevice)
        mask.mask.copyTo(mask.maskGpu);
    const _ReplaceParam param = Mode(mode, picture);
    for (auto _ : state) {
        InferImage out;
        replacer.BackgroundReplacement(InferImage(frame), mask, param, out);
        // OpenCL work may only be queued when the call returns, so without the read the loop could
        // time the queueing alone. std::get throws if the result holds another type, hence the
        // limit to the cv::UMat instantiation.
        if constexpr (std::is_same_v<Image, cv::UMat>)
            std::get<cv::UMat>(out).getMat(cv::ACCESS_READ); // waits for the device
        benchmark::DoNotOptimize(out);
    }
    // Removed only after the loop, because every pass hands the path to the replacer again.
    if (!picture.empty())
        std::remove(picture.c_str());
}

void BM_BkgBlurCpu(benchmark::State& state) {
    RunCompositor<cv::Mat>(state, 1, false);
}
void BM_BkgPictureCpu(benchmark::State& state) {
    RunCompositor<cv::Mat>(state, 3, false);
}
void BM_BkgBlurOpenCL(benchmark::State& state) {
    RunCompositor<cv::UMat>(state, 1, true);
}
void BM_BkgPictureOpenCL(benchmark::State& state) {
    RunCompositor<cv::UMat>(state, 3, true);
}

// The primitives of the CPU blur: the resize of the blurred working copy to the
// frame, and one table blend over the whole frame.
void BM_PrimitiveResizeFromWorkSize(benchmark::State& state) {
    // The size comes from the blur's own header, so this primitive follows the compositor if the
    // working size changes.
    const cv::Mat small = Frame(kBlurWorkSize);
    cv::Mat out;
    for (auto _ : state) {
        cv::resize(small, out, FrameSize(state), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
}

// The same resize on the OpenCL device, waited for.
void BM_PrimitiveResizeFromWorkSizeOpenCL(benchmark::State& state) {
    cv::UMat small;
    Frame(kBlurWorkSize).copyTo(small);
    cv::UMat out;
    for (auto _ : state) {
        cv::resize(small, out, FrameSize(state), 0, 0, cv::INTER_LINEAR);
        // The mapped cv::Mat is a temporary that ends with the statement, so the buffer is
        // unmapped before the next resize writes to it.
        out.getMat(cv::ACCESS_READ);
        benchmark::DoNotOptimize(out);
    }
}

void BM_PrimitiveTableBlend(benchmark::State& state) {
    const cv::Size size = FrameSize(state);
    const cv::Mat frame = Frame(size);
    // A second draw of noise, so frame and background differ and the blend has something to mix.
    const cv::Mat background = Frame(size);
    const SegMask mask = PersonMask(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(BlendWithTable(frame, background, mask.mask, mask.roi));
}

// Two passes of an 11 pixel box act like one triangular kernel 21 pixels wide (11 + 11 - 1). Depth
// -1 keeps the 8-bit type, so each pass rounds its result.
void BM_PrimitiveBoxFilterTwiceWorkSize(benchmark::State& state) {
    const cv::Mat small = Frame(kBlurWorkSize);
    cv::Mat once;
    cv::Mat out;
    for (auto _ : state) {
        cv::boxFilter(small, once, -1, cv::Size(11, 11));
        cv::boxFilter(once, out, -1, cv::Size(11, 11));
        benchmark::DoNotOptimize(out.data);
    }
}

// The flow frame: DIS at 0.7 of the frame, the sampling map and the remap of the
// last mask; beside it DIS alone at that size.
void BM_BkgOptFlowFrame(benchmark::State& state) {
    const cv::Size size = FrameSize(state);
    cv::Mat previous;
    cv::cvtColor(Frame(size), previous, cv::COLOR_BGR2GRAY);
    cv::Mat current;
    // The current frame is the previous one softened, so the two differ without any real motion
    // between them.
    cv::GaussianBlur(previous, current, cv::Size(5, 5), 0);
    const cv::Mat prevMask = PersonMask(size).mask;
    const cv::Ptr<cv::DISOpticalFlow> dis = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_ULTRAFAST);
    for (auto _ : state) {
        cv::Mat flow;
        BkgOptflow(current, previous, *dis, flow);
        const cv::Mat map = FlowSamplingMap(flow);
        cv::Mat mask;
        // The map holds absolute positions in two channels, so the second map stays empty.
        // Positions outside the frame read the nearest edge pixel; a zero border would eat into
        // the mask where the person touches the bottom.
        cv::remap(prevMask, mask, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE, 0);
        benchmark::DoNotOptimize(mask.data);
    }
}

void BM_PrimitiveDisFlowReduced(benchmark::State& state) {
    const cv::Size size = FrameSize(state);
    // 1280x720 becomes 896x504, and 1920x1080 becomes 1344x756.
    const cv::Size reduced(static_cast<int>(0.7f * size.width), static_cast<int>(0.7f * size.height));
    cv::Mat previous;
    cv::cvtColor(Frame(reduced), previous, cv::COLOR_BGR2GRAY);
    cv::Mat current;
    cv::GaussianBlur(previous, current, cv::Size(5, 5), 0);
    const cv::Ptr<cv::DISOpticalFlow> dis = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_ULTRAFAST);
    // Kept across passes: DIS takes a flow of matching size and type as its starting estimate, so
    // later passes begin from the last result.
    cv::Mat flow;
    for (auto _ : state) {
        dis->calc(previous, current, flow);
        benchmark::DoNotOptimize(flow.data);
    }
}

// 8400 candidates of a 640 x 640 network, three people with a few overlapping boxes
// each above the threshold, 32 prototypes of 160 x 160.
struct SegmenterOutputs {
    static constexpr int kCandidates = 8400;
    static constexpr int kChannels = 32;
    // Stored plane by plane: value p of candidate j is at p * 8400 + j. Planes 0 to 3 are centre
    // and size, 4 the score, 5 to 36 the mask coefficients. Candidates left at score 0 stay below
    // the threshold.
    std::vector<float> det = std::vector<float>(static_cast<size_t>(5 + kChannels) * kCandidates, 0.0f);
    std::vector<float> proto = std::vector<float>(static_cast<size_t>(kChannels) * 160 * 160);

    SegmenterOutputs() {
        // The cv::Mat is only a header over the vector, so forEach writes straight into proto. It
        // may split the range over threads, so the lambda must not touch shared state.
        cv::Mat(1, static_cast<int>(proto.size()), CV_32FC1, proto.data()).forEach<float>([](float& v, const int* p) {
            v = static_cast<float>((p[1] * 7919) % 1000) / 1000.0f - 0.3f;
        });
        const float centres[3][2] = {{160, 320}, {320, 300}, {480, 340}};
        for (int person = 0; person < 3; ++person)
            for (int k = 0; k < 8; ++k) {
                // The indices never collide: k adds at most 7 * 37 = 259, well under the 1000
                // between people, and the largest is 2259.
                const int j = person * 1000 + k * 37;
                // The eight boxes of a person shift by one pixel each way per step, so even the
                // first and last share about 0.87 of their union. People stand 160 apart with
                // boxes 140 wide, so different people do not overlap.
                det[j] = centres[person][0] + k;
                det[kCandidates + j] = centres[person][1] + k;
                det[2 * kCandidates + j] = 140;
                det[3 * kCandidates + j] = 400;
                // Scores run from 0.5 to 0.85, all above the 0.4 used in the benchmark, and the
                // last box of each person is the strongest.
                det[4 * kCandidates + j] = 0.5f + 0.05f * k;
                for (int c = 0; c < kChannels; ++c)
                    det[(5 + c) * kCandidates + j] = 0.1f;
            }
    }
};

void BM_YXSegPostProcess(benchmark::State& state) {
    const cv::Size size = FrameSize(state);
    const SegmenterOutputs outputs;
    ScaleParam scale;
    // Each axis has its own factor, since the frame is stretched onto the square input: at
    // 1280x720 sx is 0.5 and sy about 0.889.
    scale.sx = 640.0f / static_cast<float>(size.width);
    scale.sy = 640.0f / static_cast<float>(size.height);
    const ProtoMapping mapping = MakeProtoMapping(cv::Size(160, 160), cv::Size(640, 640), scale);
    ComposeSettings settings;
    settings.closeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 11));
    settings.erodeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 5));
    // Declared outside the loop so that anything ComposeMask leaves in it reaches the next pass,
    // while the other containers start empty each time.
    cv::Mat prevMask;
    for (auto _ : state) {
        PersonCandidates candidates;
        DecodeBox(outputs.det.data(), 5 + SegmenterOutputs::kChannels, SegmenterOutputs::kCandidates, 1, 0.4f,
                  candidates);
        std::vector<PersonObject> objects;
        std::vector<std::vector<float>> coeffs;
        // Filtering comes before DecodeMasks, which works from the objects and coefficients filled
        // here, so masks are made for the kept boxes and not for all 24 candidates.
        FilterBoxes(candidates, 0.4f, 0.5f, scale, size, objects, coeffs);
        DecodeMasks(outputs.proto.data(), SegmenterOutputs::kChannels, cv::Size(160, 160), mapping, objects, coeffs);
        SegMask mask;
        ComposeMask(size, objects, false, settings, prevMask, mask);
        benchmark::DoNotOptimize(mask.mask.data);
    }
}

// The primitive under the segmenter's clean-up: one closing of a frame-size mask.
void BM_PrimitiveCloseFrameMask(benchmark::State& state) {
    cv::Mat mask = PersonMask(FrameSize(state)).mask;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 11));
    cv::Mat out;
    for (auto _ : state) {
        // Written to a separate cv::Mat so that each pass closes the same soft mask and not an
        // already closed one.
        cv::morphologyEx(mask, out, cv::MORPH_CLOSE, kernel);
        benchmark::DoNotOptimize(out.data);
    }
}

// The matting network's alpha (the "big" size) to a frame-size mask, beside the
// bare resize it is built on.
void BM_RvmAlphaToMask(benchmark::State& state) {
    const cv::Size size = FrameSize(state);
    cv::Mat alpha(189, 336, CV_32FC1);
    // About one value in six falls outside 0 to 1, so the conversion also meets values beyond the
    // valid range.
    cv::randu(alpha, -0.1, 1.1);
    for (auto _ : state) {
        SegMask mask;
        // alpha.size() is width first, 336x189, although the constructor above takes rows first.
        AlphaToMask(alpha.ptr<float>(), alpha.size(), false, size, false, mask);
        benchmark::DoNotOptimize(mask.mask.data);
    }
}

void BM_PrimitiveResizeAlpha(benchmark::State& state) {
    cv::Mat alpha(189, 336, CV_32FC1);
    cv::randu(alpha, -0.1, 1.1);
    cv::Mat out;
    for (auto _ : state) {
        cv::resize(alpha, out, FrameSize(state), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
}

} // namespace

// The order of Args must match FrameSize, which reads the width from range(0) and the height from
// range(1).
#define FRAME_SIZES(bm)                                                                                                \
    BENCHMARK(bm)->ArgNames({"width", "height"})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)

FRAME_SIZES(BM_BkgBlurCpu);
FRAME_SIZES(BM_PrimitiveResizeFromWorkSize);
FRAME_SIZES(BM_PrimitiveTableBlend);
FRAME_SIZES(BM_PrimitiveBoxFilterTwiceWorkSize);
FRAME_SIZES(BM_BkgPictureCpu);
FRAME_SIZES(BM_PrimitiveResizeFromWorkSizeOpenCL);
FRAME_SIZES(BM_BkgBlurOpenCL);
FRAME_SIZES(BM_BkgPictureOpenCL);
FRAME_SIZES(BM_BkgOptFlowFrame);
FRAME_SIZES(BM_PrimitiveDisFlowReduced);
FRAME_SIZES(BM_YXSegPostProcess);
FRAME_SIZES(BM_PrimitiveCloseFrameMask);
FRAME_SIZES(BM_RvmAlphaToMask);
FRAME_SIZES(BM_PrimitiveResizeAlpha);
