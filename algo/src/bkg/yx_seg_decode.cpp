#include "bkg/yx_seg_decode.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

void Morph(cv::Mat& mask, int op, const cv::Mat& kernel) {
    cv::morphologyEx(mask, mask, op, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
}

// Start and length of a window held inside [0, limit).
void HoldInside(int& start, int& length, int limit) {
    start = std::clamp(start, 0, std::max(limit - 1, 0));
    length = std::clamp(length, 1, std::max(limit - start, 1));
}

} // namespace

void DecodeBox(const float* det, int rows, int candidates, int numClasses, float scoreThreshold,
               PersonCandidates& out) {
    out = {};
    const int coeffStart = 4 + numClasses;
    for (int j = 0; j < candidates; ++j) {
        const float score = det[4 * candidates + j];
        if (!(score > scoreThreshold))
            continue;
        std::vector<float> coeff(static_cast<size_t>(std::max(rows - coeffStart, 0)));
        for (int e = coeffStart; e < rows; ++e)
            coeff[e - coeffStart] = det[e * candidates + j];
        const float cx = det[j];
        const float cy = det[candidates + j];
        const float w = det[2 * candidates + j];
        const float h = det[3 * candidates + j];
        out.boxes.emplace_back(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(w + 0.5f),
                               static_cast<int>(h + 0.5f));
        out.scores.push_back(score);
        out.coeffs.push_back(std::move(coeff));
    }
}

void FilterBoxes(const PersonCandidates& candidates, float scoreThreshold, float nmsThreshold, const ScaleParam& scale,
                 cv::Size frameSize, std::vector<PersonObject>& objects, std::vector<std::vector<float>>& coeffs) {
    objects.clear();
    coeffs.clear();
    std::vector<int> kept;
    cv::dnn::NMSBoxes(candidates.boxes, candidates.scores, scoreThreshold, nmsThreshold, kept, 1.0f, 0);
    const cv::Rect frame(0, 0, frameSize.width, frameSize.height);
    for (const int index : kept) {
        const cv::Rect& c = candidates.boxes[index];
        const int left = std::max(0, static_cast<int>(c.x - 0.51f * c.width + 0.5f));
        const int top = std::max(0, static_cast<int>(c.y - 0.51f * c.height + 0.5f));
        const int w2 = static_cast<int>(1.02f * c.width);
        const int h2 = static_cast<int>(1.02f * c.height);
        cv::Rect box(static_cast<int>(std::ceil((left - scale.padX) / scale.sx)),
                     static_cast<int>(std::ceil((top - scale.padY) / scale.sy)),
                     static_cast<int>(std::ceil(w2 / scale.sx)), static_cast<int>(std::ceil(h2 / scale.sy)));
        box &= frame;
        objects.push_back({candidates.scores[index], box, cv::Mat()});
        coeffs.push_back(candidates.coeffs[index]);
    }
}

ProtoMapping MakeProtoMapping(cv::Size proto, cv::Size net, const ScaleParam& scale) {
    const float rw = static_cast<float>(proto.width) / static_cast<float>(net.width);
    const float rh = static_cast<float>(proto.height) / static_cast<float>(net.height);
    ProtoMapping m;
    m.protoScaleX = rw * scale.sx;
    m.protoScaleY = rh * scale.sy;
    m.frameScaleX = 1.0f / rw / scale.sx;
    m.frameScaleY = 1.0f / rh / scale.sy;
    m.protoOffsetX = static_cast<float>(scale.padX) * rw;
    m.protoOffsetY = static_cast<float>(scale.padY) * rh;
    m.frameOffsetX = static_cast<float>(scale.padX) / scale.sx;
    m.frameOffsetY = static_cast<float>(scale.padY) / scale.sy;
    return m;
}

void DecodeMasks(const float* proto, int channels, cv::Size protoSize, const ProtoMapping& m,
                 std::vector<PersonObject>& objects, const std::vector<std::vector<float>>& coeffs) {
    const size_t plane = static_cast<size_t>(protoSize.area());
    for (size_t n = 0; n < objects.size(); ++n) {
        PersonObject& object = objects[n];
        const cv::Rect& b = object.box;
        if (b.empty() || static_cast<int>(coeffs[n].size()) != channels)
            continue;
        int x0 = static_cast<int>(std::floor(b.x * m.protoScaleX + m.protoOffsetX));
        int y0 = static_cast<int>(std::floor(b.y * m.protoScaleY + m.protoOffsetY));
        const int x1 = static_cast<int>(std::ceil((b.x + b.width) * m.protoScaleX + m.protoOffsetX));
        const int y1 = static_cast<int>(std::ceil((b.y + b.height) * m.protoScaleY + m.protoOffsetY));
        int cw = std::max(x1 - x0, 1);
        int ch = std::max(y1 - y0, 1);
        HoldInside(x0, cw, protoSize.width);
        HoldInside(y0, ch, protoSize.height);

        cv::Mat window(channels, ch * cw, CV_32FC1);
        for (int c = 0; c < channels; ++c) {
            float* const row = window.ptr<float>(c);
            for (int y = 0; y < ch; ++y) {
                const float* const source = proto + c * plane + static_cast<size_t>(y0 + y) * protoSize.width + x0;
                std::copy(source, source + cw, row + y * cw);
            }
        }
        const cv::Mat coeffRow(1, channels, CV_32FC1, const_cast<float*>(coeffs[n].data()));
        const cv::Mat flat = coeffRow * window;
        const cv::Mat product = flat.reshape(1, ch);

        const int ox = static_cast<int>(std::floor(x0 * m.frameScaleX - m.frameOffsetX));
        const int oy = static_cast<int>(std::floor(y0 * m.frameScaleY - m.frameOffsetY));
        const int fw = std::max(static_cast<int>(std::ceil(cw * m.frameScaleX)), 1);
        const int fh = std::max(static_cast<int>(std::ceil(ch * m.frameScaleY)), 1);
        cv::Mat resized;
        cv::resize(product, resized, cv::Size(fw, fh), 0, 0, cv::INTER_LINEAR);
        cv::threshold(resized, resized, 0, 0, cv::THRESH_TOZERO);
        cv::threshold(resized, resized, 1, 1, cv::THRESH_TRUNC);

        // The cut lies inside the window up to rounding; what falls outside stays 0.
        object.mask = cv::Mat::zeros(b.size(), CV_32FC1);
        const cv::Rect cut = cv::Rect(b.x - ox, b.y - oy, b.width, b.height) & cv::Rect(0, 0, fw, fh);
        if (!cut.empty())
            resized(cut).copyTo(object.mask(cv::Rect(cut.x - (b.x - ox), cut.y - (b.y - oy), cut.width, cut.height)));
    }
}

void ComposeMask(cv::Size frameSize, const std::vector<PersonObject>& objects, bool mainPersonOnly,
                 const ComposeSettings& settings, cv::Mat& prevMask, SegMask& mask) {
    mask.mask = cv::Mat::zeros(frameSize, CV_32FC1);
    if (!objects.empty()) {
        for (const PersonObject& object : objects) {
            if (object.box.empty() || object.mask.size() != object.box.size())
                continue;
            mask.roi |= object.box;
            cv::Mat nonZero;
            cv::compare(object.mask, 0, nonZero, cv::CMP_NE);
            object.mask.copyTo(mask.mask(object.box), nonZero);
        }
        Morph(mask.mask, cv::MORPH_CLOSE, settings.closeKernel);
        Morph(mask.mask, cv::MORPH_ERODE, settings.erodeKernel);

        if (mainPersonOnly) {
            int maxArea = 0;
            for (const PersonObject& object : objects)
                maxArea = std::max(maxArea, object.box.area());
            const float limit = static_cast<float>(maxArea) * settings.mainPersonRatio;
            cv::Mat others = cv::Mat::zeros(frameSize, CV_32FC1);
            for (const PersonObject& object : objects) {
                if (static_cast<float>(object.box.area()) > limit || object.mask.size() != object.box.size() ||
                    object.box.empty())
                    continue;
                cv::Mat pasted = cv::Mat::zeros(frameSize, CV_32FC1);
                object.mask.copyTo(pasted(object.box));
                others += pasted;
            }
            Morph(others, cv::MORPH_CLOSE, settings.closeKernel);
            mask.mask -= others;
            cv::threshold(mask.mask, mask.mask, 0, 0, cv::THRESH_TOZERO);
        }

        if (prevMask.empty() || prevMask.size() != mask.mask.size()) {
            prevMask = mask.mask.clone();
        } else {
            cv::Mat averaged = 0.5 * prevMask + 0.5 * mask.mask;
            prevMask = mask.mask.clone();
            mask.mask = averaged;
        }
    }
    if (settings.useOpenCL)
        mask.mask.copyTo(mask.maskGpu);
}
