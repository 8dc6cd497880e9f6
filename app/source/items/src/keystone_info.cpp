/*
 * Carries the keystone corners between the interface's maps and the shared frame data. Each corner
 * travels as a size, with x as width and y as height.
 */
#include "lumora/items/keystone_info.h"

#include <QSize>
#include <QVariantList>

namespace lumora::items {

namespace {
constexpr int kCorners = 4;
}

QVariantMap keystoneInfo(const tqlu::qlm::_FrameShareData& share) {
    QVariantList points;
    // The casts cut off fractions, so a corner at 10.9 is reported as 10.
    for (const cv::Point2f& corner : share.keystoneCorners)
        points << QSize(static_cast<int>(corner.x), static_cast<int>(corner.y));
    return {{"ksPoints", points}, {"isDoc", share.keystoneFound}, {"detected", share.keystoneUpdated}};
}

void writeKeystoneCorners(const QVariantMap& info, tqlu::qlm::_FrameShareData& share) {
    // Resizing brings the list to four before anything is read. Corners the map leaves out keep
    // their old values, and newly added ones start at (0, 0); without ksPoints nothing else
    // changes.
    share.keystoneCorners.resize(kCorners, cv::Point2f(0, 0));
    const auto found = info.find("ksPoints");
    if (found == info.end())
        return;
    const QVariantList points = found->toList();
    // The transforms expect exactly four corners; more would be read past the quad.
    for (int i = 0; i < points.size() && i < kCorners; ++i) {
        const QVariantMap point = points[i].toMap();
        share.keystoneCorners[i] = cv::Point2f(static_cast<float>(point.value("width").toInt()),
                                               static_cast<float>(point.value("height").toInt()));
    }
}

} // namespace lumora::items
