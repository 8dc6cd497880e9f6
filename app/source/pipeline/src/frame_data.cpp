/*
 * Registers, under fixed names, the types that queued signals carry between threads.
 */
#include "lumora/pipeline/frame_data.h"

#include <QVideoFrame>

void registerPipelineMetaTypes() {
    qRegisterMetaType<FrameData>("FrameData");
    qRegisterMetaType<cv::Mat>("cv::Mat");
    qRegisterMetaType<QVideoFrame>("QVideoFrame");
}
