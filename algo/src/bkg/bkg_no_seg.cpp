#include "bkg/bkg_no_seg.h"

#include "bkg/bkg_blur.h"
#include "infer/algo_log.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kTag = "BaseProcessWithNoSeg";

void FitTo(cv::Size frameSize, cv::Mat& picture) {
    if (picture.size() != frameSize)
        cv::resize(picture, picture, frameSize, 0, 0, cv::INTER_LINEAR);
}

// An empty request keeps the picture in use; the file is read only when the path changes.
bool UpdateBkgImage(cv::Size frameSize, const std::string& requested, NoSegPicture& picture) {
    if ((requested.empty() || requested == picture.path) && !picture.image.empty()) {
        FitTo(frameSize, picture.image);
        return true;
    }
    std::error_code error;
    if (requested.empty() || !std::filesystem::exists(std::filesystem::u8path(requested), error)) {
        ALGO_LOG_TAG(plog::error, "UpdateBkgImage") << "bkgImagePath does not exists.";
        return false;
    }
    picture.image = cv::imread(requested, cv::IMREAD_COLOR);
    if (picture.image.empty()) {
        ALGO_LOG_TAG(plog::error, "UpdateBkgImage") << "bkgImage read failed.";
        return false;
    }
    picture.path = requested;
    FitTo(frameSize, picture.image);
    return true;
}

template <class Image>
bool BaseProcess(const Image& src, const _ReplaceParam& param, NoSegPicture& picture, Image& dst) {
    if (src.empty()) {
        ALGO_LOG_TAG(plog::error, kTag) << "srcImage is empty.";
        return false;
    }
    switch (param.mode) {
    case 1: {
        const int k = BlurKernelSize(param.blurRatio);
        Image once;
        cv::boxFilter(src, once, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::boxFilter(once, dst, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        break;
    }
    case 2: {
        Image grey;
        cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
        cv::cvtColor(grey, dst, cv::COLOR_GRAY2BGR);
        break;
    }
    case 3:
        if (UpdateBkgImage(src.size(), param.imagePath, picture)) {
            Image copy;
            picture.image.copyTo(copy);
            dst = copy;
        } else {
            ALGO_LOG_TAG(plog::error, kTag) << "UpdateBkgImage failed.";
            dst = src;
        }
        break;
    default:
        dst = src;
        break;
    }
    return true;
}

} // namespace

bool BaseProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, NoSegPicture& picture, cv::Mat& dst) {
    return BaseProcess(src, param, picture, dst);
}

bool BaseProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, NoSegPicture& picture, cv::UMat& dst) {
    return BaseProcess(src, param, picture, dst);
}
