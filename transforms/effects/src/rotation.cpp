/*
 * Maps the rotate setting to an OpenCV turn or flip, and says through the return value of process
 * whether output was written. Values 2 and 3 go through rotateAndResize, which turns the picture
 * with rotatePicture and then fits it into the original frame size. Value 1 needs only
 * rotatePicture, and 4 and 5 are plain flips. The one thing kept between frames is warnedPortrait.
 */
#include "rotation.h"

#include "lutransforms/support/transform_log.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace tqlu::qlm {

namespace {

// Expects a picture that is already turned, so height wide and width tall, with width not below
// height: a larger height would make the side borders negative.
template <typename Picture> void fitIntoFrame(Picture& picture, int width, int height) {
    // For a 1280x720 frame the turned picture is 720x1280, and 720 * 720 / 1280 gives a width of
    // 405.
    const int fittedWidth = static_cast<int>(static_cast<double>(height) * height / width);
    // Through a second buffer: OpenCV cannot pad an OpenCL matrix into itself.
    Picture scaled;
    cv::resize(picture, scaled, cv::Size(fittedWidth, height), 0, 0, cv::INTER_LINEAR);
    const int left = (width - fittedWidth) / 2;
    // The right bar takes the odd pixel: 1280 - 405 leaves 875, split into 437 and 438, so the sum
    // is exactly width again.
    const int right = width - left - fittedWidth;
    cv::copyMakeBorder(scaled, picture, 0, 0, left, right, cv::BORDER_CONSTANT, cv::Scalar::all(0));
}

} // namespace

bool Rotation::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.rotationStatus == 1 && settings.rotate != 0;
}

void Rotation::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
}

void Rotation::rotatePicture(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                             int code) {
    // On the AMD device the turn is done on the CPU and the result uploaded.
    if (settings.sysInfo.bUseOpenCL && settings.sysInfo.iCLDeviceID == 4 && output.isUMat()) {
        cv::Mat turned;
        cv::rotate(input, turned, code);
        turned.copyTo(output);
        return;
    }
    cv::rotate(input, output, code);
}

void Rotation::rotateAndResize(cv::InputArray input, cv::OutputArray output, bool clockwise,
                               const TransformSettings& settings) {
    // The size is read before the turn, because afterwards it would be the turned one if input and
    // output were the same picture.
    const int width = input.cols();
    const int height = input.rows();
    rotatePicture(input, output, settings, clockwise ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE);
    if (output.isUMat())
        fitIntoFrame(output.getUMatRef(), width, height);
    else
        fitIntoFrame(output.getMatRef(), width, height);
    const cv::Size size = output.size();
    if (size != cv::Size(width, height)) {
        LT_LOGE << "rotate 90 degrees error (" << width << "," << height << ") => (" << size.width << ", "
                << size.height << ")";
    }
}

bool Rotation::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                       _FrameShareData&) {
    const int rotate = settings.rotate;
    if (rotate == 2 || rotate == 3) {
        // A portrait frame turned upright would be wider than the frame; it passes as
        // it is, with one warning until the frame or the setting changes.
        if (input.rows() > input.cols()) {
            if (!warnedPortrait) {
                LT_LOGW << "portrait frame (" << input.cols() << "," << input.rows() << ") is not turned";
            }
            warnedPortrait = true;
            // Returning false means output was not written.
            return false;
        }
        warnedPortrait = false;
        rotateAndResize(input, output, rotate == 2, settings);
        return true;
    }
    warnedPortrait = false;
    switch (rotate) {
    case 1:
        rotatePicture(input, output, settings, cv::ROTATE_180);
        return true;
    case 4:
        cv::flip(input, output, 0);
        return true;
    case 5:
        cv::flip(input, output, 1);
        return true;
    default:
        return false;
    }
}

} // namespace tqlu::qlm
