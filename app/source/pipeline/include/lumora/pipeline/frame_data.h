// The record in which one processed I420 picture travels between the pipeline
// objects. Copies share the pixel memory, so a producer gives every emitted
// record a buffer of its own and never writes into it afterwards.
#pragma once

#include <QMetaType>

#include <opencv2/core.hpp>

#include <cstdint>

struct FrameData {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t reserved1 = 0;
    // One 8-bit channel, width columns, height * 3 / 2 rows: Y, then U, then V.
    cv::Mat image;
    int64_t reserved2 = 0;
    bool reserved3 = false;
    cv::Mat reserved4;
    bool valid = false;
};

Q_DECLARE_METATYPE(FrameData)
Q_DECLARE_METATYPE(cv::Mat)

// Registers "FrameData", "cv::Mat" and "QVideoFrame" for queued connections; call
// once at start-up, before any connection carries them. Repeated calls are harmless.
void registerPipelineMetaTypes();
