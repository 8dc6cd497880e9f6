// The keystone corners of a camera's frame-share record as the user interface reads
// and writes them.
#pragma once

#include "lutransforms/frame_share_data.h"

#include <QVariantMap>

namespace lumora::items {

// {"ksPoints": one QSize per corner (x, y truncated), "isDoc", "detected"}.
QVariantMap keystoneInfo(const tqlu::qlm::_FrameShareData& share);

// Brings the corner list to four points and writes the user's corners from "ksPoints"
// (maps with "width" and "height"); entries after the fourth are ignored.
void writeKeystoneCorners(const QVariantMap& info, tqlu::qlm::_FrameShareData& share);

} // namespace lumora::items
