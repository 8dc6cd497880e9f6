// The per-frame pipeline: the person mask from the network (or, every third frame
// with optical flow on, carried over from the last one), then the compositor.
#include "bkg/bkg_seg.h"

#include "bkg/bkg_optflow.h"
#include "bkg/bkg_replace.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

#include <type_traits>

#include <variant>

namespace {

cv::Size SizeOf(const InferImage& image) {
    return std::visit([](const auto& m) { return m.size(); }, image);
}

} // namespace

bool BkgSeg::Process(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst) {
    return ProcessAs(src, param, dst);
}

bool BkgSeg::Process(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst) {
    return ProcessAs(src, param, dst);
}

// Serves both public overloads, with Image being cv::Mat or cv::UMat. Each failure path assigns
// src to dst before returning false, which shares the pixels instead of copying them, so the
// caller still holds a picture but must not take it for a composited one.
template <class Image> bool BkgSeg::ProcessAs(const Image& src, const _ReplaceParam& param, Image& dst) {
    constexpr const char* kTag = "BkgSeg::Process";
    if (!m_ready) {
        ALGO_LOG_TAG(plog::error, kTag) << "BkgSeg is not initialised.";
        dst = src;
        return false;
    }
    const InferImage frame(src);
    InferImage out;
    const bool done = m_useOpticalFlow ? BkgProcessOptFlow(frame, param, out) : BkgProcessCommon(frame, param, out);
    if (!done) {
        ALGO_LOG_TAG(plog::error, kTag) << "Process failed.";
        dst = src;
        return false;
    }
    // get_if gives null when out holds the other image kind, for instance a cv::Mat after a
    // cv::UMat call, so a change of kind inside the pipeline counts as a failure.
    const Image* const result = std::get_if<Image>(&out);
    if (!result || result->empty()) {
        ALGO_LOG_TAG(plog::error, kTag) << "dstImage empty.";
        dst = src;
        return false;
    }
    dst = *result;
    return true;
}

bool BkgSeg::BkgProcessCommon(const InferImage& frame, const _ReplaceParam& param, InferImage& out) {
    SegMask mask;
    out = frame;
    if (!BkgInference(frame, param, mask)) {
        ALGO_LOGE << "Process failed.";
        return false;
    }
    m_replacer->BackgroundReplacement(frame, mask, param, out);
    return true;
}

bool BkgSeg::BkgInference(const InferImage& frame, const _ReplaceParam& param, SegMask& mask) {
    bool done = false;
    switch (m_algoType) {
    case 0:
        done = m_rvm->RvmProcess(frame, param, mask);
        break;
    case 1:
        done = m_yxSeg->TQYXSegProcess(frame, param, mask);
        break;
    default:
        ALGO_LOGE << "AlgoType not support: " << m_algoType;
        return false;
    }
    if (!done) {
        ALGO_LOGE << "Process failed. ";
        return false;
    }
    return true;
}

// The frame counter picks the path. With an interval of 3 and the counter at 0, a frame uses the
// flow if a gray picture of its size is stored; the frames at 1 and 2 run the network, and then
// the counter wraps to 0. The stored gray starts empty, so the first frame has a size change and
// runs the network too. A failed inference returns before the counter moves.
bool BkgSeg::BkgProcessOptFlow(const InferImage& frame, const _ReplaceParam& param, InferImage& out) {
    SegMask mask;
    out = frame;
    const cv::Size size = SizeOf(frame);
    const bool sizeChanged = m_prevGray.size() != size;
    // An empty frame has nothing to convert or to carry a mask to: it goes to the
    // network, which refuses it, so the frame fails like any other failed frame.
    const bool emptyFrame = size.empty();
    cv::Mat gray;
    if (!emptyFrame)
        std::visit([&gray](const auto& image) { cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY); }, frame);

    if (m_frameCounter % m_flowInterval == 0 && !sizeChanged && !emptyFrame) {
        cv::Mat flow;
        BkgOptflow(gray, m_prevGray, *m_opticalFlow, flow);
        const cv::Mat map = FlowSamplingMap(flow);
        if (map.size() != m_prevMask.size()) {
            ALGO_LOGW << "Size error.";
        }
        // remap looks up, for each pixel of the new mask, the place in the old mask that map
        // names. Places beyond the edge repeat the border value, so a person cut off by the frame
        // does not fade there.
        if (!map.empty() && !m_prevMask.empty())
            cv::remap(m_prevMask, mask.mask, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE, 0);
        if (m_useOpenCL)
            mask.mask.copyTo(mask.maskGpu);
        mask.roi = cv::Rect(0, 0, mask.mask.cols, mask.mask.rows);
    } else {
        if (!BkgInference(frame, param, mask)) {
            ALGO_LOGE << "Process failed.";
            return false;
        }
        if (mask.mask.size() != size)
            cv::resize(mask.mask, mask.mask, size, 0, 0, cv::INTER_LINEAR);
        // The clone is needed because an fp32 mask can be a view of the network's output buffer.
        // Mask and gray are stored together and only here, so the flow is measured from the last
        // frame the network saw.
        m_prevMask = mask.mask.clone();
        m_prevGray = gray;
    }
    if (++m_frameCounter == m_flowInterval)
        m_frameCounter = 0;
    m_replacer->BackgroundReplacement(frame, mask, param, out);
    return true;
}

// Unlike Process, this does not look at m_ready, and on failure it does not put src into dst.
bool BkgSeg::ProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst) {
    if (!BaseProcessWithNoSeg(src, param, m_noSegPicture, dst)) {
        ALGO_LOGE << "BaseProcessWithNoSeg failed.";
        return false;
    }
    return true;
}

bool BkgSeg::ProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst) {
    if (!BaseProcessWithNoSeg(src, param, m_noSegPicture, dst)) {
        ALGO_LOGE << "BaseProcessWithNoSeg failed.";
        return false;
    }
    return true;
}
