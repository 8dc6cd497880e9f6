#include "bkg/bkg_replace.h"

#include "bkg/bkg_blend.h"
#include "bkg/bkg_blur.h"
#include "infer/algo_log.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <system_error>
#include <type_traits>
#include <variant>

namespace {

template <class Image> Image GreyOf(const Image& frame) {
    Image grey;
    cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
    Image out;
    cv::cvtColor(grey, out, cv::COLOR_GRAY2BGR);
    return out;
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::u8path(path), error);
}

} // namespace

const cv::UMat& DeviceMask(SegMask& mask) {
    if (mask.maskGpu.empty() && !mask.mask.empty())
        mask.mask.copyTo(mask.maskGpu);
    return mask.maskGpu;
}

BkgReplace::BkgReplace(bool useOpenCL) : m_useOpenCL(useOpenCL) {}

void BkgReplace::BackgroundReplacement(const InferImage& frame, SegMask& mask, const _ReplaceParam& param,
                                       InferImage& out) {
    std::visit(
        [&](const auto& image) {
            using Image = std::decay_t<decltype(image)>;
            constexpr bool onDevice = std::is_same_v<Image, cv::UMat>;
            switch (param.mode) {
            case 1:
                out = BlurBackground(image, mask, param.blurRatio);
                break;
            case 2:
                if constexpr (onDevice)
                    out = BlendGpu(image, GreyOf(image), DeviceMask(mask));
                else
                    out = BlendWithTable(image, GreyOf(image), mask.mask, mask.roi);
                break;
            case 3:
                PictureBackground(image, mask, param.imagePath, out);
                break;
            default:
                out = image;
                break;
            }
        },
        frame);
}

template <class Image>
void BkgReplace::PictureBackground(const Image& frame, SegMask& mask, const std::string& path, InferImage& out) {
    constexpr bool onDevice = std::is_same_v<Image, cv::UMat>;
    Image& cache = [this]() -> Image& {
        if constexpr (onDevice)
            return m_imageCacheGpu;
        else
            return m_imageCache;
    }();
    std::string& cachedPath = onDevice ? m_imageCacheGpuPath : m_imageCachePath;
    if (!UpdateBkgImage(frame.size(), path, cachedPath, cache)) {
        ALGO_LOGE << "UpdateBkgImage failed.";
        out = frame;
        return;
    }
    if constexpr (onDevice)
        out = BlendGpu(frame, cache, DeviceMask(mask));
    else
        out = BlendWithTable(frame, cache, mask.mask, mask.roi);
}

// The path is checked on every call, so a picture deleted while in use is noticed;
// the file is read again only when the path changes.
template <class Image>
bool BkgReplace::UpdateBkgImage(cv::Size frameSize, const std::string& path, std::string& cachedPath, Image& cache) {
    if (!PathExists(path)) {
        ALGO_LOG_TAG(plog::error, "UpdateBkgImage") << "bkgImagePath does not exists.";
        return false;
    }
    if (path != cachedPath || cache.empty()) {
        const cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
        if (picture.empty()) {
            ALGO_LOG_TAG(plog::error, "UpdateBkgImage") << "bkgImage read failed.";
            return false;
        }
        picture.copyTo(cache);
        cachedPath = path;
    }
    if (cache.size() != frameSize)
        cv::resize(cache, cache, frameSize, 0, 0, cv::INTER_LINEAR);
    return true;
}

cv::Mat BkgReplace::BlurBackground(const cv::Mat& frame, const SegMask& mask, float blurRatio) const {
    const int k = BlurKernelSize(blurRatio);
    cv::Mat blurred;
    if (BlursBackground(blurRatio)) {
        cv::Mat indicator;
        cv::Rect rect;
        BackgroundIndicator(mask.mask, indicator, rect);
        cv::Mat reduced;
        cv::resize(frame, reduced, kBlurWorkSize, 0, 0, cv::INTER_LINEAR);
        cv::Mat filled = FillPersonArea(reduced, indicator, rect);
        cv::boxFilter(filled, filled, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::boxFilter(filled, filled, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::resize(filled, blurred, frame.size(), 0, 0, cv::INTER_LINEAR);
    } else {
        blurred = frame.clone();
    }
    // A producer on the device may leave the CPU mask stale; one that did not fill
    // the device mask leaves only the CPU one.
    const cv::Mat deviceMask = m_useOpenCL && !mask.maskGpu.empty() ? mask.maskGpu.getMat(cv::ACCESS_READ) : cv::Mat();
    return BlendWithTable(frame, blurred, deviceMask.empty() ? mask.mask : deviceMask, mask.roi);
}

cv::UMat BkgReplace::BlurBackground(const cv::UMat& frame, SegMask& mask, float blurRatio) const {
    const int k = BlurKernelSize(blurRatio);
    cv::UMat blurred;
    if (BlursBackground(blurRatio)) {
        const cv::Mat hostMask =
            m_useOpenCL && !mask.maskGpu.empty() ? mask.maskGpu.getMat(cv::ACCESS_READ).clone() : mask.mask;
        cv::Mat indicator;
        cv::Rect rect;
        BackgroundIndicator(hostMask, indicator, rect);
        cv::Mat reduced;
        cv::resize(frame, reduced, kBlurWorkSize, 0, 0, cv::INTER_LINEAR);
        cv::UMat filled;
        FillPersonArea(reduced, indicator, rect).copyTo(filled);
        cv::UMat once;
        cv::boxFilter(filled, once, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::boxFilter(once, filled, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::resize(filled, blurred, frame.size(), 0, 0, cv::INTER_LINEAR);
    } else {
        frame.copyTo(blurred);
    }
    cv::UMat deviceMask;
    if (m_useOpenCL)
        deviceMask = DeviceMask(mask);
    else
        mask.mask.copyTo(deviceMask);
    return BlendGpu(frame, blurred, deviceMask);
}
