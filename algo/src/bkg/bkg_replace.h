// The compositor: forms the output frame from the frame, the person mask and what
// the frame asks for (keep, blurred, grey or picture background). A cv::Mat frame is
// composed on the CPU with the table blend, a cv::UMat frame on the OpenCL device.
#pragma once

#include "bkg/seg_mask.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/core/mat.hpp>

#include <string>

class BkgReplace {
public:
    // useOpenCL: the masks come with a filled maskGpu, which the blur then takes.
    explicit BkgReplace(bool useOpenCL);

    // The output is of the frame's kind, size and type. Fills mask.maskGpu from
    // mask.mask for the OpenCL forms that need it.
    void BackgroundReplacement(const InferImage& frame, SegMask& mask, const _ReplaceParam& param, InferImage& out);

private:
    cv::Mat BlurBackground(const cv::Mat& frame, const SegMask& mask, float blurRatio) const;
    cv::UMat BlurBackground(const cv::UMat& frame, SegMask& mask, float blurRatio) const;
    template <class Image>
    bool UpdateBkgImage(cv::Size frameSize, const std::string& path, std::string& cachedPath, Image& cache);
    template <class Image>
    void PictureBackground(const Image& frame, SegMask& mask, const std::string& path, InferImage& out);

    bool m_useOpenCL;
    // Each cache has its own path: frames of both kinds may alternate, and a path
    // shared by the two would let one cache keep a picture the other replaced.
    std::string m_imageCachePath;
    cv::Mat m_imageCache;
    std::string m_imageCacheGpuPath;
    cv::UMat m_imageCacheGpu;
};

// The mask on the device, uploaded from the CPU mask when the producer left it empty.
const cv::UMat& DeviceMask(SegMask& mask);
