// The frames a camera item sends from its processing thread, collected on the test
// thread so that the test reads them without racing the sender.
#pragma once

#include "lumora/items/base_camera.h"

#include <QObject>
#include <QVideoFrame>

#include <vector>

namespace lumora::items::test {

class FrameCollector : public QObject {
    Q_OBJECT

public:
    explicit FrameCollector(BaseCamera& camera) {
        connect(&camera, &BaseCamera::cvMatReady, this, &FrameCollector::takeRecord, Qt::QueuedConnection);
        connect(&camera, &BaseCamera::videoFrameReady, this, &FrameCollector::takeRelayed, Qt::QueuedConnection);
    }

    std::vector<FrameData> records;
    std::vector<QVideoFrame> relayed;

signals:
    void arrived();

private slots:
    void takeRecord(FrameData record, BaseCamera*) {
        records.push_back(record);
        emit arrived();
    }
    void takeRelayed(QVideoFrame frame) {
        relayed.push_back(frame);
        emit arrived();
    }
};

} // namespace lumora::items::test
