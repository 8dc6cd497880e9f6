/*
 * Builds repeatable input for the recorder tests: pictures and tone blocks are computed from their
 * arguments alone, so every run feeds the encoders the same data.
 */
#include "synthetic_media.h"

#include <cmath>
#include <numbers>

namespace lumora::recorder::test {

VideoParams videoParams(int width, int height, int fps) {
    VideoParams params;
    params.width = width;
    params.height = height;
    params.fps = fps;
    return params;
}

cv::Mat makeI420(int width, int height, int index) {
    // I420 keeps its half-size U and V planes below the luma rows, hence height * 3 / 2 rows of
    // one channel: 240 becomes 360.
    cv::Mat picture(height * 3 / 2, width, CV_8UC1);
    for (int row = 0; row < picture.rows; ++row) {
        auto* line = picture.ptr<uint8_t>(row);
        for (int col = 0; col < width; ++col) {
            line[col] = static_cast<uint8_t>((col + row + 4 * index) & 0xff);
        }
    }
    return picture;
}

FramePtr makeToneBlock(const AVCodecContext& encoder, int64_t firstSample) {
    FramePtr frame(av_frame_alloc());
    frame->format = encoder.sample_fmt;
    frame->nb_samples = encoder.frame_size;
    frame->sample_rate = encoder.sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout);
    av_frame_get_buffer(frame.get(), 0);
    for (int channel = 0; channel < encoder.ch_layout.nb_channels; ++channel) {
        auto* samples = reinterpret_cast<float*>(frame->data[channel]);
        for (int i = 0; i < frame->nb_samples; ++i) {
            // Time comes from the absolute sample number, so consecutive blocks join without a
            // jump in phase.
            const double t = static_cast<double>(firstSample + i) / encoder.sample_rate;
            samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * t));
        }
    }
    frame->pts = firstSample;
    return frame;
}

} // namespace lumora::recorder::test
