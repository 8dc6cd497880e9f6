// The post-processing of the person segmenter: candidates above the threshold out of
// the detection output, suppression, one soft mask per person from the prototypes,
// and the composed frame mask.
#pragma once

#include "bkg/seg_mask.h"
#include "tqalgo/scale_param.h"

#include <opencv2/core/mat.hpp>

#include <vector>

struct PersonObject {
    float score = 0.0f;
    cv::Rect box; // frame pixels, clipped to the frame
    cv::Mat mask; // CV_32FC1 of the box's size, 0..1
};

// Candidates as decoded: rectangles whose x and y hold the centre (network pixels).
struct PersonCandidates {
    std::vector<cv::Rect> boxes;
    std::vector<float> scores;
    std::vector<std::vector<float>> coeffs;
};

// Frame and prototype coordinates: a frame point x lies at prototype point
// x * protoScaleX + protoOffsetX; a prototype point p at frame point
// p * frameScaleX - frameOffsetX.
struct ProtoMapping {
    float protoScaleX = 1, protoScaleY = 1, frameScaleX = 1, frameScaleY = 1;
    float protoOffsetX = 0, protoOffsetY = 0, frameOffsetX = 0, frameOffsetY = 0;
};

// det holds rows x candidates values (rows = 4 + classes + coefficients).
void DecodeBox(const float* det, int rows, int candidates, int numClasses, float scoreThreshold, PersonCandidates& out);

// Suppression, then each kept box enlarged by 2 % and mapped to the frame.
void FilterBoxes(const PersonCandidates& candidates, float scoreThreshold, float nmsThreshold, const ScaleParam& scale,
                 cv::Size frameSize, std::vector<PersonObject>& objects, std::vector<std::vector<float>>& coeffs);

ProtoMapping MakeProtoMapping(cv::Size proto, cv::Size net, const ScaleParam& scale);

// proto: channels x protoSize.height x protoSize.width values. Windows and cuts are
// held inside the prototypes and the resized window, so no box reads past them.
void DecodeMasks(const float* proto, int channels, cv::Size protoSize, const ProtoMapping& mapping,
                 std::vector<PersonObject>& objects, const std::vector<std::vector<float>>& coeffs);

struct ComposeSettings {
    cv::Mat closeKernel;
    cv::Mat erodeKernel;
    float mainPersonRatio = 0.7f;
    bool useOpenCL = false;
};

// The frame mask from the persons, cleaned, optionally only the main person, averaged
// with prevMask (the last composed mask before averaging, kept when none is found).
void ComposeMask(cv::Size frameSize, const std::vector<PersonObject>& objects, bool mainPersonOnly,
                 const ComposeSettings& settings, cv::Mat& prevMask, SegMask& mask);
