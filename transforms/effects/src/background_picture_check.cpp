/*
 * Remembers the last accepted and the last refused path, so that a picture is not decoded again on
 * each frame. A refusal stays pending until takeRefusal() collects it or retry() drops it.
 */
#include "background_picture_check.h"

#include "lutransforms/support/transform_log.h"

#include "rinvo/path_utils.h"

#include <opencv2/imgcodecs.hpp>

namespace tqlu::qlm {

bool BackgroundPictureCheck::usable(const std::string& path) {
    if (refusing && path == refused)
        return false;
    const bool there = Rinvo::isFile(path);
    if (there && path == accepted)
        return true;
    if (there && !cv::imread(path, cv::IMREAD_COLOR).empty()) {
        accepted = path;
        return true;
    }
    LT_LOGE << "background picture cannot be read, the background is not replaced: " << path;
    // Forgetting the accepted path forces a new decode when a vanished file returns.
    accepted.clear();
    refused = path;
    refusing = true;
    refusalPending = true;
    return false;
}

bool BackgroundPictureCheck::takeRefusal(std::string& path) {
    if (!refusalPending)
        return false;
    refusalPending = false;
    path = refused;
    return true;
}

void BackgroundPictureCheck::retry() {
    refusing = false;
    refusalPending = false;
}

} // namespace tqlu::qlm
