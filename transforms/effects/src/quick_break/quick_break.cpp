/*
 * Shows a frozen frame with a banner in place of the live picture during a break. Switching on
 * requests a render; the next process() call fills style, freezes the input frame under the
 * camera's key and draws the banner, and later calls copy that result or rescale it for another
 * frame size. Mat and UMat pictures have separate buffers, chosen by the OpenCL setting on each
 * call.
 */
#include "quick_break.h"

#include "lutransforms/support/transform_log.h"

#include <rinvo/path_utils.h>
#include <rinvo/system_folders.h>
#include <rinvo/text_convert.h>

#include <opencv2/imgproc.hpp>

namespace tqlu::qlm {

bool QuickBreak::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.quickBreakStatus == 1 && settings.quickBreak;
}

void QuickBreak::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    style.needsRender = on;
    if (!on) {
        // cameraKey still names the camera of the last render, so the next break on it freezes a
        // new frame. Both maps are cleared because the OpenCL setting may have changed during the
        // break.
        snapshots.erase(style.cameraKey);
        snapshotsGpu.erase(style.cameraKey);
    }
}

template <typename Picture>
void QuickBreak::renderPicture(cv::InputArray input, cv::OutputArray output, std::map<uint64_t, Picture>& frozen,
                               Picture& still, Picture& withBanner, Picture& resized) {
    const auto found = frozen.find(style.cameraKey);
    // Fresh buffers: the map keeps sharing the previous camera's frozen frame.
    still = Picture();
    withBanner = Picture();
    if (found == frozen.end()) {
        input.copyTo(still);
        frozen[style.cameraKey] = still;
    } else {
        still = found->second;
    }
    // A real copy: still shares its pixels with the map entry, and the banner must not get into
    // the frozen frame.
    still.copyTo(withBanner);
    drawBanner(withBanner);
    // A picture rescaled after an earlier render would show the old frame or text.
    resized = Picture();
    style.needsRender = false;
    withBanner.copyTo(output);
}

template <typename Picture>
void QuickBreak::reusePicture(cv::InputArray input, cv::OutputArray output, const Picture& still,
                              const Picture& withBanner, Picture& resized) {
    const cv::Size size = input.size();
    if (!withBanner.empty() && withBanner.size() == size) {
        withBanner.copyTo(output);
        return;
    }
    if (!resized.empty() && resized.size() == size) {
        resized.copyTo(output);
        return;
    }
    // Equal ratios give equal doubles, as with 1280 by 720 and 1920 by 1080, so the exact
    // comparison below is enough. Other ratios are cropped rather than distorted.
    const double aspect = static_cast<double>(size.width) / size.height;
    const double stillAspect = static_cast<double>(still.cols) / still.rows;
    resized = Picture();
    if (aspect != stillAspect)
        coverFit(still, size, resized);
    else
        cv::resize(still, resized, size, 0, 0, cv::INTER_LINEAR);
    // Scaling starts from the bare still and the banner comes last, so its box and text are laid
    // out for the new size.
    drawBanner(resized);
    resized.copyTo(output);
}

bool QuickBreak::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                         _FrameShareData& share) {
    style.showBanner = settings.quickBreakBanner;
    style.useOpenCL = settings.sysInfo.bUseOpenCL;
    // A switch of the OpenCL setting during a break finds that set without a picture:
    // it is rendered then rather than failing and showing the live frame.
    const bool setEmpty = style.useOpenCL ? snapshotGpu.empty() : snapshot.empty();
    if (style.needsRender || setEmpty) {
        // Text, font and camera are taken over only here; a change to them during a break shows at
        // the next render.
        style.text = Rinvo::toNarrow(settings.quickBreakText);
        style.fontPath = Rinvo::joinPathUtf8(Rinvo::getFontsFolder(), fontFileFor(settings.quickBreakLang));
        style.cameraKey = share.cameraNameHash;
        if (style.useOpenCL)
            renderPicture(input, output, snapshotsGpu, snapshotGpu, renderedGpu, rescaledGpu);
        else
            renderPicture(input, output, snapshots, snapshot, rendered, rescaled);
        return true;
    }
    if (style.useOpenCL)
        reusePicture(input, output, snapshotGpu, renderedGpu, rescaledGpu);
    else
        reusePicture(input, output, snapshot, rendered, rescaled);
    return true;
}

} // namespace tqlu::qlm
